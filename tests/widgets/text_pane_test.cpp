#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "paint_counter.h"
#include "widgets/text_pane.h"
#include "widgets/viewer_feed.h"

namespace {

std::string Bytes(const QByteArray& bytes) {
  return bytes.toStdString();
}

// Lines "ab", "ä" as UTF-8 + "x", "ä" as the single Windows-1252 byte + "y", an emoji + "z".
// Bytes:  a0 b1 CR2 LF3 | C3 4 A4 5 x6 CR7 LF8 | E4 9 y10 CR11 LF12 | F0 13..16 z17 | end 18
void FillMixed(TextPane& pane) {
  pane.AppendLine("ab\r\n\xC3\xA4x");
  pane.AppendLine("\xE4y");
  pane.AppendLine("\xF0\x9F\x98\x80z");
  pane.FlushPending();
}

int LineTop(const TextPane& pane, int line) {
  return pane.cursorRect(pane.LinePosition(line)).top();
}

int LineBottom(const TextPane& pane, int line) {
  return pane.cursorRect(pane.LinePosition(line)).bottom();
}

void ShowSized(TextPane& pane, int width, int height) {
  pane.resize(width, height);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
}

// Mouse events with the left button held, as a hand drags across the text.
void Send(TextPane& pane, QEvent::Type type, QPoint at, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = {}) {
  QMouseEvent event(type, at, pane.viewport()->mapToGlobal(at), Qt::LeftButton, held, modifiers);
  QApplication::sendEvent(pane.viewport(), &event);
}

void Drag(TextPane& pane, std::int64_t from, std::int64_t to) {
  const QPoint start = pane.cursorRect(from).center() + QPoint(1, 0);
  const QPoint end = pane.cursorRect(to).center() + QPoint(1, 0);
  Send(pane, QEvent::MouseButtonPress, start, Qt::LeftButton);
  Send(pane, QEvent::MouseMove, end, Qt::LeftButton);
  Send(pane, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

QString Copied(TextPane& pane) {
  QApplication::clipboard()->clear();
  pane.copy();
  return QApplication::clipboard()->text();
}

// Resident memory of this process in kB.
std::int64_t ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      std::int64_t kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

// One colouring call: `Length` bytes from each of `Starts`.
struct Colouring {
  QList<int> Starts;
  int Length;
  QColor Colour;
};

// The background expected at a byte position; an invalid colour stands for the pane's own.
struct Probe {
  int Position;
  QColor Background;
};

// One call of a recolouring: the whole text's background, or ranges.
struct ColourCall {
  bool WholeText;
  Colouring Ranges;  // for the whole text, only the colour counts
};

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 255);

void Call(TextPane& pane, const ColourCall& call) {
  if (call.WholeText) {
    pane.SetTextBackground(call.Ranges.Colour);
    return;
  }
  const std::vector<std::int64_t> starts(call.Ranges.Starts.begin(), call.Ranges.Starts.end());
  pane.SetBackground(starts, call.Ranges.Length, call.Ranges.Colour);
}

// What the screen shows behind every byte of the text.
QList<QColor> ShownBackgrounds(const TextPane& pane) {
  QList<QColor> colours;
  for (int position = 0; position <= static_cast<int>(pane.Text().size()); ++position) {
    colours.append(pane.ShownBackground(position));
  }
  return colours;
}

}  // namespace

Q_DECLARE_METATYPE(Colouring)
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(ColourCall)

class TextPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void splitsLinesAtEveryBreak_data();
  void splitsLinesAtEveryBreak();
  void emptyPane();
  void showsBytesAndReadsThemBack_data();
  void showsBytesAndReadsThemBack();
  void mapsBytePositionsToScreen_data();
  void mapsBytePositionsToScreen();
  void charactersTakeTheirOwnWidth();
  void mapsPositionsInLongLines();
  void linesOfPositions();
  void selectionAcrossLines();
  void selectionInsideCharacterReadsBackExactly();
  void caretAfterKeyboardMoves();
  void caretAfterMouseClick();
  void appendKeepsCaretAndView();
  void manyLines();
  void clearAndSetText();
  void textFedInPiecesEndsAsSetWhole_data();
  void textFedInPiecesEndsAsSetWhole();
  void textLimit();
  void keyAndFocusSignals();
  void notificationsOffBlocksChangeSignals();
  void linesAddedWhileQuietStayUnannounced();
  void paintingIsASwitch();
  void coloursByteRanges_data();
  void coloursByteRanges();
  void textBackgroundReplacesRangeColours();
  void colouringLeavesCaretSelectionAndViewAlone();
  void colourChangeEndsAsTheCallsOneByOne_data();
  void colourChangeEndsAsTheCallsOneByOne();
  void colourChangeNestsAndSkipsWhatStays();
  void paintsColoursThroughScrolling();
  void marksALineAcrossTheWidth();
  void paintsSelectedLineBreaks_data();
  void paintsSelectedLineBreaks();
  void scrollsByLinesAndToPositions();
  void horizontalScrollAndPixelPositions();
  void visibleLineCount_data();
  void visibleLineCount();
  void fontSizeOfWholeText();
  void keysMoveAndSelect_data();
  void keysMoveAndSelect();
  void controlArrowsMoveByWords_data();
  void controlArrowsMoveByWords();
  void mouseSelects();
  void doubleClickSelectsWordWithTrailingBlanks_data();
  void doubleClickSelectsWordWithTrailingBlanks();
  void doubleClickSelectsALongWordWhole_data();
  void doubleClickSelectsALongWordWhole();
  void copiesByKeyAndMenu();
  void contextMenuCanBeTheWindows();
  void paintsOnlyTheLinesInView();
  void scrollsAlongAVeryLongLine();
  void readableFromOutside();
  void hugeTextIsReadInBoundedPieces();
};

void TextPaneTest::splitsLinesAtEveryBreak_data() {
  QTest::addColumn<QList<QByteArray>>("appended");
  QTest::addColumn<QList<QByteArray>>("lines");
  QTest::addColumn<QByteArray>("text");

  QTest::newRow("lone CR twice") << QList<QByteArray>{"a\r\rb"} << QList<QByteArray>{"a", "", "b"}
                                 << QByteArray("a\r\n\r\nb");
  QTest::newRow("CR LF and lone LF")
      << QList<QByteArray>{"a\r\nb\nc"} << QList<QByteArray>{"a", "b", "c"}
      << QByteArray("a\r\nb\r\nc");
  QTest::newRow("LF CR is two breaks")
      << QList<QByteArray>{"a\n\rb"} << QList<QByteArray>{"a", "", "b"} << QByteArray("a\r\n\r\nb");
  QTest::newRow("trailing break") << QList<QByteArray>{"a\r\n"} << QList<QByteArray>{"a", ""}
                                  << QByteArray("a\r\n");
  QTest::newRow("empty line") << QList<QByteArray>{""} << QList<QByteArray>{""} << QByteArray("");
  QTest::newRow("two appends") << QList<QByteArray>{"x", "", "y"} << QList<QByteArray>{"x", "", "y"}
                               << QByteArray("x\r\n\r\ny");
  QTest::newRow("NUL kept") << QList<QByteArray>{QByteArray("a\0b", 3)}
                            << QList<QByteArray>{QByteArray("a\0b", 3)} << QByteArray("a\0b", 3);
}

void TextPaneTest::splitsLinesAtEveryBreak() {
  QFETCH(QList<QByteArray>, appended);
  QFETCH(QList<QByteArray>, lines);
  QFETCH(QByteArray, text);

  TextPane pane;
  for (const QByteArray& bytes : appended) pane.AppendLine(Bytes(bytes));
  QCOMPARE(pane.LineCount(), lines.size());
  for (int i = 0; i < lines.size(); ++i) QCOMPARE(pane.Line(i), Bytes(lines[i]));
  QCOMPARE(pane.Text(), Bytes(text));

  // Each line is drawn a line lower than the one before it.
  pane.FlushPending();
  const int lineHeight = pane.cursorRect(0).height();
  QCOMPARE(pane.cursorRect(static_cast<std::int64_t>(pane.Text().size())).top(),
           (lines.size() - 1) * lineHeight);
}

void TextPaneTest::emptyPane() {
  TextPane pane;
  QCOMPARE(pane.LineCount(), 0);
  QCOMPARE(pane.Text(), std::string());
  QCOMPARE(pane.Line(0), std::string());
  QCOMPARE(pane.LinePosition(0), 0);
  QCOMPARE(pane.LinePosition(1), -1);
  QCOMPARE(pane.SelStart(), 0);
  QCOMPARE(pane.SelLength(), 0);
  QCOMPARE(pane.CaretLine(), 0);
  QCOMPARE(pane.CaretColumn(), 0);
  QCOMPARE(pane.TextLimit(), std::numeric_limits<std::int64_t>::max());
}

void TextPaneTest::showsBytesAndReadsThemBack_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("shown");

  QTest::newRow("ASCII") << QByteArray("plain\ttext") << QStringLiteral("plain\ttext");
  QTest::newRow("UTF-8 umlaut") << QByteArray("\xC3\xA4") << QStringLiteral("ä");
  QTest::newRow("Windows-1252 umlaut") << QByteArray("\xE4") << QStringLiteral("ä");
  QTest::newRow("Euro and unassigned")
      << QByteArray("\x80\x81\x9D") << QStringLiteral("€\u0081\u009D");
  QTest::newRow("four-byte sequence")
      << QByteArray("\xF0\x9F\x98\x80") << QString::fromUcs4(U"\U0001F600", 1);
  QTest::newRow("cut sequence") << QByteArray("\xE2\x82") << QStringLiteral("â‚");
  QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QStringLiteral("À¯");
  QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0€");
  QTest::newRow("paragraph separator") << QByteArray("a\xE2\x80\xA9z") << QStringLiteral("aâ€©z");
  QTest::newRow("mixed") << QByteArray("\xC3\xA4\xE4\xC3") << QStringLiteral("ääÃ");
}

