// The pane's text model without a widget: lines, character boundaries and columns across
// multibyte characters, line breaks and bytes that are no UTF-8, at the start of a text and past
// 2^31 bytes.
#include <QTest>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/background_runs.h"
#include "widgets/pane_text.h"
#include "widgets/text_pane.h"

namespace {

// Lines "ab", "ä" as UTF-8 + "x", "ä" as the single Windows-1252 byte + "y", an emoji + "z".
// Bytes:   a0 b1 CR2 LF3 | C3 4 A4 5 x6 CR7 LF8 | E4 9 y10 CR11 LF12 | F0 13..16 z17 | end 18
// Columns: a0 b1 end2    | ä0 x1 end2           | ä0 y1 end2         | emoji 0,1 z2 end3
constexpr std::string_view kMixed = "ab\r\n\xC3\xA4x\n\xE4y\r\xF0\x9F\x98\x80z";
constexpr std::int64_t kMixedSize = 18;

// Lines of 1,022 ASCII bytes (1,024 with their break) before the mixed lines, enough to put
// these past 2^31.
constexpr std::int64_t kPrefixLines = (std::int64_t{1} << 21) + 1024;
constexpr std::int64_t kPrefixLineBytes = 1024;

const PaneText& SmallText() {
  static const std::unique_ptr<PaneText> text = [] {
    auto made = std::make_unique<PaneText>();
    made->AddLines(kMixed, INT64_MAX);
    return made;
  }();
  return *text;
}

const PaneText& LargeText() {
  static const std::unique_ptr<PaneText> text = [] {
    auto made = std::make_unique<PaneText>();
    made->Reserve(kPrefixLines * kPrefixLineBytes + kMixedSize);
    constexpr int kLinesPerPiece = 1024;
    std::string piece;
    for (int i = 0; i < kLinesPerPiece; ++i) {
      if (i > 0) piece += '\n';
      piece += std::string(kPrefixLineBytes - 2, 'x');
    }
    for (std::int64_t lines = 0; lines < kPrefixLines; lines += kLinesPerPiece) {
      made->AddLines(piece, INT64_MAX);
    }
    made->AddLines(kMixed, INT64_MAX);
    return made;
  }();
  return *text;
}

// Where the mixed lines start: their first byte and their first line.
struct Base {
  std::int64_t Position;
  std::int64_t Line;
};

}  // namespace

class PaneTextTest : public QObject {
  Q_OBJECT

 private slots:
  void charactersAndColumns_data();
  void charactersAndColumns();
  void columnsToBytes_data();
  void columnsToBytes();
  void linesOfTheText_data();
  void linesOfTheText();
  void longLinesMapThroughCheckpoints();
  void limitRefusesWholeLines();
  void lineOfAPositionAcrossTheIndexBlocks();
  void asciiLinesWhereverTheirBytesFall();
  void runsInARange();
  void unitOffsets_data();
  void unitOffsets();
  void unitOffsetsAcrossLineGroups();
};

namespace {

void AddTextColumns() {
  QTest::addColumn<bool>("large");
}

void AddTextRows() {
  QTest::newRow("at the start") << false;
  QTest::newRow("past 2^31") << true;
}

std::pair<const PaneText*, Base> TextOf(bool large) {
  if (!large) return {&SmallText(), {0, 0}};
  return {&LargeText(), {kPrefixLines * kPrefixLineBytes, kPrefixLines}};
}

}  // namespace

void PaneTextTest::charactersAndColumns_data() {
  AddTextColumns();
  AddTextRows();
}

