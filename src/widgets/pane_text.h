// The text a pane holds: its bytes once, lines joined by CR LF, a line-start index built as lines
// arrive, and the mapping between byte offsets and the characters on screen. No widget here.
//
// Display rule: a line's bytes show as UTF-8 where they form valid sequences; every other byte
// shows as its Windows-1252 character, one character per byte. The separators U+2028, U+2029
// and the code points U+FDD0, U+FDD1 show byte by byte too, so every line stays one line.
// Columns count the UTF-16 units of what a line shows, from the line's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/line_start_index.h"

// One character on screen: how many bytes it stands for and the code point shown.
struct PaneGlyph {
  int Bytes;
  char32_t Code;
  int Units() const { return Code > 0xFFFF ? 2 : 1; }  // UTF-16 units
};

// The character shown for the bytes at `at` (`at` below the size).
PaneGlyph PaneGlyphAt(std::string_view bytes, std::size_t at);

class PaneText {
 public:
  // Lines of `bytes` (a CR LF pair, a lone CR or a lone LF each end one) up to the first that
  // would make the text longer than `limit`: whether any and whether all were taken.
  struct Added {
    bool Any = false;
    bool All = false;
  };
  Added AddLines(std::string_view bytes, std::int64_t limit);
  void Clear();
  void Reserve(std::int64_t bytes);

  const std::string& Bytes() const { return text_; }
  std::int64_t Size() const { return static_cast<std::int64_t>(text_.size()); }
  std::int64_t LineCount() const { return static_cast<std::int64_t>(lineStarts_.Size()); }
  std::int64_t LineStart(std::int64_t line) const {
    return lineStarts_[static_cast<std::size_t>(line)];
  }
  std::int64_t LineEnd(std::int64_t line) const;  // before its line break
  std::string_view LineBytes(std::int64_t line) const;
  bool AsciiLine(std::int64_t line) const { return asciiLines_[static_cast<std::size_t>(line)]; }
  // The line holding the position; a position inside a line break belongs to the line before.
  std::int64_t LineOf(std::int64_t position) const;
  // The line with the most bytes (the first of them); 0 for an empty text.
  std::int64_t LongestLine() const { return longestLine_; }

  // Columns of a byte offset inside a line. An offset inside a character gives that character's
  // first column, or with `roundUp` the column after it.
  std::int64_t ColumnOf(std::int64_t line, std::int64_t byte, bool roundUp) const;
  // Byte offset of a column inside a line; a column inside a surrogate pair gives its start.
  std::int64_t ByteOfColumn(std::int64_t line, std::int64_t column) const;
  std::int64_t ColumnCount(std::int64_t line) const;

  // Offsets as accessibility speaks of them: UTF-16 units of the text as shown, a line break
  // two (CR LF). The units before a byte position (a position inside a character counts from
  // its start), and the byte position of a unit offset (inside a character: its start).
  std::int64_t UnitsBefore(std::int64_t position) const;
  std::int64_t PositionOfUnits(std::int64_t units) const;

  // Positions on character boundaries: the start of the character holding `position`, or with
  // `roundUp` its end. A position inside a line break goes to the end of the line before.
  std::int64_t Boundary(std::int64_t position, bool roundUp) const;
  // One character on; a line break is one character. Stays at the text's ends.
  std::int64_t NextCharacter(std::int64_t position) const;
  std::int64_t PreviousCharacter(std::int64_t position) const;

 private:
  // A known pair of byte offset and column inside one long line.
  struct Checkpoint {
    std::int64_t byte;
    std::int64_t column;
  };
  const std::vector<Checkpoint>& CheckpointsOf(std::int64_t line) const;
  Checkpoint FromByte(std::int64_t line, std::int64_t byte) const;
  Checkpoint FromColumn(std::int64_t line, std::int64_t column) const;

  std::string text_;
  LineStartIndex lineStarts_;
  std::vector<bool> asciiLines_;  // all ASCII: byte offset == column
  std::int64_t longestLine_ = 0;
  std::int64_t longestLength_ = 0;
  // Checkpoints of the long lines mapped last, the latest first: the lines in view and the
  // caret's take turns, and each would otherwise be decoded whole at every turn.
  struct LineCheckpoints {
    std::int64_t line;
    std::vector<Checkpoint> points;
  };
  mutable std::vector<LineCheckpoints> checkpoints_;
  // Bytes less than units before each group of lines, filled as far as asked: offsets deep in a
  // huge text are found without decoding it again. Lines never change once added.
  std::int64_t Shrink(std::int64_t line) const;  // bytes less units of one line
  std::int64_t ShrinkBefore(std::int64_t line) const;
  const std::vector<std::int64_t>& ShrinkGroups(std::int64_t groups) const;
  mutable std::vector<std::int64_t> shrinkGroups_;
};
