#include "widgets/pane_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/text/byte_lanes.h"
#include "engine/text/utf8_sequences.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Long lines keep a byte/column pair every this many bytes, so that mapping a position decodes
// a short stretch instead of the whole line.
constexpr std::int64_t kCheckpointStride = 4096;
// Long lines whose checkpoints are kept: more than a screen holds.
constexpr std::size_t kCheckpointLines = 128;

// Windows-1252 characters of the bytes 0x80..0x9F; the five unassigned bytes keep their value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

// Where the line from `from` ends (at the next CR or LF, or the end of the bytes) and whether
// its bytes are all ASCII. Every byte of a loaded text passes here once, so the bytes are looked
// at sixty-four at a time: the breaks and the high bytes of such a window as one bit each, and a
// line is the stretch between two break bits.
struct LineScan {
  std::size_t End;
  bool Ascii;
};

class LineScanner {
 public:
  explicit LineScanner(std::string_view bytes) : bytes_(bytes) {}

  // `from` never goes back from one call to the next.
  LineScan Next(std::size_t from) {
    bool high = false;
    for (;;) {
      if (from >= base_ + kWindow || !loaded_) Load(from & ~(kWindow - 1));
      const std::uint64_t fromOn = ~std::uint64_t{0} << (from - base_);
      const std::uint64_t breaks = breaks_ & fromOn;
      const std::uint64_t highs = highs_ & fromOn;
      if (breaks != 0) {
        const int end = std::countr_zero(breaks);
        high = high || (highs & ((std::uint64_t{1} << end) - 1)) != 0;
        return {base_ + static_cast<std::size_t>(end), !high};
      }
      high = high || highs != 0;
      if (bytes_.size() - base_ <= kWindow) return {bytes_.size(), !high};
      from = base_ + kWindow;
    }
  }

 private:
  static constexpr std::size_t kWindow = 64;

  void Load(std::size_t base) {
    base_ = base;
    loaded_ = true;
    breaks_ = 0;
    highs_ = 0;
    const char* const data = bytes_.data() + base;
    if (bytes_.size() - base >= kWindow) {
      for (std::size_t block = 0; block < kWindow; block += kLaneCount) {
        const Lanes lanes = LoadLanes(data + block);
        breaks_ |= std::uint64_t{FlagBits((lanes == '\r') | (lanes == '\n'))} << block;
        highs_ |= std::uint64_t{FlagBits(lanes >= 0x80)} << block;
      }
      return;
    }
    for (std::size_t i = 0; i < bytes_.size() - base; ++i) {
      const auto byte = static_cast<unsigned char>(data[i]);
      breaks_ |= std::uint64_t{byte == '\r' || byte == '\n'} << i;
      highs_ |= std::uint64_t{byte >= 0x80} << i;
    }
  }

  std::string_view bytes_;
  std::size_t base_ = 0;
  bool loaded_ = false;
  std::uint64_t breaks_ = 0;
  std::uint64_t highs_ = 0;
};

}  // namespace

PaneGlyph PaneGlyphAt(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return {1, lead};
  const PaneGlyph single{1, Windows1252(lead)};
  char32_t code = 0;
  const std::size_t length = Utf8SequenceAt(bytes, at, code);
  if (length == 0) return single;
  // These would end the line on screen; their bytes show instead.
  if (code == 0x2028 || code == 0x2029 || code == 0xFDD0 || code == 0xFDD1) return single;
  return {static_cast<int>(length), code};
}

// --- Lines ---------------------------------------------------------------------------------

