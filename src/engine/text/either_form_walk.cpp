/*
 * Merges the occurrences of two needles in one haystack into a single ascending sequence of hits.
 * The constructor settles the method: if either needle is long, each gets its own OccurrenceWalk
 * and NextOfLong merges the two; otherwise FindShort scans for both at once, filtering on the
 * bytes ChooseSharedBytes picked. Next() carries the position from call to call, so a walk runs
 * through its haystack once, forwards.
 */
#include "engine/text/either_form_walk.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>

#include "engine/text/byte_lanes.h"
#include "engine/text/rarest_offsets.h"

namespace {

// One past the last start of a needle in a haystack of size bytes; 0 when it fits nowhere.
std::size_t EndOfStarts(const TextFinder& finder, std::size_t size) {
  // With size 10 and length 3 the starts are 0 to 7 and the result is 8. The length is tested
  // first because the unsigned subtraction would wrap.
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
  if (!long_) {
    if (other_ && other_->Length() > 0 && first_.Length() > 0) ChooseSharedBytes();
    return;
  }
  // A long needle's walk keeps its work linear however densely candidates come: each form walks
  // on its own, one occurrence ahead.
  firstAhead_ = firstWalk_.emplace(first_, haystack_).Next();
  if (other_) otherAhead_ = otherWalk_.emplace(*other_, haystack_).Next();
}

// Both offsets lie below the shorter length, so each form has a byte there. A mask of 0x20 folds a
// letter's case: 'K' (4B) and 'k' (6B) both become 6B, which equals the stored value only if
// needle_ holds its letters in lower case when matchCase_ is false.
void EitherFormWalk::ChooseSharedBytes() {
  const TextFinder& a = first_;
  const TextFinder& b = *other_;
  auto byteOf = [](const TextFinder& f, std::size_t i) {
    return static_cast<unsigned char>(f.needle_[i]);
  };
  // An offset passes both forms' bytes: it is as common as the commoner of the two.
  auto rarityAt = [&](std::size_t i) {
    return std::min(ByteRarity(byteOf(a, i), a.matchCase_), ByteRarity(byteOf(b, i), b.matchCase_));
  };
  auto sharedAt = [&](std::size_t i) {
    auto maskOf = [&](const TextFinder& f) {
      return static_cast<unsigned char>(!f.matchCase_ && IsAsciiLetter(f.needle_[i]) ? 0x20 : 0);
    };
    return SharedByte{i, maskOf(a), byteOf(a, i), maskOf(b), byteOf(b, i)};
  };
  const auto [offset1, offset2] = RarestOffsets(std::min(a.Length(), b.Length()), rarityAt);
  shared1_ = sharedAt(offset1);
  shared2_ = sharedAt(offset2);
  // Without any mask, Next() takes the FindShort variant that leaves out the OR on every block.
  masked_ =
      (shared1_.FirstMask | shared1_.OtherMask | shared2_.FirstMask | shared2_.OtherMask) != 0;
}

EitherFormWalk::Hit EitherFormWalk::Next() {
  if (long_) return NextOfLong();
  Hit hit{npos, false, false};
  if (other_) {
    hit = masked_ ? FindShort<true>(next_) : FindShort<false>(next_);
  } else {
    hit.At = first_.Find(haystack_, next_);
    hit.First = hit.At != npos;
  }
  // One byte on, not one needle on, so overlapping occurrences count: "aa" in "aaa" is found at 0
  // and 1. After a miss the position goes to the end, so a further call does not scan again.
  next_ = hit.At == npos ? haystack_.size() : hit.At + 1;
  return hit;
}

EitherFormWalk::Hit EitherFormWalk::NextOfLong() {
  // After DropOther the occurrence already looked up for the other form is ignored.
  const std::size_t otherAhead = other_ ? otherAhead_ : npos;
  const std::size_t at = std::min(firstAhead_, otherAhead);
  if (at == npos) return {npos, false, false};
  // With first ahead at 5 and other at 3, the hit is 3 for other alone, and only that walk moves
  // on. If both stand at 5, one hit carries both flags and both walks advance.
  const Hit hit{at, firstAhead_ == at, otherAhead == at};
  if (hit.First) firstAhead_ = firstWalk_->Next();
  if (hit.Other) otherAhead_ = otherWalk_->Next();
  return hit;
}

// Filters blocks of starts by the two shared offsets, then checks each survivor in full. Starts
// are tried in ascending order throughout, which is what makes the returned hit the first one.
template <bool kMasked>
EitherFormWalk::Hit EitherFormWalk::FindShort(std::size_t from) const {
  const TextFinder& a = first_;
  const TextFinder& b = *other_;
  const char* const bytes = haystack_.data();
  const std::size_t endA = EndOfStarts(a, haystack_.size());
  const std::size_t endB = EndOfStarts(b, haystack_.size());
  constexpr Hit kNone{npos, false, false};
  // Lanes whose byte is either form's byte at a shared offset.
  auto sharedLanes = [bytes](const SharedByte& shared) {
    // Adding a byte to a zero vector spreads it over all lanes, done once here rather than for
    // every block.
    return [bytes, offset = shared.Offset, firstMask = Lanes{} + shared.FirstMask,
            firstValue = Lanes{} + shared.FirstValue, otherMask = Lanes{} + shared.OtherMask,
            otherValue = Lanes{} + shared.OtherValue](std::size_t blockStart) {
      const Lanes lanes = LoadLanes(bytes + blockStart + offset);
      if constexpr (kMasked) {
        return ((lanes | firstMask) == firstValue) | ((lanes | otherMask) == otherValue);
      } else {
        return (lanes == firstValue) | (lanes == otherValue);
      }
    };
  };
  const auto lanes1 = sharedLanes(shared1_);
  const auto lanes2 = sharedLanes(shared2_);
  // Bit i stands for the start blockStart + i. The filter may pass a false candidate, say one with
  // the first form's byte at one offset and the other form's at the second; hitAt decides.
  auto passedAt = [&](std::size_t blockStart) {
    return FlagBits(lanes1(blockStart) & lanes2(blockStart));
  };
  auto hitAt = [&](std::size_t candidate) {
    // The longer form may no longer fit at a start where the shorter one does, so the bound must
    // be tested before MatchesAt reads the bytes.
    const bool inA = candidate < endA && a.MatchesAt(bytes + candidate);
    const bool inB = candidate < endB && b.MatchesAt(bytes + candidate);
    return inA || inB ? Hit{candidate, inA, inB} : kNone;
  };
  auto hitIn = [&](std::size_t blockStart, std::uint32_t passed) {
    // Clears the lowest set bit each round: for binary 1010 it tries start 1, then 3.
    for (; passed != 0; passed &= passed - 1) {
      const Hit hit = hitAt(blockStart + static_cast<std::size_t>(std::countr_zero(passed)));
      if (hit.At != npos) return hit;
    }
    return kNone;
  };
  // Two blocks per step, as in TextFinder's scan. The shared offsets lie within the shorter form,
  // so every load ends before that form's last occurrence would: nothing past the end is read.
  const std::size_t end = std::max(endA, endB);
  std::size_t start = from;
  for (; start + 2 * kLaneCount <= end; start += 2 * kLaneCount) {
    const std::uint32_t first = passedAt(start);
    const std::uint32_t second = passedAt(start + kLaneCount);
    if ((first | second) == 0) continue;
    if (const Hit hit = hitIn(start, first); hit.At != npos) return hit;
    if (const Hit hit = hitIn(start + kLaneCount, second); hit.At != npos) return hit;
  }
  const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  auto passes = [&](const SharedByte& shared, std::size_t at) {
    const unsigned char c = byteAt(at + shared.Offset);
    return (c | shared.FirstMask) == shared.FirstValue ||
           (c | shared.OtherMask) == shared.OtherValue;
  };
  // Fewer than two blocks of starts remain, too few for a step above, so they pass the same filter
  // one by one. Masks of 0 change nothing, so both variants share this loop.
  for (; start < end; ++start) {
    if (!passes(shared1_, start) || !passes(shared2_, start)) continue;
    if (const Hit hit = hitAt(start); hit.At != npos) return hit;
  }
  return kNone;
}