// Each byte position of the mixed lines: the character boundary below and above it, one
// character on and back, its line and its column.
void PaneTextTest::charactersAndColumns() {
  QFETCH(bool, large);
  const auto [text, base] = TextOf(large);
  QVERIFY(!large || base.Position > INT32_MAX);

  struct Row {
    std::int64_t Position, Floor, Ceil, Next, Previous, Line, Column;
  };
  const Row rows[] = {
      {0, 0, 0, 1, -1, 0, 0},     {1, 1, 1, 2, 0, 0, 1},      {2, 2, 2, 4, 1, 0, 2},
      {3, 2, 2, 4, 1, 0, 2},      {4, 4, 4, 6, 2, 1, 0},      {5, 4, 6, 6, 2, 1, 0},
      {6, 6, 6, 7, 4, 1, 1},      {7, 7, 7, 9, 6, 1, 2},      {8, 7, 7, 9, 6, 1, 2},
      {9, 9, 9, 10, 7, 2, 0},     {10, 10, 10, 11, 9, 2, 1},  {11, 11, 11, 13, 10, 2, 2},
      {12, 11, 11, 13, 10, 2, 2}, {13, 13, 13, 17, 11, 3, 0}, {14, 13, 17, 17, 11, 3, 0},
      {16, 13, 17, 17, 11, 3, 0}, {17, 17, 17, 18, 13, 3, 2}, {18, 18, 18, 18, 17, 3, 3},
  };
  for (const Row& row : rows) {
    const std::int64_t at = base.Position + row.Position;
    const QByteArray where = QByteArray::number(static_cast<qlonglong>(row.Position));
    QVERIFY2(text->Boundary(at, false) == base.Position + row.Floor, where);
    QVERIFY2(text->Boundary(at, true) == base.Position + row.Ceil, where);
    QVERIFY2(text->NextCharacter(at) == base.Position + row.Next, where);
    if (row.Previous >= 0) {
      QVERIFY2(text->PreviousCharacter(at) == base.Position + row.Previous, where);
    }
    const std::int64_t line = base.Line + row.Line;
    QVERIFY2(text->LineOf(at) == line, where);
    QVERIFY2(text->ColumnOf(line, at - text->LineStart(line), false) == row.Column, where);
  }
  // Beyond the end: the end.
  QCOMPARE(text->Boundary(base.Position + 99, true), base.Position + kMixedSize);
  QCOMPARE(text->NextCharacter(text->Size()), text->Size());
}

void PaneTextTest::columnsToBytes_data() {
  AddTextColumns();
  AddTextRows();
}

void PaneTextTest::columnsToBytes() {
  QFETCH(bool, large);
  const auto [text, base] = TextOf(large);

  struct Row {
    std::int64_t Line, Column, Byte;
  };
  // The emoji's second column lies inside its surrogate pair: the character's start.
  const Row rows[] = {{0, 1, 1}, {0, 5, 2}, {1, 1, 2}, {1, 2, 3}, {2, 1, 1},
                      {3, 1, 0}, {3, 2, 4}, {3, 3, 5}, {3, 9, 5}};
  for (const Row& row : rows) {
    QCOMPARE(text->ByteOfColumn(base.Line + row.Line, row.Column), row.Byte);
  }
  QCOMPARE(text->ColumnCount(base.Line + 3), 3);
  QCOMPARE(text->ColumnOf(base.Line + 3, 2, true), 2);
}

void PaneTextTest::linesOfTheText_data() {
  AddTextColumns();
  AddTextRows();
}

// A lone LF, a lone CR and CR LF each end a line, and the text holds CR LF for each of them.
void PaneTextTest::linesOfTheText() {
  QFETCH(bool, large);
  const auto [text, base] = TextOf(large);

  QCOMPARE(text->LineCount(), base.Line + 4);
  QCOMPARE(text->Size(), base.Position + kMixedSize);
  const std::int64_t starts[] = {0, 4, 9, 13};
  const std::int64_t ends[] = {2, 7, 11, 18};
  for (int line = 0; line < 4; ++line) {
    QCOMPARE(text->LineStart(base.Line + line), base.Position + starts[line]);
    QCOMPARE(text->LineEnd(base.Line + line), base.Position + ends[line]);
  }
  QCOMPARE(text->LineBytes(base.Line + 1), std::string_view("\xC3\xA4x"));
  QCOMPARE(text->Bytes().substr(static_cast<std::size_t>(base.Position)),
           std::string("ab\r\n\xC3\xA4x\r\n\xE4y\r\n\xF0\x9F\x98\x80z"));
  QCOMPARE(text->AsciiLine(base.Line), true);
  QCOMPARE(text->AsciiLine(base.Line + 2), false);
  if (large) {
    QCOMPARE(text->LongestLine(), 0);
    QCOMPARE(text->LineStart(kPrefixLines - 1), (kPrefixLines - 1) * kPrefixLineBytes);
  }
}