PaneText::Added PaneText::AddLines(std::string_view bytes, std::int64_t limit) {
  Added added;
  // Lines whose breaks are CR LF already read as the text holds them: such a run of the input
  // is appended in one piece, and only the breaks of other kinds are written one by one.
  std::size_t runBegin = 0;
  std::size_t runEnd = 0;
  bool crLfBefore = false;  // the input's break before the line is the text's CR LF
  std::int64_t size = Size();
  std::size_t begin = 0;
  LineScanner scanner(bytes);
  for (;;) {
    const LineScan scan = scanner.Next(begin);
    const std::size_t brk = scan.End;
    const std::string_view line = bytes.substr(begin, brk - begin);
    const bool separated = !lineStarts_.Empty();
    const std::int64_t grown = size + (separated ? 2 : 0) + static_cast<std::int64_t>(line.size());
    if (grown > limit) break;
    if (separated && !crLfBefore) {
      text_.append(bytes.substr(runBegin, runEnd - runBegin));
      text_.append("\r\n");
      runBegin = begin;
    }
    runEnd = brk;
    lineStarts_.Add(grown - static_cast<std::int64_t>(line.size()));
    asciiLines_.push_back(scan.Ascii);
    if (static_cast<std::int64_t>(line.size()) > longestLength_) {
      longestLength_ = static_cast<std::int64_t>(line.size());
      longestLine_ = LineCount() - 1;
    }
    size = grown;
    added.Any = true;
    if (brk == bytes.size()) {
      added.All = true;
      break;
    }
    crLfBefore = bytes[brk] == '\r' && brk + 1 < bytes.size() && bytes[brk + 1] == '\n';
    begin = brk + (crLfBefore ? 2 : 1);
  }
  text_.append(bytes.substr(runBegin, runEnd - runBegin));
  return added;
}

void PaneText::Clear() {
  // The memory goes too: a pane that held a large file should not keep its size when emptied.
  std::string().swap(text_);
  lineStarts_.Clear();
  std::vector<bool>().swap(asciiLines_);
  longestLine_ = 0;
  longestLength_ = 0;
  checkpoints_.clear();
  shrinkGroups_.clear();
}

void PaneText::Reserve(std::int64_t bytes) {
  if (bytes <= static_cast<std::int64_t>(text_.capacity())) return;
  text_.reserve(static_cast<std::size_t>(bytes));
#ifdef __linux__
  // A large text fills its memory page by page as it arrives; in pages of 2 MB that is a fault
  // for every 2 MB instead of every 4 KB, a good part of a large load's time.
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (bytes >= static_cast<std::int64_t>(16 * kHugePage)) {
    const auto begin = reinterpret_cast<std::uintptr_t>(text_.data());
    const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (begin + static_cast<std::uintptr_t>(bytes)) & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  }
#endif
}

std::int64_t PaneText::LineEnd(std::int64_t line) const {
  const std::size_t next = static_cast<std::size_t>(line) + 1;
  return next < lineStarts_.Size() ? lineStarts_[next] - 2 : Size();
}

std::string_view PaneText::LineBytes(std::int64_t line) const {
  const std::int64_t start = LineStart(line);
  return std::string_view(text_).substr(static_cast<std::size_t>(start),
                                        static_cast<std::size_t>(LineEnd(line) - start));
}

std::int64_t PaneText::LineOf(std::int64_t position) const {
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(lineStarts_.CountUpTo(position)) - 1);
}

// --- Columns -------------------------------------------------------------------------------

const std::vector<PaneText::Checkpoint>& PaneText::CheckpointsOf(std::int64_t line) const {
  const auto known = std::find_if(checkpoints_.begin(), checkpoints_.end(),
                                  [&](const LineCheckpoints& kept) { return kept.line == line; });
  if (known != checkpoints_.end()) {
    std::rotate(checkpoints_.begin(), known, known + 1);
    return checkpoints_.front().points;
  }
  std::vector<Checkpoint> points(1, Checkpoint{0, 0});
  const std::string_view bytes = LineBytes(line);
  std::int64_t column = 0;
  std::size_t next = kCheckpointStride;
  for (std::size_t i = 0; i < bytes.size();) {
    if (i >= next) {
      points.push_back({static_cast<std::int64_t>(i), column});
      next = i + kCheckpointStride;
    }
    const PaneGlyph glyph = PaneGlyphAt(bytes, i);
    i += static_cast<std::size_t>(glyph.Bytes);
    column += glyph.Units();
  }
  if (checkpoints_.size() == kCheckpointLines) checkpoints_.pop_back();
  checkpoints_.insert(checkpoints_.begin(), LineCheckpoints{line, std::move(points)});
  return checkpoints_.front().points;
}

