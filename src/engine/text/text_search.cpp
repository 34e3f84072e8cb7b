#include "engine/text/text_search.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "engine/text/byte_lanes.h"
#include "engine/text/rarest_offsets.h"

namespace {

// A long needle's full comparisons may charge this many needle bytes per haystack byte passed,
// beyond a start allowance, before the linear scan takes over.
constexpr std::size_t kChargePerByte = 4;
constexpr std::size_t kChargeAllowance = 4096;

}  // namespace

// How seldom a byte is expected in text files; the filter keys on the rarest bytes of the needle
// so that few candidates reach the full comparison.
int ByteRarity(unsigned char c, bool matchCase) {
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

std::string FoldedCopy(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

TextFinder::TextFinder(std::string_view needle, bool matchCase)
    : needle_(matchCase ? std::string(needle) : FoldedCopy(needle)), matchCase_(matchCase) {
  if (needle_.empty()) return;
  auto byteAt = [this](std::size_t i) { return static_cast<unsigned char>(needle_[i]); };
  auto rarityAt = [&](std::size_t i) { return ByteRarity(byteAt(i), matchCase_); };
  std::tie(offset1_, offset2_) = RarestOffsets(needle_.size(), rarityAt);
  // A letter matches both of its cases: setting bit 5 maps exactly 'A' and 'a' onto 'a'.
  auto maskFor = [&](std::size_t i) {
    return static_cast<unsigned char>(!matchCase_ && IsAsciiLetter(byteAt(i)) ? 0x20 : 0);
  };
  mask1_ = maskFor(offset1_);
  mask2_ = maskFor(offset2_);
  value1_ = byteAt(offset1_);
  value2_ = byteAt(offset2_);
  firstMask_ = maskFor(0);
  if (needle_.size() <= kShortNeedle) return;
  borders_.assign(needle_.size(), 0);
  for (std::size_t i = 1, border = 0; i < needle_.size(); ++i) {
    while (border > 0 && needle_[i] != needle_[border]) border = borders_[border - 1];
    if (needle_[i] == needle_[border]) ++border;
    borders_[i] = border;
  }
  holds_.assign(256, 0);
  for (const char c : needle_) holds_[static_cast<unsigned char>(c)] = 1;
}

bool TextFinder::MatchesAt(const char* start) const {
  if (matchCase_) return std::memcmp(start, needle_.data(), needle_.size()) == 0;
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    if (FoldAscii(start[i]) != needle_[i]) return false;
  }
  return true;
}

// Inlined into its two callers, so the uncharged scan costs no call of its own.
template <bool kCharged>
[[gnu::always_inline]] inline TextFinder::QuickStop TextFinder::FindQuick(
    std::string_view haystack, std::size_t from, std::size_t origin, std::size_t& charged) const {
  constexpr QuickStop kNone{npos, false};
  const std::size_t length = needle_.size();
  if (length == 0 || length > haystack.size() || from > haystack.size() - length) return kNone;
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
  // Whether the comparisons so far have cost too much for the bytes passed to compare one more;
  // if not, the one at candidate is charged.
  auto tooDense = [&](std::size_t candidate) {
    if constexpr (kCharged) {
      if (charged > kChargePerByte * (candidate - origin) + kChargeAllowance + 2 * length) {
        return true;
      }
      charged += length;
    }
    return false;
  };
  auto stopIn = [&](std::size_t blockStart, const LaneFlags& passed) {
    for (std::uint32_t lanes = FlagBits(passed); lanes != 0; lanes &= lanes - 1) {
      const std::size_t candidate = blockStart + static_cast<std::size_t>(std::countr_zero(lanes));
      if (tooDense(candidate)) return QuickStop{candidate, true};
      if (MatchesAt(bytes + candidate)) return QuickStop{candidate, false};
    }
    return kNone;
  };
  // Two blocks per step, tested together for any candidate: most steps find none. Every load
  // ends at or before bytes[last + length - 1], so nothing past the end is read.
  for (; start + 2 * kLaneCount - 1 <= last; start += 2 * kLaneCount) {
    const LaneFlags first = passedAt(start);
    const LaneFlags second = passedAt(start + kLaneCount);
    if (FlagBits(first | second) == 0) continue;
    if (const QuickStop stop = stopIn(start, first); stop.at != npos) return stop;
    if (const QuickStop stop = stopIn(start + kLaneCount, second); stop.at != npos) return stop;
  }
  const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  for (; start <= last; ++start) {
    if ((byteAt(start + offset1_) | mask1_) == value1_ &&
        (byteAt(start + offset2_) | mask2_) == value2_) {
      if (tooDense(start)) return {start, true};
      if (MatchesAt(bytes + start)) return {start, false};
    }
  }
  return kNone;
}

std::size_t TextFinder::FindLinear(std::string_view haystack, std::size_t& next,
                                   std::size_t& matched, std::size_t& steps) const {
  const std::size_t length = needle_.size();
  const std::size_t size = haystack.size();
  const char* const bytes = haystack.data();
  const Lanes firstMask = Lanes{} + firstMask_;
  const Lanes first = Lanes{} + static_cast<unsigned char>(needle_[0]);
  std::size_t at = next;
  std::size_t border = matched;
  std::size_t count = 0;
  while (at < size) {
    if (border == 0) {
      // Nothing matched: straight to the next byte that can begin the needle.
      const std::size_t skippedFrom = at;
      for (std::size_t lane = kLaneCount; lane == kLaneCount && at + kLaneCount <= size;
           at += lane) {
        lane = FirstFlagged((LoadLanes(bytes + at) | firstMask) == first);
        if (lane < kLaneCount) {
          at += lane;
          break;
        }
      }
      count += at - skippedFrom;
      if (at == size) break;
    }
    const char c = matchCase_ ? bytes[at] : FoldAscii(bytes[at]);
    if (holds_[static_cast<unsigned char>(c)] == 0) {
      border = 0;
      ++at;
      ++count;
      continue;
    }
    while (border > 0 && needle_[border] != c) {
      border = borders_[border - 1];
      ++count;
    }
    if (needle_[border] == c) ++border;
    ++at;
    ++count;
    if (border == length) {
      next = at;
      matched = borders_[length - 1];
      steps += count;
      return at - length;
    }
  }
  next = size;
  matched = border;
  steps += count;
  return npos;
}

std::size_t TextFinder::Find(std::string_view haystack, std::size_t from) const {
  if (needle_.size() > kShortNeedle) [[unlikely]] {
    return OccurrenceWalk(*this, haystack, from).NextOfLong();
  }
  std::size_t uncharged = 0;
  return FindQuick<false>(haystack, from, from, uncharged).at;
}

bool TextFinder::FindsWord(std::string_view haystack) const {
  OccurrenceWalk walk(*this, haystack);
  for (std::size_t start = walk.Next(); start != npos; start = walk.Next()) {
    if (StandsAlone(haystack, start, needle_.size())) return true;
  }
  return false;
}

OccurrenceWalk::OccurrenceWalk(const TextFinder& finder, std::string_view haystack,
                               std::size_t from)
    : finder_(finder), haystack_(haystack), origin_(from), next_(from) {}

std::size_t OccurrenceWalk::NextOfLong() {
  if (!linear_) {
    const TextFinder::QuickStop stop = finder_.FindQuick<true>(haystack_, next_, origin_, charged_);
    if (!stop.dense) {
      next_ = stop.at == TextFinder::npos ? haystack_.size() : stop.at + 1;
      return stop.at;
    }
    // Every start before the stop is decided; the linear scan begins there with nothing matched.
    linear_ = true;
    next_ = stop.at;
  }
  return finder_.FindLinear(haystack_, next_, matched_, steps_);
}

bool ContainsText(std::string_view haystack, std::string_view needle, bool matchCase) {
  return TextFinder(needle, matchCase).Find(haystack) != TextFinder::npos;
}
