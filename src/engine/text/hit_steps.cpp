/*
 * Picks the recorded hit a step lands on and computes the scroll positions that show it, in
 * functions that share no state. Both hit searches scan linearly and need the hits in ascending
 * order. The scroll targets take their fractions through DivideHalfEven.
 */
#include "engine/text/hit_steps.h"

#include <algorithm>

namespace {

bool RestoresInside(const StepStart& start, std::int32_t count) {
  return start.HistoryJump && start.RestoredIndex >= 0 && start.RestoredIndex < count;
}

}  // namespace

std::int32_t NextHitIndex(std::span<const std::int64_t> hits, const StepStart& start) {
  const auto count = static_cast<std::int32_t>(hits.size());
  // One before the restored index, because both branches below advance first; a restored 3 makes
  // hit 3 the first candidate.
  std::int32_t index = RestoresInside(start, count) ? start.RestoredIndex - 1 : -1;
  if (start.SelStart == 0 && start.SelLength == 0) {
    // Nothing lies before the caret: the hit the search starts at is taken, even one at 0.
    ++index;
  } else {
    // A hit at SelStart itself is passed, so repeated steps advance: with hits 10, 25, 40 and
    // SelStart 25 the result is index 2.
    do {
      ++index;
    } while (index < count && hits[static_cast<std::size_t>(index)] <= start.SelStart);
  }
  return index < count ? index : -1;
}

std::int32_t PreviousHitIndex(std::span<const std::int64_t> hits, const StepStart& start) {
  const auto count = static_cast<std::int32_t>(hits.size());
  std::int32_t index = RestoresInside(start, count) ? start.RestoredIndex + 1 : count;
  do {
    --index;
  } while (index >= 0 && hits[static_cast<std::size_t>(index)] >= start.SelStart);
  return index;
}

std::int64_t DivideHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  // Division truncates towards zero; this turns it into a floor, so -7 / 2 becomes -4 with
  // remainder 1, a tie that stays at the even -4.
  if (remainder < 0) {
    --quotient;
    remainder += denominator;
  }
  if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) {
    ++quotient;
  }
  return quotient;
}

std::int64_t VerticalScrollTarget(const VerticalView& view, bool forwards) {
  // LineCount is the divisor below, so an empty text keeps its position.
  if (view.LineCount <= 0) return view.Position;
  const std::int64_t middle = view.FirstVisibleLine + DivideHalfEven(view.VisibleLines, 2);
  const std::int64_t range = view.RangeMax - view.RangeMin;
  if (forwards && middle < view.CaretLine) {
    // Lines become scroll units in proportion: 20 lines past the middle, range 1000 and 200 lines
    // move it by 100.
    return view.Position + DivideHalfEven((view.CaretLine - middle) * range, view.LineCount);
  }
  if (!forwards && view.CaretLine < middle) {
    const std::int64_t back = DivideHalfEven((middle - view.CaretLine) * range, view.LineCount);
    return std::max<std::int64_t>(view.Position - back, 0);
  }
  return view.Position;
}

std::int64_t HorizontalScrollTarget(const HorizontalView& view) {
  const std::int64_t quarter = DivideHalfEven(view.ClientWidth, 4);
  // Tested first, so a selection reaching into both outer quarters moves the view right; at width
  // 400 that starts at EndX 300.
  if (view.EndX >= view.ClientWidth - quarter) return view.Position + quarter;
  if (view.StartX < quarter) return std::max<std::int64_t>(view.Position - quarter, 0);
  return view.Position;
}