void TextPaneTest::showsBytesAndReadsThemBack() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, shown);

  QCOMPARE(TextPane::DisplayText(Bytes(bytes)), shown);

  TextPane pane;
  pane.AppendLine(Bytes(bytes));
  pane.FlushPending();
  QCOMPARE(pane.LineCount(), 1);
  QCOMPARE(pane.Line(0), Bytes(bytes));

  pane.selectAll();
  QCOMPARE(pane.SelStart(), 0);
  QCOMPARE(pane.SelLength(), bytes.size());
  QCOMPARE(Copied(pane), shown);
}

// A byte position shows the caret at the start of its character (inside CR LF: at the line's
// end); a click there reads back that character's start.
void TextPaneTest::mapsBytePositionsToScreen_data() {
  QTest::addColumn<int>("byte");
  QTest::addColumn<int>("shown");

  const std::vector<std::pair<int, int>> positions = {
      {0, 0},   {1, 1},   {2, 2}, {4, 4}, {6, 6}, {7, 7},   {9, 9},   {10, 10}, {11, 11}, {13, 13},
      {17, 17}, {18, 18}, {3, 2}, {5, 4}, {8, 7}, {12, 11}, {14, 13}, {16, 13}, {99, 18}, {-4, 0}};
  for (const auto& [byte, shown] : positions) {
    QTest::addRow("byte %d", byte) << byte << shown;
  }
}

void TextPaneTest::mapsBytePositionsToScreen() {
  QFETCH(int, byte);
  QFETCH(int, shown);

  TextPane pane;
  FillMixed(pane);
  ShowSized(pane, 300, 200);
  QCOMPARE(pane.Text().size(), std::size_t{18});

  pane.SetSelStart(byte);
  QCOMPARE(pane.cursorRect(), pane.cursorRect(shown));
  QCOMPARE(pane.SelStart(), std::clamp(byte, 0, 18));

  // The caret placed there by the mouse reads back as the character's start.
  pane.SetSelStart(0);
  QTest::mouseClick(pane.viewport(), Qt::LeftButton, {},
                    pane.cursorRect(shown).center() + QPoint(1, 0));
  QCOMPARE(pane.SelStart(), shown);
  QCOMPARE(pane.SelLength(), 0);
}

// Neighbouring characters stand apart on screen; the two bytes of a UTF-8 character and the four
// of the emoji are one character each.
void TextPaneTest::charactersTakeTheirOwnWidth() {
  TextPane pane;
  FillMixed(pane);
  ShowSized(pane, 300, 200);
  const std::vector<std::int64_t> starts = {0, 1, 2, 4, 6, 7, 9, 10, 11, 13, 17, 18};
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    if (pane.LineOfPosition(starts[i]) != pane.LineOfPosition(starts[i + 1])) continue;
    QVERIFY(pane.PositionX(starts[i + 1]) > pane.PositionX(starts[i]));
  }
  QCOMPARE(pane.PositionX(5), pane.PositionX(4));
  QCOMPARE(pane.PositionX(15), pane.PositionX(13));
}

// A line too long to shape whole: positions far into it show and read back as in a short one.
void TextPaneTest::mapsPositionsInLongLines() {
  std::string line;
  for (int i = 0; i < 3000; ++i) line += "\xC3\xA4";  // 6000 bytes, 3000 characters
  line += "x";
  line += std::string(3000, '\xE4');  // one character per byte
  line += "\xF0\x9F\x98\x80";
  TextPane pane;
  pane.SetFontSize(13);
  ShowSized(pane, 300, 200);
  pane.AppendLine("first");
  pane.AppendLine(line);
  constexpr int kLineStart = 7;  // bytes of "first" and CR LF

  // Byte offset in the line and the offset of the character start it shows at.
  const std::vector<std::array<int, 2>> offsets = {{0, 0},       {4096, 4096}, {4097, 4096},
                                                   {6000, 6000}, {6001, 6001}, {9001, 9001},
                                                   {9003, 9001}, {9005, 9005}};
  for (const auto& [byte, back] : offsets) {
    pane.SetSelStart(kLineStart + byte);
    QCOMPARE(pane.cursorRect(), pane.cursorRect(kLineStart + back));
    // The caret was brought into view, and a click on it finds it again.
    QVERIFY(pane.cursorRect().left() >= 0 && pane.cursorRect().left() < 300);
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {},
                      pane.cursorRect().center() + QPoint(1, 0));
    QCOMPARE(pane.SelStart(), kLineStart + back);
  }
  // Further into the line is further right.
  QVERIFY(pane.PositionX(kLineStart + 9001) > pane.PositionX(kLineStart + 6001));
}

void TextPaneTest::linesOfPositions() {
  TextPane pane;
  FillMixed(pane);

  const std::vector<std::int64_t> starts = {0, 4, 9, 13};
  for (int line = 0; line < 4; ++line) QCOMPARE(pane.LinePosition(line), starts[line]);
  QCOMPARE(pane.LinePosition(4), -1);
  QCOMPARE(pane.LinePosition(-1), -1);

  const std::vector<std::pair<int, int>> lineOf = {{0, 0}, {2, 0},  {3, 0},  {4, 1},  {8, 1},
                                                   {9, 2}, {13, 3}, {18, 3}, {500, 3}};
  for (const auto& [position, line] : lineOf) QCOMPARE(pane.LineOfPosition(position), line);
}

void TextPaneTest::selectionAcrossLines() {
  TextPane pane;
  FillMixed(pane);
  ShowSized(pane, 300, 200);

  pane.SetSelection(1, 9);  // from "b" to the end of the Windows-1252 "ä"
  QCOMPARE(Copied(pane), QStringLiteral("b\näx\nä"));
  QCOMPARE(pane.SelStart(), 1);
  QCOMPARE(pane.SelLength(), 9);
  QCOMPARE(pane.CaretLine(), 2);
  QCOMPARE(pane.CaretColumn(), 1);

  // A selection ending right after a line break: the caret is at the next line's start.
  pane.SetSelection(4, 5);
  QCOMPARE(pane.CaretLine(), 2);
  QCOMPARE(pane.CaretColumn(), 0);

  // Dragged backwards by the mouse, read back in bytes: the end is still the larger.
  Drag(pane, 17, 4);
  QCOMPARE(pane.SelStart(), 4);
  QCOMPARE(pane.SelLength(), 13);
  QCOMPARE(pane.CaretLine(), 3);
  QCOMPARE(pane.CaretColumn(), 4);

  // Setting the start collapses the selection.
  pane.SetSelStart(6);
  QCOMPARE(pane.SelLength(), 0);
  QCOMPARE(Copied(pane), QString());
}

void TextPaneTest::selectionInsideCharacterReadsBackExactly() {
  TextPane pane;
  FillMixed(pane);
  ShowSized(pane, 300, 200);

  // Only the second byte of the UTF-8 "ä": the whole character shows selected.
  pane.SetSelection(5, 1);
  QCOMPARE(pane.SelStart(), 5);
  QCOMPARE(pane.SelLength(), 1);
  QCOMPARE(Copied(pane), QStringLiteral("ä"));
  const QImage shown = pane.viewport()->grab().toImage();
  const int y = pane.cursorRect(4).bottom() - 1;  // below the letters
  const QColor highlight = pane.palette().color(QPalette::Active, QPalette::Highlight);
  QCOMPARE(shown.pixelColor(pane.PositionX(4) + 1, y), highlight);
  QCOMPARE(shown.pixelColor(pane.PositionX(6) - 1, y), highlight);
  QVERIFY(shown.pixelColor(pane.PositionX(6) + 2, y) != highlight);

  // Once the user moves, positions lie on character boundaries.
  QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
  QCOMPARE(pane.SelStart(), 4);
  QCOMPARE(pane.SelLength(), 3);
}

void TextPaneTest::caretAfterKeyboardMoves() {
  TextPane pane;
  pane.AppendLine("hello");
  pane.AppendLine("\xC3\xA4x\xE4y");
  pane.show();
  pane.setFocus();
  pane.SetSelStart(0);

  QTest::keyClick(&pane, Qt::Key_End);
  QCOMPARE(pane.CaretLine(), 0);
  QCOMPARE(pane.CaretColumn(), 5);

  QTest::keyClick(&pane, Qt::Key_Down);
  QCOMPARE(pane.CaretLine(), 1);

  QTest::keyClick(&pane, Qt::Key_Home);
  QCOMPARE(pane.CaretColumn(), 0);
  const std::vector<int> columns = {2, 3, 4, 5};  // UTF-8 "ä" is two bytes, the other one
  for (const int column : columns) {
    QTest::keyClick(&pane, Qt::Key_Right);
    QCOMPARE(pane.CaretColumn(), column);
  }

  // Select the single-byte "ä" backwards: the caret column is the selection's end.
  QTest::keyClick(&pane, Qt::Key_Left);
  QTest::keyClick(&pane, Qt::Key_Left, Qt::ShiftModifier);
  QCOMPARE(pane.SelStart(), 7 + 3);
  QCOMPARE(pane.SelLength(), 1);
  QCOMPARE(pane.CaretLine(), 1);
  QCOMPARE(pane.CaretColumn(), 4);

  // Past the last line the caret stays on it.
  QTest::keyClick(&pane, Qt::Key_Down);
  QTest::keyClick(&pane, Qt::Key_End);
  QCOMPARE(pane.CaretLine(), 1);
  QCOMPARE(pane.CaretColumn(), 5);
  QCOMPARE(pane.SelStart(), 12);
}

