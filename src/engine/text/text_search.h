// Plain substring tests on bytes, with or without the ASCII-only case folding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Maps A-Z to a-z and leaves every other byte alone.
inline char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// The letters of the whole-word test and of the folding: A-Z and a-z only; umlauts, digits and
// the underscore are not letters.
inline bool IsAsciiLetter(char c) {
  const auto lower = static_cast<unsigned char>(c | 0x20);
  return lower >= 'a' && lower <= 'z';
}

// The whole-word test of an occurrence: no letter right before or right after it; a neighbour
// outside the text counts as no letter.
inline bool StandsAlone(std::string_view text, std::size_t start, std::size_t length) {
  const std::size_t end = start + length;
  return (start == 0 || !IsAsciiLetter(text[start - 1])) &&
         (end == text.size() || !IsAsciiLetter(text[end]));
}

std::string FoldedCopy(std::string_view text);

// A literal search for one needle, prepared once and run over any number of haystacks.
// Without matchCase, A-Z and a-z are the same and every other byte matches only itself; the
// haystack is never copied or folded.
class TextFinder {
 public:
  TextFinder(std::string_view needle, bool matchCase);

  // Offset of the first occurrence that starts at or after from, or npos. An empty needle
  // never occurs.
  std::size_t Find(std::string_view haystack, std::size_t from = 0) const;
  // Whether an occurrence stands alone as a word (StandsAlone) somewhere in haystack.
  bool FindsWord(std::string_view haystack) const;

  std::size_t Length() const { return needle_.size(); }

  static constexpr std::size_t npos = std::string_view::npos;

 private:
  bool MatchesAt(const char* start) const;

  std::string needle_;  // folded unless matchCase_
  bool matchCase_;
  // Two bytes of the needle, the rarest ones, filter the candidate starts: a haystack byte h
  // passes for needle offset o when (h | mask) == value.
  std::size_t offset1_ = 0;
  std::size_t offset2_ = 0;
  unsigned char mask1_ = 0;
  unsigned char mask2_ = 0;
  unsigned char value1_ = 0;
  unsigned char value2_ = 0;
};

// True when needle occurs in haystack; an empty needle never occurs.
bool ContainsText(std::string_view haystack, std::string_view needle, bool matchCase);
