/*
 * Searches UTF-16 bytes by testing two needle bytes across a block of unit starts at once and
 * comparing in full where both agree. The constructor folds the needle if case is ignored, picks
 * its two rarest bytes and derives a mask and value for each. Find reads these fields without
 * changing them, so one finder serves many haystacks. FindsWord steps through Find's results until
 * one has no letter unit beside it.
 */
#include "engine/text/utf16_finder.h"

#include <bit>
#include <tuple>

#include "engine/text/byte_lanes.h"
#include "engine/text/rarest_offsets.h"

namespace {

// Even lanes of a block that starts at an even offset: the starts of units.
constexpr std::uint32_t kUnitStarts = 0x5555;

bool IsLetterUnit(std::uint16_t unit) {
  return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
}

std::uint16_t FoldUnit(std::uint16_t unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<std::uint16_t>(unit + 32) : unit;
}

// The casts to unsigned char keep a byte such as 0xE9 from turning negative and filling the upper
// bits. Bytes 41 00 give 0x0041 in little endian and 0x4100 in big endian.
std::uint16_t ReadUnit(const char* at, bool bigEndian) {
  const auto first = static_cast<unsigned char>(at[0]);
  const auto second = static_cast<unsigned char>(at[1]);
  return static_cast<std::uint16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

// How seldom a byte of the needle is expected in UTF-16 text, from the unit it belongs to: the
// NUL high byte of a Latin character is the commonest of all.
int Rarity(std::uint16_t unit, bool highByte, bool matchCase) {
  // A letter scores its place in this string plus 2: 'e' gets 2, 'z' 27. A capital gets 40 more
  // when case counts, so 'E' at 42 is still rarer than 'z'.
  static constexpr std::string_view kLettersByFrequency = "etaoinshrdlcumwfgypbvkjxqz";
  // This comes before the high-byte test, so a high byte that is not NUL counts as rare.
  if (unit >= 0x100) return 80;
  if (highByte) return 0;
  if (unit == ' ') return 1;
  if (IsLetterUnit(unit)) {
    const int rank = 2 + static_cast<int>(kLettersByFrequency.find(static_cast<char>(unit | 0x20)));
    return (matchCase && unit < 'a') ? rank + 40 : rank;
  }
  if (unit == '\n' || unit == '\r' || unit == '\t') return 10;
  if (unit < 0x20 || unit >= 0x80) return 80;
  return 30;
}

}  // namespace

Utf16Finder::Utf16Finder(std::string_view form, bool bigEndian, bool matchCase)
    : needle_(form.substr(0, form.size() & ~std::size_t{1})),
      bigEndian_(bigEndian),
      matchCase_(matchCase) {
  if (needle_.empty()) return;
  const std::size_t highOffset = bigEndian_ ? 0 : 1;  // of the high byte within a unit
  // Folding comes first because the rarities, masks and values below are read from the folded
  // needle.
  if (!matchCase_) {
    for (std::size_t at = 0; at < needle_.size(); at += 2) {
      const std::uint16_t unit = UnitAt(needle_.data() + at);
      // Only the low byte is written, at the unit's first byte in little endian and its second in
      // big endian; a letter's high byte is NUL either way.
      if (IsLetterUnit(unit)) needle_[at + 1 - highOffset] = static_cast<char>(FoldUnit(unit));
    }
  }
  auto rarityAt = [&](std::size_t i) {
    return Rarity(UnitAt(needle_.data() + (i & ~std::size_t{1})), i % 2 == highOffset, matchCase_);
  };
  std::tie(offset1_, offset2_) = RarestOffsets(needle_.size(), rarityAt);
  // Setting bit 5 maps 'A' and 'a' onto 'a'; the units themselves are compared exactly after.
  auto maskFor = [&](std::size_t i) {
    // For a needle 'a' (0x61), the low byte 0x41 passes as 0x61. So does that of U+0141, which
    // MatchesAt then rejects by its high byte.
    const bool foldedLetter = !matchCase_ && i % 2 != highOffset &&
                              IsLetterUnit(UnitAt(needle_.data() + (i & ~std::size_t{1})));
    return static_cast<unsigned char>(foldedLetter ? 0x20 : 0);
  };
  mask1_ = maskFor(offset1_);
  mask2_ = maskFor(offset2_);
  value1_ = static_cast<unsigned char>(needle_[offset1_]);
  value2_ = static_cast<unsigned char>(needle_[offset2_]);
}

std::uint16_t Utf16Finder::UnitAt(const char* at) const {
  return ReadUnit(at, bigEndian_);
}

bool Utf16Finder::IsLetterAt(std::string_view haystack, std::size_t at) const {
  return IsLetterUnit(UnitAt(haystack.data() + at));
}

// Reads a needle's length from start without a bounds check, so callers must keep start at or
// below Find's last. Only the haystack's unit is folded here.
bool Utf16Finder::MatchesAt(const char* start) const {
  for (std::size_t at = 0; at < needle_.size(); at += 2) {
    const std::uint16_t unit = UnitAt(start + at);
    if ((matchCase_ ? unit : FoldUnit(unit)) != UnitAt(needle_.data() + at)) return false;
  }
  return true;
}

std::size_t Utf16Finder::Find(std::string_view haystack, std::size_t from) const {
  haystack = haystack.substr(0, haystack.size() & ~std::size_t{1});
  // Refusing a large from first keeps the rounding below from overflowing on npos. An odd from
  // moves up to the next unit, 3 to 4.
  if (from > haystack.size()) return npos;
  from = (from + 1) & ~std::size_t{1};
  const std::size_t length = needle_.size();
  // The length is checked before it is subtracted, as the unsigned difference would wrap for a
  // needle longer than the haystack.
  if (length == 0 || length > haystack.size() || from > haystack.size() - length) return npos;
  const std::size_t last = haystack.size() - length;  // the last possible start
  const char* const bytes = haystack.data();
  const Lanes mask1 = Lanes{} + mask1_;
  const Lanes mask2 = Lanes{} + mask2_;
  const Lanes value1 = Lanes{} + value1_;
  const Lanes value2 = Lanes{} + value2_;
  // Each load is shifted by its needle offset, so lane k of both results speaks of a start at
  // blockStart + k.
  auto passedAt = [&](std::size_t blockStart) {
    const LaneFlags passed = ((LoadLanes(bytes + blockStart + offset1_) | mask1) == value1) &
                             ((LoadLanes(bytes + blockStart + offset2_) | mask2) == value2);
    return FlagBits(passed) & kUnitStarts;
  };
  auto candidateIn = [&](std::size_t blockStart, std::uint32_t lanes) {
    // Clearing the lowest set bit each time tries the candidates in ascending order, so the first
    // match is the earliest.
    for (; lanes != 0; lanes &= lanes - 1) {
      const std::size_t candidate = blockStart + static_cast<std::size_t>(std::countr_zero(lanes));
      if (MatchesAt(bytes + candidate)) return candidate;
    }
    return npos;
  };
  // Blocks start at even offsets, so the even lanes are the units' starts. Every load ends at or
  // before bytes[last + length - 1].
  std::size_t start = from;
  // With start at 0, a last of 30 leaves everything to the loop below; a last of 32 allows one
  // round, and the loop below tests 32.
  for (; start + 2 * kLaneCount - 1 <= last; start += 2 * kLaneCount) {
    const std::uint32_t first = passedAt(start);
    const std::uint32_t second = passedAt(start + kLaneCount);
    if ((first | second) == 0) continue;
    if (const std::size_t found = candidateIn(start, first); found != npos) return found;
    if (const std::size_t found = candidateIn(start + kLaneCount, second); found != npos) {
      return found;
    }
  }
  for (; start <= last; start += 2) {
    if (MatchesAt(bytes + start)) return start;
  }
  return npos;
}

bool Utf16Finder::FindsWord(std::string_view haystack) const {
  haystack = haystack.substr(0, haystack.size() & ~std::size_t{1});
  // Advancing by one unit keeps overlapping occurrences: for "a a" in "ba a a", the one at byte 2
  // follows a letter, but the one at byte 6 stands alone.
  for (std::size_t start = Find(haystack); start != npos; start = Find(haystack, start + 2)) {
    const std::size_t end = start + needle_.size();
    if ((start == 0 || !IsLetterAt(haystack, start - 2)) &&
        (end == haystack.size() || !IsLetterAt(haystack, end))) {
      return true;
    }
  }
  return false;
}