void TextPaneTest::caretAfterMouseClick() {
  TextPane pane;
  FillMixed(pane);
  pane.resize(300, 200);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));

  int selStartAtMouseDown = -1;
  connect(&pane, &TextPane::MouseDown, &pane, [&] { selStartAtMouseDown = pane.SelStart(); });

  // Between the Windows-1252 "ä" and "y".
  QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, pane.cursorRect(10).center());

  QCOMPARE(selStartAtMouseDown, 10);
  QCOMPARE(pane.SelStart(), 10);
  QCOMPARE(pane.CaretLine(), 2);
  QCOMPARE(pane.CaretColumn(), 1);
}

void TextPaneTest::appendKeepsCaretAndView() {
  TextPane pane;
  pane.resize(300, 200);
  pane.show();
  for (int i = 0; i < 100; ++i) pane.AppendLine("line " + std::to_string(i));
  pane.FlushPending();

  // A caret in the middle and one at the very end both stay where they are.
  pane.SetSelStart(pane.LinePosition(50));
  const int top = pane.verticalScrollBar()->value();
  for (int i = 0; i < 100; ++i) pane.AppendLine("more");
  QCoreApplication::processEvents();
  QCOMPARE(pane.LineCount(), 200);
  QCOMPARE(pane.VerticalScroll().Max, 199);
  QCOMPARE(pane.CaretLine(), 50);
  QCOMPARE(pane.verticalScrollBar()->value(), top);

  const int end = static_cast<int>(pane.Text().size());
  pane.SetSelStart(end);
  pane.AppendLine("after");
  pane.FlushPending();
  QCOMPARE(pane.SelStart(), end);
  QCOMPARE(pane.SelLength(), 0);
  QCOMPARE(pane.CaretLine(), 199);
}

void TextPaneTest::manyLines() {
  constexpr int kLines = 1'000'000;
  TextPane pane;
  pane.resize(300, 200);
  pane.show();
  std::string line;
  for (int i = 0; i < kLines; ++i) {
    line = "~/dir/file_" + std::to_string(i) + ".txt";
    pane.AppendLine(line);
  }
  QCOMPARE(pane.LineCount(), kLines);
  QCoreApplication::processEvents();
  QCOMPARE(pane.VerticalScroll().Max, kLines - 1);
  QCOMPARE(pane.verticalScrollBar()->value(), 0);  // the first line is still the top one

  const std::int64_t last = pane.LinePosition(kLines - 1);
  pane.SetSelection(last, 5);
  QCOMPARE(pane.CaretLine(), kLines - 1);
  QCOMPARE(Copied(pane), QStringLiteral("~/dir"));
  QCOMPARE(pane.Line(kLines - 1), line);
  QCOMPARE(pane.FirstVisibleLine(), kLines - pane.VisibleLineCount());

  pane.ClearLines();
  QCOMPARE(pane.LineCount(), 0);
  QCOMPARE(pane.FirstVisibleLine(), 0);
}

void TextPaneTest::clearAndSetText() {
  TextPane pane;
  pane.AppendLine("old");
  pane.FlushPending();
  pane.AppendLine("pending");
  pane.SetText("a\r\nb\rc");
  QCoreApplication::processEvents();
  QCOMPARE(pane.LineCount(), 3);
  QCOMPARE(pane.Text(), std::string("a\r\nb\r\nc"));
  QCOMPARE(pane.Line(2), std::string("c"));
  QCOMPARE(pane.VerticalScroll().Max, std::max<std::int64_t>(2, pane.VerticalScroll().Page - 1));

  pane.SetText("");
  QCOMPARE(pane.LineCount(), 0);

  pane.AppendLine("dropped");
  pane.ClearLines();
  QCoreApplication::processEvents();
  QCOMPARE(pane.LineCount(), 0);
  QCOMPARE(pane.Text(), std::string());
  QCOMPARE(pane.SelStart(), 0);

  pane.AppendLine("new");
  QCOMPARE(pane.Text(), std::string("new"));
}

void TextPaneTest::textFedInPiecesEndsAsSetWhole_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("CR LF, last line ended") << QByteArray("ab\r\ncd\r\n");
  QTest::newRow("last line open") << QByteArray("ab\r\n\r\ncd");
  QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc\r\r\nd\n");
  QTest::newRow("CR at the end") << QByteArray("ab\r");
  QTest::newRow("breaks only") << QByteArray("\r\n\r\n");
  QTest::newRow("one line") << QByteArray("abc");
  QTest::newRow("empty lines and each break kind")
      << QByteArray("\rab\r\r\ncd\n\nef\r\n\r\ngh\rij\r");
  QTest::newRow("nothing") << QByteArray();
}

// Every cut, a CR LF split between two pieces included, and the pane shows each piece's whole
// lines before the next piece comes.
void TextPaneTest::textFedInPiecesEndsAsSetWhole() {
  QFETCH(QByteArray, text);
  TextPane whole;
  whole.SetText(Bytes(text));
  for (int piece = 1; piece <= std::max<int>(static_cast<int>(text.size()), 1); ++piece) {
    TextPane pane;
    pane.SetText("old text");
    ViewerFeed feed(&pane);
    QCOMPARE(pane.LineCount(), 0);
    for (int from = 0; from < text.size(); from += piece) {
      feed.Add(Bytes(text.mid(from, piece)));
      const std::string shown = pane.Text();
      QVERIFY(whole.Text().starts_with(shown));
      // Lines shown are finished: each is already the whole text's line.
      for (int line = 0; line + 1 < pane.LineCount(); ++line) {
        QCOMPARE(pane.Line(line), whole.Line(line));
      }
    }
    feed.Finish();
    QCOMPARE(pane.Text(), whole.Text());
    QCOMPARE(pane.LineCount(), whole.LineCount());
    for (int line = 0; line < pane.LineCount(); ++line) {
      QCOMPARE(pane.Line(line), whole.Line(line));
    }
  }
}

void TextPaneTest::textLimit() {
  TextPane pane;
  pane.SetTextLimit(7);
  QCOMPARE(pane.TextLimit(), 7);
  pane.AppendLine("abc");
  pane.AppendLine("de");  // 3 + CR LF + 2 = 7: still fits
  pane.AppendLine("f");
  QCOMPARE(pane.Text(), std::string("abc\r\nde"));

  pane.SetTextLimit(12);
  pane.AppendLine("gh\r\nijklm");  // the first line fits, the second does not
  QCOMPARE(pane.Text(), std::string("abc\r\nde\r\ngh"));

  // Assigning the whole text is never cut.
  pane.SetText("0123456789abcdef");
  QCOMPARE(pane.Text(), std::string("0123456789abcdef"));

  pane.SetTextLimit(0);
  QCOMPARE(pane.TextLimit(), std::numeric_limits<std::int64_t>::max());
}

void TextPaneTest::keyAndFocusSignals() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* pane = new TextPane;
  auto* other = new QLineEdit;
  layout->addWidget(pane);
  layout->addWidget(other);
  pane->AppendLine("hello");
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));

  other->setFocus();
  QTRY_VERIFY(other->hasFocus());
  QSignalSpy gained(pane, &TextPane::FocusGained);
  QSignalSpy lost(pane, &TextPane::FocusLost);
  QSignalSpy keyUp(pane, &TextPane::KeyUp);
  QSignalSpy mouseDown(pane, &TextPane::MouseDown);

  pane->setFocus();
  QTRY_COMPARE(gained.count(), 1);
  other->setFocus();
  QTRY_COMPARE(lost.count(), 1);

  // Key-down handlers see the caret before the key acts, key-up handlers after.
  int columnAtKeyDown = -1;
  int keyDownKey = 0;
  connect(pane, &TextPane::KeyDown, pane, [&](int key, Qt::KeyboardModifiers) {
    keyDownKey = key;
    columnAtKeyDown = pane->CaretColumn();
  });
  pane->SetSelStart(0);
  QTest::keyClick(pane, Qt::Key_End, Qt::ShiftModifier);
  QCOMPARE(keyDownKey, int(Qt::Key_End));
  QCOMPARE(columnAtKeyDown, 0);
  QCOMPARE(keyUp.at(0).at(0).toInt(), int(Qt::Key_End));
  QCOMPARE(keyUp.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  QCOMPARE(pane->CaretColumn(), 5);

  QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  QCOMPARE(mouseDown.count(), 1);
}

void TextPaneTest::notificationsOffBlocksChangeSignals() {
  TextPane pane;
  pane.AppendLine("first line");
  pane.AppendLine("second line");
  pane.FlushPending();

  QSignalSpy selection(&pane, &TextPane::selectionChanged);
  QSignalSpy cursor(&pane, &TextPane::cursorPositionChanged);
  QSignalSpy text(&pane, &TextPane::textChanged);
  QSignalSpy keyDown(&pane, &TextPane::KeyDown);
  QSignalSpy keyUp(&pane, &TextPane::KeyUp);

  pane.SetNotificationsEnabled(false);
  QVERIFY(!pane.NotificationsEnabled());
  pane.SetSelection(2, 8);
  QTest::keyClick(&pane, Qt::Key_Right, Qt::ShiftModifier);
  pane.AppendLine("third line");
  pane.FlushPending();
  pane.ClearLines();
  QCOMPARE(selection.count(), 0);
  QCOMPARE(cursor.count(), 0);
  QCOMPARE(text.count(), 0);
  QCOMPARE(keyDown.last().at(0).toInt(), int(Qt::Key_Right));
  QCOMPARE(keyUp.first().at(0).toInt(), int(Qt::Key_Right));

  // A key-down handler that moves the selection while notifications are off stays silent too.
  pane.SetText("some text");
  connect(&pane, &TextPane::KeyDown, &pane, [&] { pane.SetSelection(1, 3); });
  QTest::keyClick(&pane, Qt::Key_Left);
  QCOMPARE(selection.count(), 0);
  QCOMPARE(cursor.count(), 0);

  pane.SetNotificationsEnabled(true);
  pane.SetSelection(0, 4);
  QCOMPARE(selection.count(), 1);
  QVERIFY(cursor.count() >= 1);
}

