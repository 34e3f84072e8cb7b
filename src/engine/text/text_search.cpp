#include "engine/text/text_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/text/byte_lanes.h"

namespace {

// How seldom a byte is expected in text files; the filter keys on the rarest bytes of the needle
// so that few candidates reach the full comparison.
int Rarity(unsigned char c, bool matchCase) {
  static constexpr std::string_view kLettersByFrequency = "etaoinshrdlcumwfgypbvkjxqz";
  if (c == ' ') return 0;
  if (IsAsciiLetter(c)) {
    const int rank = 1 + static_cast<int>(kLettersByFrequency.find(static_cast<char>(c | 0x20)));
    return (matchCase && c < 'a') ? rank + 40 : rank;
  }
  if (c == '\n' || c == '\r' || c == '\t') return 10;
  if (c < 0x20 || c >= 0x80) return 80;
  return 30;
}

}  // namespace

std::string FoldedCopy(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

TextFinder::TextFinder(std::string_view needle, bool matchCase)
    : needle_(matchCase ? std::string(needle) : FoldedCopy(needle)), matchCase_(matchCase) {
  if (needle_.empty()) return;
  auto byteAt = [this](std::size_t i) { return static_cast<unsigned char>(needle_[i]); };
  auto rarityAt = [&](std::size_t i) { return Rarity(byteAt(i), matchCase_); };
  for (std::size_t i = 1; i < needle_.size(); ++i) {
    if (rarityAt(i) > rarityAt(offset1_)) offset1_ = i;
  }
  offset2_ = offset1_ == 0 && needle_.size() > 1 ? 1 : 0;
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    if (i != offset1_ && rarityAt(i) > rarityAt(offset2_)) offset2_ = i;
  }
  // A letter matches both of its cases: setting bit 5 maps exactly 'A' and 'a' onto 'a'.
  auto maskFor = [&](std::size_t i) {
    return static_cast<unsigned char>(!matchCase_ && IsAsciiLetter(byteAt(i)) ? 0x20 : 0);
  };
  mask1_ = maskFor(offset1_);
  mask2_ = maskFor(offset2_);
  value1_ = byteAt(offset1_);
  value2_ = byteAt(offset2_);
}

bool TextFinder::MatchesAt(const char* start) const {
  if (matchCase_) return std::memcmp(start, needle_.data(), needle_.size()) == 0;
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    if (FoldAscii(start[i]) != needle_[i]) return false;
  }
  return true;
}

std::size_t TextFinder::Find(std::string_view haystack, std::size_t from) const {
  const std::size_t length = needle_.size();
  if (length == 0 || length > haystack.size() || from > haystack.size() - length) return npos;
  const std::size_t last = haystack.size() - length;  // the last possible start
  const char* const bytes = haystack.data();
  std::size_t start = from;
  const Lanes mask1 = Lanes{} + mask1_;
  const Lanes mask2 = Lanes{} + mask2_;
  const Lanes value1 = Lanes{} + value1_;
  const Lanes value2 = Lanes{} + value2_;
  auto passedAt = [&](std::size_t blockStart) {
    return ((LoadLanes(bytes + blockStart + offset1_) | mask1) == value1) &
           ((LoadLanes(bytes + blockStart + offset2_) | mask2) == value2);
  };
  auto candidateIn = [&](std::size_t blockStart, const LaneFlags& passed) {
    for (std::uint32_t lanes = FlagBits(passed); lanes != 0; lanes &= lanes - 1) {
      const std::size_t candidate = blockStart + static_cast<std::size_t>(std::countr_zero(lanes));
      if (MatchesAt(bytes + candidate)) return candidate;
    }
    return npos;
  };
  // Two blocks per step, tested together for any candidate: most steps find none. Every load
  // ends at or before bytes[last + length - 1], so nothing past the end is read.
  for (; start + 2 * kLaneCount - 1 <= last; start += 2 * kLaneCount) {
    const LaneFlags first = passedAt(start);
    const LaneFlags second = passedAt(start + kLaneCount);
    if (FlagBits(first | second) == 0) continue;
    if (const std::size_t found = candidateIn(start, first); found != npos) return found;
    if (const std::size_t found = candidateIn(start + kLaneCount, second); found != npos) {
      return found;
    }
  }
  const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  for (; start <= last; ++start) {
    if ((byteAt(start + offset1_) | mask1_) == value1_ &&
        (byteAt(start + offset2_) | mask2_) == value2_ && MatchesAt(bytes + start)) {
      return start;
    }
  }
  return npos;
}

bool TextFinder::FindsWord(std::string_view haystack) const {
  // Restarting one byte after each found start keeps overlapping occurrences.
  for (std::size_t start = Find(haystack); start != npos; start = Find(haystack, start + 1)) {
    if (StandsAlone(haystack, start, needle_.size())) return true;
  }
  return false;
}

bool ContainsText(std::string_view haystack, std::string_view needle, bool matchCase) {
  return TextFinder(needle, matchCase).Find(haystack) != TextFinder::npos;
}