PaneText::Checkpoint PaneText::FromByte(std::int64_t line, std::int64_t byte) const {
  if (LineEnd(line) - LineStart(line) <= kCheckpointStride) return {0, 0};
  const std::vector<Checkpoint>& points = CheckpointsOf(line);
  return *(
      std::upper_bound(points.begin(), points.end(), byte,
                       [](std::int64_t value, const Checkpoint& p) { return value < p.byte; }) -
      1);
}

PaneText::Checkpoint PaneText::FromColumn(std::int64_t line, std::int64_t column) const {
  if (LineEnd(line) - LineStart(line) <= kCheckpointStride) return {0, 0};
  const std::vector<Checkpoint>& points = CheckpointsOf(line);
  return *(
      std::upper_bound(points.begin(), points.end(), column,
                       [](std::int64_t value, const Checkpoint& p) { return value < p.column; }) -
      1);
}

std::int64_t PaneText::ColumnOf(std::int64_t line, std::int64_t byte, bool roundUp) const {
  byte = std::clamp<std::int64_t>(byte, 0, LineEnd(line) - LineStart(line));
  if (AsciiLine(line)) return byte;
  const std::string_view bytes = LineBytes(line);
  const Checkpoint from = FromByte(line, byte);
  std::int64_t column = from.column;
  for (std::int64_t i = from.byte; i < byte;) {
    const PaneGlyph glyph = PaneGlyphAt(bytes, static_cast<std::size_t>(i));
    if (i + glyph.Bytes > byte) return roundUp ? column + glyph.Units() : column;
    i += glyph.Bytes;
    column += glyph.Units();
  }
  return column;
}

std::int64_t PaneText::ByteOfColumn(std::int64_t line, std::int64_t column) const {
  const std::string_view bytes = LineBytes(line);
  const auto size = static_cast<std::int64_t>(bytes.size());
  if (AsciiLine(line)) return std::clamp<std::int64_t>(column, 0, size);
  const Checkpoint from = FromColumn(line, column);
  std::int64_t i = from.byte;
  for (std::int64_t seen = from.column; i < size && seen < column;) {
    const PaneGlyph glyph = PaneGlyphAt(bytes, static_cast<std::size_t>(i));
    if (seen + glyph.Units() > column) break;  // inside a surrogate pair: its character's start
    i += glyph.Bytes;
    seen += glyph.Units();
  }
  return i;
}

std::int64_t PaneText::ColumnCount(std::int64_t line) const {
  return ColumnOf(line, LineEnd(line) - LineStart(line), false);
}

// --- Accessibility offsets -------------------------------------------------------------------

namespace {

constexpr std::int64_t kShrinkGroupLines = 1024;

}  // namespace

std::int64_t PaneText::Shrink(std::int64_t line) const {
  if (AsciiLine(line)) return 0;
  return LineEnd(line) - LineStart(line) - ColumnCount(line);
}

const std::vector<std::int64_t>& PaneText::ShrinkGroups(std::int64_t groups) const {
  if (shrinkGroups_.empty()) shrinkGroups_.push_back(0);
  while (static_cast<std::int64_t>(shrinkGroups_.size()) < groups) {
    const std::int64_t first =
        (static_cast<std::int64_t>(shrinkGroups_.size()) - 1) * kShrinkGroupLines;
    std::int64_t shrink = shrinkGroups_.back();
    for (std::int64_t line = first; line < first + kShrinkGroupLines; ++line) {
      shrink += Shrink(line);
    }
    shrinkGroups_.push_back(shrink);
  }
  return shrinkGroups_;
}