// Appended lines are announced when the view catches up with them, later; lines added while
// notifications were off are never announced, also not after the switch is back on.
void TextPaneTest::linesAddedWhileQuietStayUnannounced() {
  TextPane pane;
  pane.AppendLine("first line");
  pane.FlushPending();
  QSignalSpy text(&pane, &TextPane::textChanged);

  pane.SetNotificationsEnabled(false);
  pane.AppendLine("quiet");
  pane.SetNotificationsEnabled(true);
  QCoreApplication::processEvents();
  pane.FlushPending();
  QCOMPARE(text.count(), 0);
  QCOMPARE(pane.LineCount(), 2);

  pane.SetNotificationsEnabled(false);
  pane.AppendLine("quiet too");
  pane.SetNotificationsEnabled(true);
  pane.AppendLine("heard");
  QCoreApplication::processEvents();
  QCOMPARE(text.count(), 1);

  pane.SetNotificationsEnabled(false);
  pane.AddText("quiet text");
  pane.SetNotificationsEnabled(true);
  pane.FlushPending();
  QCOMPARE(text.count(), 1);
  pane.AddText("heard text");
  QCOMPARE(text.count(), 2);
}

// One resume paints again however many suspensions came before: a bracket that one caller left
// open must not keep the pane blank for good.
void TextPaneTest::paintingIsASwitch() {
  TextPane pane;
  pane.show();
  pane.SuspendPainting();
  pane.SuspendPainting();
  QVERIFY(!pane.updatesEnabled());
  pane.ResumePainting();
  QVERIFY(pane.updatesEnabled());
  pane.ResumePainting();
  QVERIFY(pane.updatesEnabled());
  pane.SuspendPainting();
  QVERIFY(!pane.updatesEnabled());
}

// Bytes of FillMixed: a0 b1 CR2 LF3 | C3 4 A4 5 x6 CR7 LF8 | E4 9 y10 CR11 LF12 | F0 13..16 z17
void TextPaneTest::coloursByteRanges_data() {
  QTest::addColumn<QList<Colouring>>("colourings");
  QTest::addColumn<QList<Probe>>("probes");

  const QColor pane;
  QTest::newRow("ASCII range") << QList<Colouring>{{{0}, 2, kRed}}
                               << QList<Probe>{{0, kRed}, {1, kRed}, {2, pane}, {4, pane}};
  QTest::newRow("part of a character colours all of it")
      << QList<Colouring>{{{5}, 1, kRed}}
      << QList<Probe>{{4, kRed}, {5, kRed}, {6, pane}, {1, pane}};
  QTest::newRow("across a line break")
      << QList<Colouring>{{{1}, 5, kRed}}
      << QList<Probe>{{0, pane}, {1, kRed}, {2, pane}, {3, pane}, {4, kRed}, {6, pane}};
  QTest::newRow("several starts in one call")
      << QList<Colouring>{{{0, 9, 14}, 1, kRed}}
      << QList<Probe>{{0, kRed}, {1, pane}, {9, kRed}, {10, pane}, {13, kRed}, {17, pane}};
  QTest::newRow("the later call shows where ranges overlap")
      << QList<Colouring>{{{0}, 2, kRed}, {{1}, 4, kGreen}}
      << QList<Probe>{{0, kRed}, {1, kGreen}, {4, kGreen}, {6, pane}};
  QTest::newRow("cut at the end") << QList<Colouring>{{{16}, 10, kRed}}
                                  << QList<Probe>{{10, pane}, {13, kRed}, {17, kRed}, {18, pane}};
  QTest::newRow("cut at the start")
      << QList<Colouring>{{{-5}, 6, kRed}} << QList<Probe>{{0, kRed}, {1, pane}};
  QTest::newRow("nothing to colour")
      << QList<Colouring>{{{0, 6}, 0, kRed}, {{18, 40}, 3, kRed}, {{}, 3, kRed}}
      << QList<Probe>{{0, pane}, {6, pane}, {17, pane}};
}

void TextPaneTest::coloursByteRanges() {
  QFETCH(QList<Colouring>, colourings);
  QFETCH(QList<Probe>, probes);

  TextPane pane;
  FillMixed(pane);
  const std::string bytes = pane.Text();
  for (const Colouring& colouring : colourings) {
    const std::vector<std::int64_t> starts(colouring.Starts.begin(), colouring.Starts.end());
    pane.SetBackground(starts, colouring.Length, colouring.Colour);
  }
  QCOMPARE(pane.Text(), bytes);

  for (const Probe& probe : probes) {
    const QColor expected =
        probe.Background.isValid() ? probe.Background : pane.palette().color(QPalette::Base);
    QCOMPARE(pane.Background(probe.Position), expected);
    // And on screen.
    QCOMPARE(pane.ShownBackground(probe.Position), expected);
  }
}

void TextPaneTest::textBackgroundReplacesRangeColours() {
  TextPane pane;
  FillMixed(pane);
  pane.SetBackground(0, 18, kRed);
  pane.SetBackground(4, 2, kGreen);

  pane.SetTextBackground(Qt::white);
  for (int position = 0; position < 18; ++position) {
    QCOMPARE(pane.Background(position), QColor(Qt::white));
    QCOMPARE(pane.ShownBackground(position), QColor(Qt::white));
  }

  // Ranges coloured afterwards show on the new background; new text starts without them.
  pane.SetTextBackground(kGreen);
  pane.SetBackground(4, 2, kRed);
  QCOMPARE(pane.Background(4), kRed);
  QCOMPARE(pane.Background(0), kGreen);
  pane.SetText("abc");
  QCOMPARE(ShownBackgrounds(pane), QList<QColor>(4, kGreen));
  QCOMPARE(pane.Background(0), kGreen);
  QCOMPARE(pane.Text(), std::string("abc"));
}

