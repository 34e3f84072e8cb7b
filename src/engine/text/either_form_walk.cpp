#include "engine/text/either_form_walk.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/text/byte_lanes.h"

namespace {

// One past the last start of a needle in a haystack of size bytes; 0 when it fits nowhere.
std::size_t EndOfStarts(const TextFinder& finder, std::size_t size) {
  const std::size_t length = finder.Length();
  return length == 0 || length > size ? 0 : size - length + 1;
}

}  // namespace

EitherFormWalk::EitherFormWalk(const TextFinder& first, const TextFinder* other,
                               std::string_view haystack)
    : first_(first),
      other_(other),
      haystack_(haystack),
      long_(first.Length() > TextFinder::kShortNeedle ||
            (other && other->Length() > TextFinder::kShortNeedle)) {
  if (!long_) return;
  // A long needle's walk keeps its work linear however densely candidates come: each form walks
  // on its own, one occurrence ahead.
  firstAhead_ = firstWalk_.emplace(first_, haystack_).Next();
  if (other_) otherAhead_ = otherWalk_.emplace(*other_, haystack_).Next();
}

EitherFormWalk::Hit EitherFormWalk::Next() {
  if (long_) return NextOfLong();
  Hit hit{npos, false, false};
  if (other_) {
    hit = FindShort(next_);
  } else {
    hit.At = first_.Find(haystack_, next_);
    hit.First = hit.At != npos;
  }
  next_ = hit.At == npos ? haystack_.size() : hit.At + 1;
  return hit;
}

EitherFormWalk::Hit EitherFormWalk::NextOfLong() {
  const std::size_t otherAhead = other_ ? otherAhead_ : npos;
  const std::size_t at = std::min(firstAhead_, otherAhead);
  if (at == npos) return {npos, false, false};
  const Hit hit{at, firstAhead_ == at, otherAhead == at};
  if (hit.First) firstAhead_ = firstWalk_->Next();
  if (hit.Other) otherAhead_ = otherWalk_->Next();
  return hit;
}

EitherFormWalk::Hit EitherFormWalk::FindShort(std::size_t from) const {
  const TextFinder& a = first_;
  const TextFinder& b = *other_;
  const char* const bytes = haystack_.data();
  const std::size_t endA = EndOfStarts(a, haystack_.size());
  const std::size_t endB = EndOfStarts(b, haystack_.size());
  // Each form's two-byte filter, as TextFinder's own scan applies it.
  auto filterOf = [&](const TextFinder& f) {
    return [&f, bytes, mask1 = Lanes{} + f.mask1_, value1 = Lanes{} + f.value1_,
            mask2 = Lanes{} + f.mask2_, value2 = Lanes{} + f.value2_](std::size_t blockStart) {
      return FlagBits(((LoadLanes(bytes + blockStart + f.offset1_) | mask1) == value1) &
                      ((LoadLanes(bytes + blockStart + f.offset2_) | mask2) == value2));
    };
  };
  const auto passedA = filterOf(a);
  const auto passedB = filterOf(b);
  // The candidates of one block, in order: a start where either form occurs ends the scan.
  auto hitIn = [&](std::size_t blockStart, std::uint32_t flagsA, std::uint32_t flagsB) {
    for (std::uint32_t lanes = flagsA | flagsB; lanes != 0; lanes &= lanes - 1) {
      const int lane = std::countr_zero(lanes);
      const std::size_t candidate = blockStart + static_cast<std::size_t>(lane);
      const bool inA = ((flagsA >> lane) & 1) != 0 && a.MatchesAt(bytes + candidate);
      const bool inB = ((flagsB >> lane) & 1) != 0 && b.MatchesAt(bytes + candidate);
      if (inA || inB) return Hit{candidate, inA, inB};
    }
    return Hit{npos, false, false};
  };
  // Two blocks per step, as in TextFinder's scan; every load ends before the shorter last start's
  // occurrence does, so nothing past the end is read.
  const std::size_t bothEnd = std::min(endA, endB);
  std::size_t start = from;
  for (; start + 2 * kLaneCount <= bothEnd; start += 2 * kLaneCount) {
    const std::uint32_t a0 = passedA(start);
    const std::uint32_t b0 = passedB(start);
    const std::uint32_t a1 = passedA(start + kLaneCount);
    const std::uint32_t b1 = passedB(start + kLaneCount);
    if ((a0 | b0 | a1 | b1) == 0) continue;
    if (const Hit hit = hitIn(start, a0, b0); hit.At != npos) return hit;
    if (const Hit hit = hitIn(start + kLaneCount, a1, b1); hit.At != npos) return hit;
  }
  const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  auto passesAt = [&](const TextFinder& f, std::size_t at) {
    return (byteAt(at + f.offset1_) | f.mask1_) == f.value1_ &&
           (byteAt(at + f.offset2_) | f.mask2_) == f.value2_ && f.MatchesAt(bytes + at);
  };
  for (const std::size_t end = std::max(endA, endB); start < end; ++start) {
    const bool inA = start < endA && passesAt(a, start);
    const bool inB = start < endB && passesAt(b, start);
    if (inA || inB) return {start, inA, inB};
  }
  return {npos, false, false};
}