// Lines longer than the checkpoints' stride: a mapping far into the line starts at the nearest
// checkpoint and must end where decoding from the line's start ends.
void PaneTextTest::longLinesMapThroughCheckpoints() {
  std::string line;
  for (int i = 0; i < 3000; ++i) line += "\xC3\xA4";  // 6000 bytes, 3000 columns
  line += "x";
  line += std::string(3000, '\xE4');  // one column per byte
  line += "\xF0\x9F\x98\x80";         // two columns
  PaneText text;
  text.AddLines("first", INT64_MAX);
  text.AddLines(line, INT64_MAX);

  struct Row {
    std::int64_t Byte, Column, Back;
  };
  const Row rows[] = {{0, 0, 0},          {4096, 2048, 4096}, {4097, 2048, 4096},
                      {6000, 3000, 6000}, {6001, 3001, 6001}, {9001, 6001, 9001},
                      {9003, 6001, 9001}, {9005, 6003, 9005}};
  for (const Row& row : rows) {
    QCOMPARE(text.ColumnOf(1, row.Byte, false), row.Column);
    QCOMPARE(text.ByteOfColumn(1, row.Column), row.Back);
    QCOMPARE(text.Boundary(7 + row.Byte, false), 7 + row.Back);
  }
  QCOMPARE(text.ColumnOf(1, 4097, true), 2049);
  QCOMPARE(text.ColumnCount(1), 6003);
  QCOMPARE(text.LongestLine(), 1);

  // A new text in the same line is mapped afresh.
  text.Clear();
  text.AddLines("first\r\n" + std::string(5000, '\xE4') + "\xC3\xA4", INT64_MAX);
  QCOMPARE(text.ColumnOf(1, 5002, false), 5001);
  QCOMPARE(text.ByteOfColumn(1, 4500), 4500);
}

// The line-start index is kept in blocks of 65,536 lines; lines at either side of a block's
// edge, and positions inside their breaks, map to their own line. Line n is n % 10 + 1 bytes.
void PaneTextTest::lineOfAPositionAcrossTheIndexBlocks() {
  constexpr auto kBlock = static_cast<std::int64_t>(LineStartIndex::kBlockSize);
  PaneText text;
  std::string lines;
  std::vector<std::int64_t> starts;
  std::int64_t at = 0;
  for (std::int64_t line = 0; line < 3 * kBlock + 5; ++line) {
    starts.push_back(at);
    const std::string bytes(static_cast<std::size_t>(line % 10 + 1), 'a');
    lines += bytes + "\n";
    at += static_cast<std::int64_t>(bytes.size()) + 2;
  }
  lines.pop_back();
  text.AddLines(lines, INT64_MAX);
  QCOMPARE(text.LineCount(), static_cast<std::int64_t>(starts.size()));
  for (const std::int64_t line : {std::int64_t{0}, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock - 1,
                                  2 * kBlock, 3 * kBlock + 4}) {
    const std::int64_t start = starts[static_cast<std::size_t>(line)];
    QCOMPARE(text.LineStart(line), start);
    QCOMPARE(text.LineOf(start), line);
    QCOMPARE(text.LineOf(text.LineEnd(line)), line);
    QCOMPARE(text.LineOf(text.LineEnd(line) + 1), line);  // inside the CR LF
  }
  QCOMPARE(text.LineOf(text.Size() + 100), text.LineCount() - 1);
}

// Lines are scanned in windows of sixty-four bytes: a byte from 128 up makes its line non-ASCII
// wherever it falls against those windows, and one just before or after the line does not.
void PaneTextTest::asciiLinesWhereverTheirBytesFall() {
  for (int shift = 0; shift < 64; ++shift) {
    for (const int length : {0, 1, 15, 16, 17, 47, 63, 64, 65, 127, 128, 200}) {
      for (const int high : {-1, 0, 7, 15, 16, 30, 46, 63, 64, 127, 199}) {
        if (high >= length) continue;
        std::string line(static_cast<std::size_t>(length), 'a');
        if (high >= 0) line[static_cast<std::size_t>(high)] = '\xE4';
        for (const char* const brk : {"\n", "\r", "\r\n"}) {
          PaneText text;
          text.AddLines(std::string(static_cast<std::size_t>(shift), 'p') + "\xE4" + brk + line +
                            brk + "\xE4 next",
                        INT64_MAX);
          QVERIFY2(text.AsciiLine(1) == (high < 0),
                   qPrintable(QString("shift %1, length %2, high byte at %3")
                                  .arg(shift)
                                  .arg(length)
                                  .arg(high)));
          QCOMPARE(text.LineBytes(1), std::string_view(line));
          QVERIFY(!text.AsciiLine(0) && !text.AsciiLine(2));
        }
      }
    }
  }
}

void PaneTextTest::unitOffsets_data() {
  AddTextColumns();
  AddTextRows();
}