void TextPaneTest::colouringLeavesCaretSelectionAndViewAlone() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.setFocus();
  std::vector<std::int64_t> starts;
  for (int i = 0; i < 2000; ++i) {
    pane.AppendLine("line " + std::to_string(i) + std::string(200, '.'));
    starts.push_back(pane.LinePosition(i) + 3);
  }
  pane.FlushPending();
  // A backward selection, caret at its start.
  pane.SetSelStart(pane.LinePosition(430) + 10);
  for (int i = 0; i < 5; ++i) QTest::keyClick(&pane, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(&pane, Qt::Key_Home, Qt::ShiftModifier);
  QCOMPARE(pane.SelStart(), pane.LinePosition(425));
  QCOMPARE(pane.SelLength(), pane.LinePosition(430) + 10 - pane.LinePosition(425));
  pane.SetVerticalScroll(700);
  pane.SetHorizontalScroll(150);
  QCoreApplication::processEvents();
  const std::int64_t firstLine = pane.FirstVisibleLine();
  const std::int64_t horizontal = pane.HorizontalScroll().Position;
  QVERIFY(firstLine > 0 && horizontal > 0);
  const std::string bytes = pane.Text();
  const QRect caret = pane.cursorRect();

  QSignalSpy text(&pane, &TextPane::textChanged);
  QSignalSpy selection(&pane, &TextPane::selectionChanged);
  QSignalSpy cursor(&pane, &TextPane::cursorPositionChanged);

  pane.SetBackground(starts, 4, kRed);
  pane.SetTextBackground(Qt::white);
  pane.SetBackground(starts, 4, kGreen);
  QCoreApplication::processEvents();

  QCOMPARE(pane.SelStart(), pane.LinePosition(425));
  QCOMPARE(pane.SelLength(), pane.LinePosition(430) + 10 - pane.LinePosition(425));
  QCOMPARE(pane.cursorRect(), caret);
  QCOMPARE(pane.FirstVisibleLine(), firstLine);
  QCOMPARE(pane.HorizontalScroll().Position, horizontal);
  QCOMPARE(pane.Text(), bytes);
  QCOMPARE(text.count(), 0);
  QCOMPARE(selection.count(), 0);
  QCOMPARE(cursor.count(), 0);

  // The caret is the selection's moving end: Shift+Down from there shrinks it.
  QTest::keyClick(&pane, Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(pane.SelStart(), pane.LinePosition(426));
}

// Bytes of FillMixed as above. A recolouring inside a colour change leaves the document as
// it was until the change ends, and then as the same calls one by one would have left it.
void TextPaneTest::colourChangeEndsAsTheCallsOneByOne_data() {
  QTest::addColumn<QList<ColourCall>>("before");
  QTest::addColumn<QList<ColourCall>>("recolouring");

  const auto ranges = [](QList<int> starts, int length, const QColor& colour) {
    return ColourCall{false, {std::move(starts), length, colour}};
  };
  const ColourCall reset{true, {{}, 0, Qt::white}};
  QTest::newRow("reset and the same hits again")
      << QList<ColourCall>{ranges({0, 9, 14}, 1, kRed)}
      << QList<ColourCall>{reset, ranges({0, 9, 14}, 1, kRed)};
  QTest::newRow("hits moved on by a byte") << QList<ColourCall>{ranges({0, 4}, 2, kRed)}
                                           << QList<ColourCall>{reset, ranges({1, 5}, 2, kRed)};
  QTest::newRow("the same hits in another colour")
      << QList<ColourCall>{ranges({0, 13}, 2, kRed)}
      << QList<ColourCall>{reset, ranges({0, 13}, 2, kGreen)};
  QTest::newRow("second list over the first, shifted")
      << QList<ColourCall>{ranges({0, 4}, 2, kRed), ranges({4}, 2, kGreen)}
      << QList<ColourCall>{reset, ranges({0, 4}, 2, kRed), ranges({1, 5}, 3, kGreen)};
  QTest::newRow("reset alone") << QList<ColourCall>{ranges({0, 9}, 5, kRed)}
                               << QList<ColourCall>{reset};
  QTest::newRow("colouring without a reset adds")
      << QList<ColourCall>{ranges({0}, 2, kRed)}
      << QList<ColourCall>{ranges({1, 9}, 1, kGreen), ranges({13}, 5, kBlue)};
  QTest::newRow("twice reset, new background")
      << QList<ColourCall>{ranges({4}, 3, kRed)}
      << QList<ColourCall>{reset, ranges({0}, 18, kGreen), ColourCall{true, {{}, 0, kBlue}},
                           ranges({6}, 1, kRed)};
}

void TextPaneTest::colourChangeEndsAsTheCallsOneByOne() {
  QFETCH(QList<ColourCall>, before);
  QFETCH(QList<ColourCall>, recolouring);

  TextPane oneByOne;
  TextPane together;
  for (TextPane* pane : {&oneByOne, &together}) {
    FillMixed(*pane);
    for (const ColourCall& call : before) Call(*pane, call);
  }
  for (const ColourCall& call : recolouring) Call(oneByOne, call);

  const QList<QColor> earlier = ShownBackgrounds(together);
  const QColor earlierBase = together.palette().color(QPalette::Base);
  {
    const TextPane::ColourChange change(&together);
    for (const ColourCall& call : recolouring) Call(together, call);
    // Ranges wait for the end; only the whole text's background is not held back.
    for (int position = 0; position <= 18; ++position) {
      QCOMPARE(together.ShownBackground(position) == together.palette().color(QPalette::Base),
               earlier[position] == earlierBase);
    }
  }

  QCOMPARE(ShownBackgrounds(together), ShownBackgrounds(oneByOne));
  for (int position = 0; position <= 18; ++position) {
    QCOMPARE(together.Background(position), oneByOne.Background(position));
  }
  QCOMPARE(together.palette().color(QPalette::Base), oneByOne.palette().color(QPalette::Base));
}

void TextPaneTest::colourChangeNestsAndSkipsWhatStays() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  FillMixed(pane);
  const std::vector<std::int64_t> hits{0, 9};
  pane.SetBackground(hits, 1, kRed);
  QCoreApplication::processEvents();
  const QList<QColor> coloured = ShownBackgrounds(pane);

  // Reset and the same colours again: nothing is painted anew.
  {
    const PaintCounter paints(pane.viewport());
    {
      const TextPane::ColourChange change(&pane);
      pane.SetTextBackground(Qt::white);
      QCOMPARE(pane.Background(0), QColor(Qt::white));
      pane.SetBackground(hits, 1, kRed);
    }
    QCoreApplication::processEvents();
    QCOMPARE(ShownBackgrounds(pane), coloured);
    QCOMPARE(paints.Count, 0);
  }

  // An inner change's end is not the end; Background tells what the end will show.
  pane.BeginColourChange();
  {
    const TextPane::ColourChange inner(&pane);
    pane.SetBackground(14, 1, kGreen);
  }
  QCOMPARE(pane.Background(14), kGreen);
  QCOMPARE(pane.ShownBackground(13), QColor(Qt::white));
  pane.EndColourChange();
  QCOMPARE(pane.ShownBackground(13), kGreen);
  pane.EndColourChange();  // an extra end changes nothing
  QCOMPARE(pane.ShownBackground(13), kGreen);

  // New text inside a change starts without the colours asked for before it.
  {
    const TextPane::ColourChange change(&pane);
    pane.SetBackground(0, 1, kRed);
    pane.SetText("abc");
    pane.SetBackground(1, 1, kGreen);
  }
  QCOMPARE(ShownBackgrounds(pane),
           (QList<QColor>{QColor(Qt::white), kGreen, QColor(Qt::white), QColor(Qt::white)}));
  QCOMPARE(pane.Background(0), QColor(Qt::white));
}

// What the pane paints: a coloured blank, a plain one and a full block in the text colour, after
// the line was scrolled out of view and back.
void TextPaneTest::paintsColoursThroughScrolling() {
  TextPane pane;
  pane.SetFontSize(20);
  ShowSized(pane, 300, 200);
  pane.AppendLine("\xE2\x96\x88   ");  // full block (3 bytes), blanks at 3, 4 and 5
  for (int i = 0; i < 300; ++i) pane.AppendLine("more");
  const QColor hit(96, 204, 255);
  const QColor text(0, 0, 255);
  pane.SetDefaultTextColour(text);
  pane.SetBackground(4, 1, hit);
  pane.SetSelStart(pane.LinePosition(150));
  pane.SetVerticalScroll(200);
  QCoreApplication::processEvents();
  pane.SetVerticalScroll(0);
  QCoreApplication::processEvents();

  const QImage shown = pane.viewport()->grab().toImage();
  const int y = (LineTop(pane, 0) + LineBottom(pane, 0)) / 2;
  const auto centreOf = [&](int position) {
    return QPoint((pane.PositionX(position) + pane.PositionX(position + 1)) / 2, y);
  };
  QCOMPARE(shown.pixelColor(centreOf(4)), hit);
  QCOMPARE(shown.pixelColor(centreOf(5)), QColor(Qt::white));
  QCOMPARE(shown.pixelColor(QPoint((pane.PositionX(0) + pane.PositionX(3)) / 2, y)), text);
}

// The marked line is a band across the whole width behind the text, under range colours and
// the selection; it moves with its line as the view scrolls and goes with the text.
void TextPaneTest::marksALineAcrossTheWidth() {
  TextPane pane;
  pane.SetFontSize(20);
  ShowSized(pane, 300, 200);
  pane.AppendLine("a    b");  // blanks at 1..4
  for (int i = 1; i < 100; ++i) pane.AppendLine("line " + std::to_string(i));
  pane.FlushPending();
  const QColor base = pane.palette().color(QPalette::Active, QPalette::Base);
  const QColor highlight = pane.palette().color(QPalette::Active, QPalette::Highlight);
  const QColor hit(96, 204, 255);
  const QColor mark = pane.MarkColour();
  QVERIFY(mark != base && mark.lightness() > 200);
  QCOMPARE(pane.MarkedLine(), -1);

  const int right = pane.viewport()->width() - 1;
  const auto shownAt = [&](int line, int x) {
    const QImage shown = pane.viewport()->grab().toImage();
    return shown.pixelColor(x, (LineTop(pane, line) + LineBottom(pane, line)) / 2);
  };
  const auto centreOf = [&](int position) {
    return (pane.PositionX(position) + pane.PositionX(position + 1)) / 2;
  };

  pane.SetMarkedLine(2);
  QCOMPARE(pane.MarkedLine(), 2);
  QCOMPARE(shownAt(2, right), mark);
  QCOMPARE(shownAt(2, 0), mark);
  QCOMPARE(shownAt(1, right), base);
  QCOMPARE(shownAt(3, right), base);

  pane.SetMarkedLine(0);
  pane.SetBackground(1, 1, hit);
  pane.SetSelection(3, 1);
  QCOMPARE(shownAt(0, centreOf(1)), hit);
  QCOMPARE(shownAt(0, centreOf(2)), mark);
  QCOMPARE(shownAt(0, centreOf(3)), highlight);
  QCOMPARE(shownAt(0, right), mark);
  QCOMPARE(shownAt(2, right), base);

  pane.SetMarkedLine(5);
  pane.SetVerticalScroll(3);
  QCOMPARE(shownAt(5, right), mark);
  QCOMPARE(shownAt(4, right), base);
  const QColor quieter(240, 240, 240);
  pane.SetMarkColour(quieter);
  QCOMPARE(shownAt(5, right), quieter);
  pane.SetVerticalScroll(50);
  for (const int line : {50, 51}) QCOMPARE(shownAt(line, right), base);

  pane.SetMarkedLine(51);
  pane.ClearLines();
  QCOMPARE(pane.MarkedLine(), -1);
  for (int i = 0; i < 4; ++i) pane.AppendLine("again");
  pane.FlushPending();
  for (const int line : {0, 1, 2, 3}) QCOMPARE(shownAt(line, right), base);
  pane.SetMarkedLine(1);
  pane.SetText("x\r\ny");
  QCOMPARE(pane.MarkedLine(), -1);
  QCOMPARE(shownAt(1, right), base);
  pane.SetMarkedLine(-7);
  QCOMPARE(pane.MarkedLine(), -1);
}

// Lines "ab", "", "cd", "ef": breaks at 2, 4 and 8, line starts 0, 4, 6 and 10, end 12.
void TextPaneTest::paintsSelectedLineBreaks_data() {
  QTest::addColumn<int>("selStart");
  QTest::addColumn<int>("selLength");
  QTest::addColumn<QList<bool>>("breakShown");  // for each line: its break shows selected

  QTest::newRow("all") << 0 << 12 << QList<bool>{true, true, true, false};
  QTest::newRow("up to a line's end") << 0 << 2 << QList<bool>{false, false, false, false};
  QTest::newRow("ending inside a break") << 0 << 3 << QList<bool>{false, false, false, false};
  QTest::newRow("a break alone") << 2 << 2 << QList<bool>{true, false, false, false};
  QTest::newRow("from an empty line into the next")
      << 4 << 3 << QList<bool>{false, true, false, false};
  QTest::newRow("the last line has no break") << 10 << 2 << QList<bool>{false, false, false, false};
  QTest::newRow("nothing selected") << 2 << 0 << QList<bool>{false, false, false, false};
}

