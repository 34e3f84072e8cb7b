// Plain substring tests on bytes, with or without the ASCII-only case folding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// How seldom a byte is expected in text files, higher for rarer: finders key their filters on a
// needle's rarest bytes.
int ByteRarity(unsigned char c, bool matchCase);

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
  // Needles up to this long are compared in full at every candidate: that costs at most this
  // many byte comparisons per haystack byte. Longer ones may hand over to the linear scan.
  static constexpr std::size_t kShortNeedle = 32;

 private:
  friend class OccurrenceWalk;
  friend class EitherFormWalk;

  // Where the quick scan stopped: at an occurrence, at none, or at a candidate it left untested
  // because candidates came too densely for full comparisons to stay cheap.
  struct QuickStop {
    std::size_t at;
    bool dense;
  };
  // Candidates from the two-byte filter, each compared in full. kCharged (long needles): charged
  // holds the needle bytes the walk's comparisons have cost since origin, the walk's start, and
  // the scan gives up at a candidate once they pass a few times the bytes passed.
  template <bool kCharged>
  QuickStop FindQuick(std::string_view haystack, std::size_t from, std::size_t origin,
                      std::size_t& charged) const;
  // The scan that reads each haystack byte once: from next on, with matched needle bytes seen
  // just before it; both move on to just after the occurrence returned. steps receives the
  // bytes read and the fallbacks taken within the needle.
  std::size_t FindLinear(std::string_view haystack, std::size_t& next, std::size_t& matched,
                         std::size_t& steps) const;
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
  unsigned char firstMask_ = 0;  // the same for the needle's first byte
  // Needles longer than kShortNeedle only: for each prefix of the needle, the length of its longest
  // proper prefix that is also its suffix. Where a partial match breaks, the linear scan goes on
  // from there.
  std::vector<std::size_t> borders_;
  // The same needles: for each byte value, whether the needle holds it (folded unless
  // matchCase_). A byte it lacks ends any partial match at once.
  std::vector<unsigned char> holds_;
};

// Every occurrence of a finder's needle in one haystack from a given offset on, in order,
// overlapping ones included. Whatever the needle and the haystack, the walk's work grows with
// the haystack's length alone: the finder's quick filter serves while candidates are rare, and
// where they come densely a scan that reads each byte once takes over for the rest of the walk.
class OccurrenceWalk {
 public:
  // The finder and the haystack must outlive the walk.
  OccurrenceWalk(const TextFinder& finder, std::string_view haystack, std::size_t from = 0);

  // Start of the next occurrence, or npos when there is none.
  std::size_t Next() {
    // A short needle's comparisons cost little at any density: it is found afresh each time.
    if (finder_.Length() > TextFinder::kShortNeedle) return NextOfLong();
    const std::size_t found = finder_.Find(haystack_, next_);
    next_ = found == TextFinder::npos ? haystack_.size() : found + 1;
    return found;
  }

  // The bytes compared in full comparisons and read by the linear scan so far: a measure of the
  // walk's work that does not depend on the machine's speed.
  std::size_t Comparisons() const { return charged_ + steps_; }

 private:
  friend class TextFinder;

  std::size_t NextOfLong();

  const TextFinder& finder_;
  std::string_view haystack_;
  std::size_t origin_;
  std::size_t next_;         // where the search goes on
  std::size_t matched_ = 0;  // the linear scan's needle bytes matched just before next_
  std::size_t charged_ = 0;
  std::size_t steps_ = 0;
  bool linear_ = false;
};

// True when needle occurs in haystack; an empty needle never occurs.
bool ContainsText(std::string_view haystack, std::string_view needle, bool matchCase);