std::int64_t PaneText::ShrinkBefore(std::int64_t line) const {
  const std::int64_t group = line / kShrinkGroupLines;
  std::int64_t shrink = ShrinkGroups(group + 1)[static_cast<std::size_t>(group)];
  for (std::int64_t before = group * kShrinkGroupLines; before < line; ++before) {
    shrink += Shrink(before);
  }
  return shrink;
}

std::int64_t PaneText::UnitsBefore(std::int64_t position) const {
  position = std::clamp<std::int64_t>(position, 0, Size());
  if (lineStarts_.Empty()) return 0;
  const std::int64_t line = LineOf(position);
  const std::int64_t start = LineStart(line);
  const std::int64_t inLine = std::min(position, LineEnd(line));
  return start - ShrinkBefore(line) + ColumnOf(line, inLine - start, false) + (position - inLine);
}

std::int64_t PaneText::PositionOfUnits(std::int64_t units) const {
  if (units <= 0 || lineStarts_.Empty()) return 0;
  // The last group of lines that starts at or before the offset, then its line.
  const auto unitsAtLine = [&](std::int64_t line, std::int64_t shrink) {
    return LineStart(line) - shrink;
  };
  const std::int64_t groupCount = (LineCount() + kShrinkGroupLines - 1) / kShrinkGroupLines;
  std::int64_t group = 0;
  while (group + 1 < groupCount &&
         unitsAtLine((group + 1) * kShrinkGroupLines,
                     ShrinkGroups(group + 2)[static_cast<std::size_t>(group + 1)]) <= units) {
    ++group;
  }
  std::int64_t line = group * kShrinkGroupLines;
  std::int64_t shrink = ShrinkGroups(group + 1)[static_cast<std::size_t>(group)];
  while (line + 1 < LineCount()) {
    const std::int64_t next = shrink + Shrink(line);
    if (unitsAtLine(line + 1, next) > units) break;
    shrink = next;
    ++line;
  }
  const std::int64_t column = units - unitsAtLine(line, shrink);
  const std::int64_t columns = ColumnCount(line);
  if (column > columns) return std::min(LineEnd(line) + (column - columns), Size());
  return LineStart(line) + ByteOfColumn(line, column);
}

// --- Characters ------------------------------------------------------------------------------

std::int64_t PaneText::Boundary(std::int64_t position, bool roundUp) const {
  position = std::clamp<std::int64_t>(position, 0, Size());
  if (lineStarts_.Empty()) return 0;
  const std::int64_t line = LineOf(position);
  const std::int64_t start = LineStart(line);
  if (position >= LineEnd(line)) return LineEnd(line);
  if (AsciiLine(line)) return position;
  const std::string_view bytes = LineBytes(line);
  const std::int64_t offset = position - start;
  for (std::int64_t i = FromByte(line, offset).byte;;) {
    const int size = PaneGlyphAt(bytes, static_cast<std::size_t>(i)).Bytes;
    if (i + size > offset) return start + (i == offset || !roundUp ? i : i + size);
    i += size;
  }
}

std::int64_t PaneText::NextCharacter(std::int64_t position) const {
  position = Boundary(position, false);
  if (lineStarts_.Empty()) return 0;
  const std::int64_t line = LineOf(position);
  if (position == LineEnd(line)) return line + 1 < LineCount() ? LineStart(line + 1) : position;
  if (AsciiLine(line)) return position + 1;
  return position +
         PaneGlyphAt(LineBytes(line), static_cast<std::size_t>(position - LineStart(line))).Bytes;
}

std::int64_t PaneText::PreviousCharacter(std::int64_t position) const {
  position = Boundary(position, false);
  if (position == 0) return 0;
  const std::int64_t line = LineOf(position);
  if (position == LineStart(line)) return LineEnd(line - 1);
  return Boundary(position - 1, false);
}