// A selected line break shows as a selected blank after its line's text, about a space wide.
void TextPaneTest::paintsSelectedLineBreaks() {
  QFETCH(int, selStart);
  QFETCH(int, selLength);
  QFETCH(QList<bool>, breakShown);

  TextPane pane;
  pane.SetFontSize(20);
  ShowSized(pane, 300, 200);
  pane.SetText("ab\r\n\r\ncd\r\nef");
  pane.SetSelection(selStart, selLength);
  const QImage shown = pane.viewport()->grab().toImage();
  const QColor base = pane.palette().color(QPalette::Active, QPalette::Base);
  const QColor highlight = pane.palette().color(QPalette::Active, QPalette::Highlight);
  const int space = QFontMetrics(pane.font()).horizontalAdvance(QLatin1Char(' '));
  QVERIFY(space > 4);
  for (int line = 0; line < 4; ++line) {
    const int end = pane.LinePosition(line) + static_cast<int>(pane.Line(line).size());
    const int y = (LineTop(pane, line) + LineBottom(pane, line)) / 2;
    const int x = pane.PositionX(end);
    QCOMPARE(shown.pixelColor(x + space / 2, y), breakShown[line] ? highlight : base);
    QCOMPARE(shown.pixelColor(x + 3 * space, y), base);
  }
}

void TextPaneTest::scrollsByLinesAndToPositions() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  for (int i = 0; i < 100; ++i) pane.AppendLine("line " + std::to_string(i));

  QCOMPARE(pane.FirstVisibleLine(), 0);
  pane.ScrollLineUp();
  QCOMPARE(pane.FirstVisibleLine(), 0);
  for (int i = 0; i < 3; ++i) pane.ScrollLineDown();
  QCOMPARE(pane.FirstVisibleLine(), 3);
  pane.ScrollLineUp();
  QCOMPARE(pane.FirstVisibleLine(), 2);

  pane.SetVerticalScroll(50);
  QCOMPARE(pane.FirstVisibleLine(), 50);
  QCOMPARE(pane.VerticalScroll().Position, 50);

  // The range spans all lines, a page of them in view; the farthest position shows the last.
  const TextPane::ScrollInfo vertical = pane.VerticalScroll();
  QCOMPARE(vertical.Min, 0);
  QCOMPARE(vertical.Max, 99);
  QVERIFY(vertical.Page > 0);
  pane.SetVerticalScroll(1000);
  QCOMPARE(pane.FirstVisibleLine(), vertical.Max - vertical.Page + 1);
  QVERIFY(LineBottom(pane, 99) < pane.viewport()->height());
  pane.SetVerticalScroll(-5);
  QCOMPARE(pane.FirstVisibleLine(), 0);
}

void TextPaneTest::horizontalScrollAndPixelPositions() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.AppendLine(std::string(300, 'x'));
  pane.AppendLine(
      "\xC3\xA4"
      "b");
  const std::int64_t lineStart = pane.LinePosition(1);

  const int x0 = pane.PositionX(0);
  const int x10 = pane.PositionX(10);
  const int width = pane.PositionX(1) - x0;
  QVERIFY(width > 0);
  QVERIFY(std::abs(x10 - x0 - 10 * width) <= 10);  // widths of a character are not whole pixels
  // The two bytes of "ä" are one character: "b" stands one character further.
  QCOMPARE(pane.PositionX(lineStart + 1), pane.PositionX(lineStart));
  QVERIFY(std::abs(pane.PositionX(lineStart + 2) - pane.PositionX(lineStart) - width) <= 1);

  const TextPane::ScrollInfo horizontal = pane.HorizontalScroll();
  QCOMPARE(horizontal.Min, 0);
  QCOMPARE(horizontal.Page, pane.viewport()->width());
  QVERIFY(horizontal.Max + 1 >= 300 * width);

  pane.SetHorizontalScroll(100);
  QCOMPARE(pane.HorizontalScroll().Position, 100);
  QCOMPARE(pane.PositionX(10), x10 - 100);
  pane.SetHorizontalScroll(1'000'000);
  QCOMPARE(pane.HorizontalScroll().Position, horizontal.Max - horizontal.Page + 1);
  QVERIFY(pane.PositionX(300) <= pane.viewport()->width());
}

void TextPaneTest::visibleLineCount_data() {
  QTest::addColumn<int>("lines");
  for (const int lines : {1, 4, 10}) QTest::addRow("%d and a half", lines) << lines;
}

// Half a line more than whole lines: the half line does not count.
void TextPaneTest::visibleLineCount() {
  QFETCH(int, lines);
  TextPane pane;
  ShowSized(pane, 300, 400);
  for (int i = 0; i < 50; ++i) pane.AppendLine("line");
  pane.FlushPending();
  const int lineHeight = LineTop(pane, 1) - LineTop(pane, 0);
  const int frame = pane.height() - pane.viewport()->height();
  pane.resize(300, frame + lines * lineHeight + lineHeight / 2);
  QCoreApplication::processEvents();

  QCOMPARE(pane.VisibleLineCount(), lines);
  QVERIFY(LineBottom(pane, lines - 1) < pane.viewport()->height());
  QVERIFY(LineBottom(pane, lines) >= pane.viewport()->height());
}

void TextPaneTest::fontSizeOfWholeText() {
  TextPane pane;
  ShowSized(pane, 300, 300);
  for (int i = 0; i < 50; ++i) pane.AppendLine("line");
  pane.SetBackground(0, 4, kRed);

  pane.SetFontSize(10);
  QCOMPARE(pane.FontSize(), 10);
  const int smallLine = LineTop(pane, 1) - LineTop(pane, 0);
  const std::int64_t smallCount = pane.VisibleLineCount();

  pane.SetFontSize(20);
  QCOMPARE(pane.FontSize(), 20);
  QVERIFY(LineTop(pane, 1) - LineTop(pane, 0) >= 2 * smallLine - 1);
  QVERIFY(pane.VisibleLineCount() < smallCount);
  QCOMPARE(pane.Background(0), kRed);
  // Every line, coloured or not, has the new size.
  const int largeLine = LineTop(pane, 1) - LineTop(pane, 0);
  pane.SetVerticalScroll(30);
  QCOMPARE(LineTop(pane, 31) - LineTop(pane, 30), largeLine);
}

void TextPaneTest::keysMoveAndSelect_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<QList<int>>("keys");  // key | modifiers
  QTest::addColumn<int>("selStart");
  QTest::addColumn<int>("selLength");

  const int shift = Qt::ShiftModifier;
  const int control = Qt::ControlModifier;
  // Lines of 10 bytes plus CR LF: line n starts at 12 n.
  QTest::newRow("Ctrl+End") << 13 << QList<int>{Qt::Key_End | control} << 12 * 99 + 10 << 0;
  QTest::newRow("Ctrl+Home") << 500 << QList<int>{Qt::Key_Home | control} << 0 << 0;
  QTest::newRow("Shift+Ctrl+End") << 12 * 98 << QList<int>{Qt::Key_End | control | shift} << 12 * 98
                                  << 22;
  QTest::newRow("End, Shift+Home")
      << 12 * 3 + 4 << QList<int>{Qt::Key_End, Qt::Key_Home | shift} << 12 * 3 << 10;
  QTest::newRow("Right over a line break") << 12 + 10 << QList<int>{Qt::Key_Right} << 24 << 0;
  QTest::newRow("Left over a line break") << 24 << QList<int>{Qt::Key_Left} << 22 << 0;
  QTest::newRow("Shift+Down keeps the column")
      << 12 * 5 + 3 << QList<int>{Qt::Key_Down | shift, Qt::Key_Down | shift} << 12 * 5 + 3 << 24;
  QTest::newRow("Left collapses to the start")
      << 12 * 5 + 3 << QList<int>{Qt::Key_Right | shift, Qt::Key_Right | shift, Qt::Key_Left}
      << 12 * 5 + 3 << 0;
  QTest::newRow("Up on the first line stays") << 4 << QList<int>{Qt::Key_Up} << 4 << 0;
  QTest::newRow("Shift+Up on the first line selects to the start")
      << 4 << QList<int>{Qt::Key_Up | shift} << 0 << 4;
  QTest::newRow("Page Down moves a page of lines")
      << 12 * 2 + 1 << QList<int>{Qt::Key_PageDown} << -1 << 0;
}

