// A literal search for one text in UTF-16 bytes, with the rules of the byte search read in 16-bit
// units: without matchCase only the units A-Z and a-z fold; a letter of the whole-word test is one
// of those units; an occurrence starts on a unit, at an even offset of the bytes searched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Utf16Finder {
 public:
  // form: the text's UTF-16 bytes in the byte order of the haystacks (Utf16Form).
  Utf16Finder(std::string_view form, bool bigEndian, bool matchCase);

  // Offset of the first occurrence that starts at an even offset at or after from, or npos. The
  // haystack is the file's units after its mark; an odd last byte belongs to no unit.
  std::size_t Find(std::string_view haystack, std::size_t from = 0) const;
  // Whether an occurrence has no letter unit right before or right after it somewhere.
  bool FindsWord(std::string_view haystack) const;

  std::size_t Length() const { return needle_.size(); }
  // Whether the unit at the even offset at is a letter of the whole-word test.
  bool IsLetterAt(std::string_view haystack, std::size_t at) const;

  static constexpr std::size_t npos = std::string_view::npos;

 private:
  std::uint16_t UnitAt(const char* at) const;
  bool MatchesAt(const char* start) const;

  std::string needle_;  // its letter units folded unless matchCase_
  bool bigEndian_;
  bool matchCase_;
  // Two bytes of the needle filter the candidate starts, as in the byte search: a haystack byte h
  // passes for needle offset o when (h | mask) == value. The NUL high bytes of Latin text are
  // never chosen while other bytes are there: they stand at every other offset of such a text.
  std::size_t offset1_ = 0;
  std::size_t offset2_ = 0;
  unsigned char mask1_ = 0;
  unsigned char mask2_ = 0;
  unsigned char value1_ = 0;
  unsigned char value2_ = 0;
};