// The offsets accessibility speaks in: UTF-16 units shown before a byte position, and back.
// Units: a0 b1 CR2 LF3 | ä4 x5 CR6 LF7 | ä8 y9 CR10 LF11 | emoji 12,13 z14 | end 15.
void PaneTextTest::unitOffsets() {
  QFETCH(bool, large);
  const auto [text, base] = TextOf(large);
  struct Row {
    std::int64_t Position, Units, Back;  // Back: the position of those units
  };
  const Row rows[] = {
      {0, 0, 0},    {1, 1, 1},    {2, 2, 2},    {3, 3, 3},    {4, 4, 4},    {5, 4, 4},
      {6, 5, 6},    {7, 6, 7},    {8, 7, 8},    {9, 8, 9},    {10, 9, 10},  {11, 10, 11},
      {12, 11, 12}, {13, 12, 13}, {14, 12, 13}, {16, 12, 13}, {17, 14, 17}, {18, 15, 18},
  };
  for (const Row& row : rows) {
    const QString where = QString("position %1").arg(row.Position);
    QVERIFY2(text->UnitsBefore(base.Position + row.Position) == base.Position + row.Units,
             qPrintable(where));
    QVERIFY2(text->PositionOfUnits(base.Position + row.Units) == base.Position + row.Back,
             qPrintable(where));
  }
  // Inside the emoji's pair: its start.
  QCOMPARE(text->PositionOfUnits(base.Position + 13), base.Position + 13);
  QCOMPARE(text->PositionOfUnits(base.Position + 99), text->Size());
}

// Thousands of lines of every kind, so that offsets cross the groups the model keeps sums for:
// each line's start and the middle of its break agree with the text as shown.
void PaneTextTest::unitOffsetsAcrossLineGroups() {
  const std::string_view kinds[] = {"abc", "\xC3\xA4\xC3\xB6", "\xE4x", "\xF0\x9F\x98\x80", ""};
  std::string bytes;
  for (int line = 0; line < 5000; ++line) {
    if (line > 0) bytes += "\n";
    bytes += kinds[(line * 7 + line / 3) % 5];
  }
  PaneText text;
  text.AddLines(bytes, INT64_MAX);
  std::int64_t units = 0;
  for (std::int64_t line = 0; line < text.LineCount(); ++line) {
    const std::int64_t start = text.LineStart(line);
    QCOMPARE(text.UnitsBefore(start), units);
    QCOMPARE(text.PositionOfUnits(units), start);
    units += TextPane::DisplayText(text.LineBytes(line)).size();
    if (line + 1 < text.LineCount()) {
      QCOMPARE(text.UnitsBefore(text.LineEnd(line) + 1), units + 1);
      QCOMPARE(text.PositionOfUnits(units + 1), text.LineEnd(line) + 1);
      units += 2;
    }
  }
  QCOMPARE(text.UnitsBefore(text.Size()), units);
}

void PaneTextTest::limitRefusesWholeLines() {
  PaneText text;
  QCOMPARE(text.AddLines("abc\r\nde", 7).All, true);  // 3 + CR LF + 2
  const PaneText::Added added = text.AddLines("f\ng", 10);
  QVERIFY(added.Any && !added.All);
  QCOMPARE(text.Bytes(), std::string("abc\r\nde\r\nf"));
  QCOMPARE(text.AddLines("h", 10).Any, false);
  QCOMPARE(text.LineCount(), 3);
}

void PaneTextTest::runsInARange() {
  BackgroundRuns runs;
  const std::int64_t far = std::int64_t{3} << 30;
  runs.Paint(far, far + 10, Qt::red);
  runs.Paint(far + 4, far + 6, Qt::green);
  runs.Paint(2, 3, Qt::blue);

  const std::vector<BackgroundRuns::Change> inside = runs.RunsIn(far + 5, far + 8);
  QCOMPARE(inside.size(), std::size_t{2});
  QCOMPARE(inside[0].From, far + 5);
  QCOMPARE(inside[0].To, far + 6);
  QCOMPARE(*inside[0].Colour, QColor(Qt::green));
  QCOMPARE(inside[1].From, far + 6);
  QCOMPARE(inside[1].To, far + 8);
  QCOMPARE(*inside[1].Colour, QColor(Qt::red));
  QVERIFY(runs.RunsIn(3, far).empty());
  QCOMPARE(runs.RunsIn(0, 100).size(), std::size_t{1});
  QCOMPARE(*runs.ColourAt(far + 9), QColor(Qt::red));
}

QTEST_MAIN(PaneTextTest)
#include "pane_text_test.moc"