void TextPaneTest::keysMoveAndSelect() {
  QFETCH(int, start);
  QFETCH(QList<int>, keys);
  QFETCH(int, selStart);
  QFETCH(int, selLength);

  TextPane pane;
  pane.SetFontSize(13);
  ShowSized(pane, 300, 200);
  pane.setFocus();
  for (int i = 0; i < 100; ++i) pane.AppendLine("line " + std::to_string(10000 + i));
  pane.SetSelStart(start);
  for (const int key : keys) {
    QTest::keyClick(&pane, Qt::Key(key & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
  }
  if (selStart < 0) selStart = 12 * (2 + pane.VisibleLineCount()) + 1;
  QCOMPARE(pane.SelStart(), selStart);
  QCOMPARE(pane.SelLength(), selLength);
  // The caret is always brought into view.
  QVERIFY(pane.cursorRect().top() >= 0);
  QVERIFY(pane.cursorRect().bottom() < pane.viewport()->height());
}

// Lines: "ab  grüße.x" (ü and ß as UTF-8), "  end", an empty line, "z".
// Bytes: a0 b1 blanks 2,3 g4 r5 ü6-7 ß8-9 e10 .11 x12 | CR LF 13 | blanks 15,16 e17 n18 d19 |
// CR LF 20 | (empty) 22 | CR LF 22 | z24 | end 25
void TextPaneTest::controlArrowsMoveByWords_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");           // key | modifiers, pressed once for every stop
  QTest::addColumn<QList<int>>("stops");  // the caret after each press

  const int control = Qt::ControlModifier;
  const int shift = Qt::ShiftModifier;
  const QList<int> forward{4, 11, 12, 13, 15, 17, 20, 22, 24, 25, 25};
  const QList<int> backward{24, 22, 20, 17, 15, 13, 12, 11, 4, 0, 0};
  QTest::newRow("Ctrl+Right: word and blanks, punctuation, line breaks")
      << 0 << (Qt::Key_Right | control) << forward;
  QTest::newRow("Ctrl+Left: word starts, line breaks")
      << 25 << (Qt::Key_Left | control) << backward;
  QTest::newRow("Shift+Ctrl+Right extends") << 0 << (Qt::Key_Right | control | shift) << forward;
  QTest::newRow("Shift+Ctrl+Left extends") << 25 << (Qt::Key_Left | control | shift) << backward;
  QTest::newRow("Ctrl+Right from inside a multibyte letter")
      << 7 << (Qt::Key_Right | control) << QList<int>{11, 12};
  QTest::newRow("Ctrl+Left from inside a word")
      << 10 << (Qt::Key_Left | control) << QList<int>{4, 0};
  QTest::newRow("Ctrl+Right from blanks") << 2 << (Qt::Key_Right | control) << QList<int>{4};
  QTest::newRow("Ctrl+Left from inside blanks at a line's start")
      << 16 << (Qt::Key_Left | control) << QList<int>{15, 13};
}

void TextPaneTest::controlArrowsMoveByWords() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(QList<int>, stops);

  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.setFocus();
  pane.SetText(
      "ab  gr\xC3\xBC\xC3\x9F"
      "e.x\r\n  end\r\n\r\nz");
  pane.SetSelStart(start);
  const auto modifiers = Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask);
  const bool extend = modifiers & Qt::ShiftModifier;
  const int anchor = start;  // with Shift, the end that stays
  for (const int stop : stops) {
    QTest::keyClick(&pane, Qt::Key(key & ~Qt::KeyboardModifierMask), modifiers);
    if (extend) {
      QCOMPARE(pane.SelStart(), std::min(anchor, stop));
      QCOMPARE(pane.SelLength(), std::abs(stop - anchor));
    } else {
      QCOMPARE(pane.SelStart(), stop);
      QCOMPARE(pane.SelLength(), 0);
    }
  }
}

void TextPaneTest::mouseSelects() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.AppendLine("first line");
  pane.AppendLine("second line");

  Drag(pane, 2, 15);
  QCOMPARE(pane.SelStart(), 2);
  QCOMPARE(pane.SelLength(), 13);
  // Shift and a click move the selection's caret end; the other end stays.
  Send(pane, QEvent::MouseButtonPress, pane.cursorRect(20).center() + QPoint(1, 0), Qt::LeftButton,
       Qt::ShiftModifier);
  Send(pane, QEvent::MouseButtonRelease, pane.cursorRect(20).center(), Qt::NoButton);
  QCOMPARE(pane.SelStart(), 2);
  QCOMPARE(pane.SelLength(), 18);
  // A click below the last line goes to that line; a plain click collapses.
  QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, QPoint(pane.PositionX(16) + 1, 190));
  QCOMPARE(pane.SelStart(), 16);
  QCOMPARE(pane.SelLength(), 0);
}

void TextPaneTest::doubleClickSelectsWordWithTrailingBlanks_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<int>("clicked");
  QTest::addColumn<int>("selStart");
  QTest::addColumn<int>("selLength");

  QTest::newRow("word and its blanks") << QByteArray("ab word  cd") << 4 << 3 << 6;
  QTest::newRow("first letter") << QByteArray("ab word  cd") << 3 << 3 << 6;
  QTest::newRow("last word, no blanks") << QByteArray("ab word  cd") << 10 << 9 << 2;
  QTest::newRow("umlauts are letters") << QByteArray(
                                              "x gr\xC3\xBC\xC3\x9F"
                                              "e y")
                                       << 3 << 2 << 8;
  QTest::newRow("Windows-1252 letters") << QByteArray(
                                               "x gr\xFC\xDF"
                                               "e\ty")
                                        << 4 << 2 << 6;
  QTest::newRow("digits and underscore") << QByteArray("a_1 b") << 1 << 0 << 4;
  QTest::newRow("letters past 16 bits") << QByteArray("x \xF0\xA0\x80\x80y z") << 2 << 2 << 6;
  QTest::newRow("blanks alone") << QByteArray("ab   cd") << 3 << 2 << 3;
  QTest::newRow("punctuation alone") << QByteArray("ab.,cd") << 2 << 2 << 1;
}

void TextPaneTest::doubleClickSelectsWordWithTrailingBlanks() {
  QFETCH(QByteArray, line);
  QFETCH(int, clicked);
  QFETCH(int, selStart);
  QFETCH(int, selLength);

  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.AppendLine("above");
  pane.AppendLine(Bytes(line));
  QList<qint64> selectedAtMouseDown;
  connect(&pane, &TextPane::MouseDown, &pane, [&](bool doubleClick) {
    if (doubleClick) selectedAtMouseDown = {pane.SelStart(), pane.SelLength()};
  });
  const std::int64_t lineStart = pane.LinePosition(1);
  // The middle of the clicked character.
  const QPoint at((pane.PositionX(lineStart + clicked) +
                   pane.PositionX(lineStart + clicked + (clicked + 1 < line.size() ? 1 : 0))) /
                          2 +
                      1,
                  pane.cursorRect(lineStart).center().y());
  QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(pane.SelStart(), lineStart + selStart);
  QCOMPARE(pane.SelLength(), selLength);
  QCOMPARE(selectedAtMouseDown, (QList<qint64>{lineStart + selStart, selLength}));
}

// In a line of about 1 MB: a word of 10 KB of "x" and UTF-8 "ä", with its blanks; the line is
// made of fill before the word and after its blanks.
void TextPaneTest::doubleClickSelectsALongWordWhole_data() {
  QTest::addColumn<int>("before");  // bytes of fill before the word
  QTest::addColumn<int>("after");   // bytes of fill after the blanks
  QTest::addColumn<QByteArray>("fill");
  QTest::addColumn<int>("blanks");
  QTest::addColumn<double>("clicked");  // where in the word, as a share of its length

  QTest::newRow("in the middle of the line") << 500'000 << 500'000 << QByteArray(".") << 2 << 0.5;
  QTest::newRow("near the word's start") << 500'000 << 500'000 << QByteArray(".") << 1 << 0.01;
  QTest::newRow("near the word's end") << 500'000 << 500'000 << QByteArray(".") << 3 << 0.99;
  QTest::newRow("at the line's start") << 0 << 1'000'000 << QByteArray(",") << 1 << 0.7;
  QTest::newRow("at the line's end") << 1'000'000 << 0 << QByteArray(",") << 0 << 0.3;
  QTest::newRow("among punctuation in UTF-8")
      << 500'000 << 500'000 << QByteArray("\xE2\x80\x94") << 2 << 0.5;
}

void TextPaneTest::doubleClickSelectsALongWordWhole() {
  QFETCH(int, before);
  QFETCH(int, after);
  QFETCH(QByteArray, fill);
  QFETCH(int, blanks);
  QFETCH(double, clicked);

  std::string word;
  while (word.size() < 10'240) word += "x\xC3\xA4";
  const auto filled = [&](int bytes) {
    std::string text;
    while (static_cast<int>(text.size()) < bytes) text += Bytes(fill);
    return text;
  };
  const std::string head = filled(before);
  TextPane pane;
  pane.setFont(QFont("DejaVu Sans Mono"));
  pane.SetFontSize(13);
  ShowSized(pane, 300, 200);
  pane.SetText("above\r\n" + head + word + std::string(blanks, ' ') + filled(after));
  const int wordStart = 7 + static_cast<int>(head.size());
  // A letter's first byte: each "xä" is three bytes.
  const int at = wordStart + static_cast<int>(word.size() * clicked) / 3 * 3;
  pane.SetSelStart(at);
  QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {},
                     pane.cursorRect().center() + QPoint(2, 0));
  QCOMPARE(pane.SelStart(), wordStart);
  QCOMPARE(pane.SelLength(), static_cast<int>(word.size()) + blanks);
}

void TextPaneTest::copiesByKeyAndMenu() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.setFocus();
  pane.AppendLine("ab\xE4\xC3\xA4");
  pane.AppendLine("cd");

  pane.SetSelection(1, 7);
  QApplication::clipboard()->clear();
  QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bää\nc"));
  QCOMPARE(pane.SelLength(), 7);  // copying leaves the selection

  std::unique_ptr<QMenu> menu(pane.createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts.append(action->text().remove('&'));
  }
  QCOMPARE(texts, (QStringList{"Kopieren", "Alles auswählen"}));
  menu->actions().last()->trigger();
  QCOMPARE(pane.SelStart(), 0);
  QCOMPARE(pane.SelLength(), static_cast<int>(pane.Text().size()));
  QApplication::clipboard()->clear();
  menu->actions().first()->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abää\ncd"));

  // Nothing selected: nothing to copy.
  pane.SetSelStart(2);
  std::unique_ptr<QMenu> empty(pane.createStandardContextMenu());
  QVERIFY(!empty->actions().first()->isEnabled());
}

// A window that shows a menu of its own on the pane is asked to, at the place of the click.
void TextPaneTest::contextMenuCanBeTheWindows() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.AppendLine("text");
  pane.setContextMenuPolicy(Qt::CustomContextMenu);
  QSignalSpy asked(&pane, &QWidget::customContextMenuRequested);
  const QPoint at(20, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane.viewport()->mapToGlobal(at));
  QApplication::sendEvent(pane.viewport(), &event);
  QCOMPARE(asked.count(), 1);
  QCOMPARE(asked.first().first().toPoint(), at);
}

// Ten million lines: Ctrl+End shows the last one, and painting costs no memory for the lines out
// of view.
void TextPaneTest::paintsOnlyTheLinesInView() {
  constexpr int kLines = 10'000'000;
  TextPane pane;
  ShowSized(pane, 300, 200);
  pane.setFocus();
  std::string text;
  text.reserve(kLines * 9);
  for (int i = 0; i < kLines; ++i) {
    if (i > 0) text += "\r\n";
    text += std::to_string(i % 10'000'000 + 10'000'000).substr(1);
  }
  pane.SetText(text);
  text.clear();
  text.shrink_to_fit();
  QCoreApplication::processEvents();
  const std::int64_t before = ResidentKb();

  QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
  pane.viewport()->repaint();
  QCOMPARE(pane.CaretLine(), kLines - 1);
  QCOMPARE(pane.FirstVisibleLine(), kLines - pane.VisibleLineCount());
  QVERIFY(pane.cursorRect().bottom() < pane.viewport()->height());
  QCOMPARE(pane.Line(kLines - 1), std::string("9999999"));
  // The last line is drawn: dark pixels in its place.
  const QImage shown = pane.viewport()->grab().toImage();
  const QRect last = pane.cursorRect(pane.LinePosition(kLines - 1));
  bool inked = false;
  for (int x = last.left(); x < pane.PositionX(pane.LinePosition(kLines - 1) + 7); ++x) {
    for (int y = last.top(); y <= last.bottom(); ++y) inked |= shown.pixelColor(x, y).value() < 128;
  }
  QVERIFY(inked);
  for (int i = 0; i < 20; ++i) QTest::keyClick(&pane, Qt::Key_PageUp);
  pane.viewport()->repaint();
  QVERIFY(ResidentKb() - before < 20'000);
}

// A line of 2 MB: a hit near its end is brought into view and drawn there.
void TextPaneTest::scrollsAlongAVeryLongLine() {
  TextPane pane;
  pane.setFont(QFont("DejaVu Sans Mono"));
  pane.SetFontSize(13);
  ShowSized(pane, 300, 200);
  std::string line(2'000'000, '.');
  line.replace(1'999'000, 4, "HHHH");
  pane.SetText("short\r\n" + line);
  const int hit = 7 + 1'999'000;
  pane.SetSelection(hit, 4);
  const TextPane::ScrollInfo horizontal = pane.HorizontalScroll();
  QVERIFY(horizontal.Position > 1'000'000);
  QVERIFY(horizontal.Max > horizontal.Position);
  const int left = pane.PositionX(hit);
  const int right = pane.PositionX(hit + 4);
  QVERIFY(left >= 0 && right <= pane.viewport()->width() && right > left);
  const QImage shown = pane.viewport()->grab().toImage();
  const int y = pane.cursorRect().bottom() - 1;  // below the letters
  QCOMPARE(shown.pixelColor((left + right) / 2, y),
           pane.palette().color(QPalette::Active, QPalette::Highlight));
  // Scrolled to the far end, the line's end is in view.
  pane.SetHorizontalScroll(horizontal.Max);
  QVERIFY(pane.PositionX(static_cast<int>(pane.Text().size())) <= pane.viewport()->width());
  QVERIFY(pane.PositionX(static_cast<int>(pane.Text().size())) > 0);
}

// What a screen reader reads: ranges of the text by the characters shown (UTF-16 units; "ä" in
// UTF-8 is one, the emoji two, a line break two), the caret and the selection, characters and
// lines around an offset. The text's bytes: ab CR LF C3 A4 x CR LF E4 y CR LF F0 9F 98 80 z.
void TextPaneTest::readableFromOutside() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  FillMixed(pane);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
  QVERIFY(accessible);
  QAccessibleTextInterface* text = accessible->textInterface();
  QVERIFY(text);
  QVERIFY(accessible->state().readOnly);

  const QString whole =
      QStringLiteral("ab\r\näx\r\nä") + "y\r\n" + QString::fromUcs4(U"\U0001F600", 1) + "z";
  QCOMPARE(text->characterCount(), whole.size());
  QCOMPARE(text->text(0, 15), whole);
  // A range from or to the middle of a line break or of the emoji's pair takes all of it.
  const auto inside = [](int offset) {
    return offset == 3 || offset == 7 || offset == 11 || offset == 13;
  };
  for (int from = 0; from <= whole.size(); ++from) {
    for (int to = from; to <= whole.size(); ++to) {
      const int begin = inside(from) ? from - 1 : from;
      const int end = from == to ? begin : inside(to) ? to + 1 : to;
      QCOMPARE(text->text(from, to), whole.mid(begin, end - begin));
    }
  }
  QCOMPARE(accessible->text(QAccessible::Value), whole);

  pane.SetSelection(4, 3);  // the bytes of "äx"
  QCOMPARE(text->selectionCount(), 1);
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  QCOMPARE(start, 4);
  QCOMPARE(end, 6);
  QCOMPARE(text->cursorPosition(), 6);
  text->setSelection(0, 14, 8);  // from the second "ä" to the "z"
  QCOMPARE(pane.SelStart(), 9);
  QCOMPARE(pane.SelLength(), 8);
  text->setCursorPosition(9);
  QCOMPARE(text->selectionCount(), 0);
  QCOMPARE(pane.SelStart(), 10);

  QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end),
           QStringLiteral("äx\r\n"));
  QCOMPARE(start, 4);
  QCOMPARE(end, 8);
  QCOMPARE(text->textAtOffset(13, QAccessible::CharBoundary, &start, &end),
           QString::fromUcs4(U"\U0001F600", 1));
  QCOMPARE(start, 12);
  QCOMPARE(end, 14);
  QCOMPARE(text->textAtOffset(14, QAccessible::CharBoundary, &start, &end), QStringLiteral("z"));
  QCOMPARE(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end),
           QStringLiteral("äx\r\n"));
  QCOMPARE(text->textBeforeOffset(8, QAccessible::LineBoundary, &start, &end),
           QStringLiteral("äx\r\n"));
  QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("ab"));

  // The place of a character on screen and back, also after characters of several bytes.
  for (const int offset : {1, 9, 14}) {
    const QRect shown = text->characterRect(offset);
    QCOMPARE(text->offsetAtPoint(shown.center()), offset);
  }
}

// A reader asking for the whole of a huge text gets its first part, bounded, never the whole
// built as one string; ranges deep in it are served as they stand, with the offsets of the text
// shown. The text: 40,000 numbered lines of 80 characters, CR LF ending each but the last.
void TextPaneTest::hugeTextIsReadInBoundedPieces() {
  TextPane pane;
  ShowSized(pane, 300, 200);
  std::string bytes;
  for (int line = 0; line < 40'000; ++line) {
    if (line > 0) bytes += "\r\n";
    bytes += QString("line %1 ").arg(line, 6, 10, QChar('0')).toStdString();
    bytes += std::string(80 - 12, static_cast<char>('a' + line % 26));
  }
  pane.SetText(bytes);
  const QString whole = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
  QVERIFY(accessible);
  QAccessibleTextInterface* text = accessible->textInterface();
  QVERIFY(text);
  QCOMPARE(text->characterCount(), whole.size());

  constexpr int kMostServed = 1 << 20;
  const QString all = text->text(0, text->characterCount());
  QVERIFY(!all.isEmpty() && all.size() <= kMostServed + 1);
  QCOMPARE(all, whole.left(all.size()));
  const QString value = accessible->text(QAccessible::Value);
  QVERIFY(!value.isEmpty() && value.size() <= kMostServed + 1);
  QCOMPARE(value, whole.left(value.size()));

  // Served in pieces, the whole text comes back.
  QString pieces;
  for (int from = 0; from < whole.size(); from = static_cast<int>(pieces.size())) {
    pieces += text->text(from, whole.size());
  }
  QCOMPARE(pieces, whole);

  const int deep = 3'000'000;
  QCOMPARE(text->text(deep, deep + 25), whole.mid(deep, 25));
  int start = -1;
  int end = -1;
  const QString line = text->textAtOffset(deep, QAccessible::LineBoundary, &start, &end);
  QCOMPARE(line, whole.mid(start, end - start));
  QCOMPARE(start, whole.lastIndexOf("\r\n", deep) + 2);
  QCOMPARE(end, whole.indexOf("\r\n", deep) + 2);
  // A stretch longer than is served gives its first part, and the offsets of what it gives.
  const QString first = text->textAtOffset(deep, QAccessible::NoBoundary, &start, &end);
  QCOMPARE(start, 0);
  QCOMPARE(end, first.size());
  QCOMPARE(first, whole.left(first.size()));
  QVERIFY(first.size() <= kMostServed + 1);
}

QTEST_MAIN(TextPaneTest)
#include "text_pane_test.moc"
