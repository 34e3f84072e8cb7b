/*
 * Checks the arithmetic behind stepping from hit to hit in a text: which hit comes next or before,
 * and where the view must scroll to show it. Hit indices, rounded quotients and scroll positions
 * are each computed from plain values, with no window and no state between calls. Each group pairs
 * a case type with a parameterised test and a table. The scroll tables rely on the rounding of
 * halves to even that has a table of its own.
 */
#include "engine/text/hit_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Start positions in ascending order; the step table gives its results as indices into these
// lists.
const std::vector<std::int64_t> kHits = {0, 10, 20, 30};
const std::vector<std::int64_t> kHitsAfterStart = {5, 10, 20};
const std::vector<std::int64_t> kNoHits;
// Hits of a text over 4 GB: positions past 2^31 and 2^32 compare exactly.
constexpr std::int64_t k2G = std::int64_t{1} << 31;
const std::vector<std::int64_t> kHitsPast2G = {k2G - 1, k2G, k2G + 1, (std::int64_t{1} << 32) + 7};

// hits points to one of the constants above instead of holding a copy. next and previous are
// indices, with -1 for no hit in that direction.
struct StepCase {
  const char* name;
  const std::vector<std::int64_t>* hits;
  StepStart start;
  std::int32_t next;
  std::int32_t previous;
};

class HitStepTest : public testing::TestWithParam<StepCase> {};

// Forwards, a hit at the caret counts unless something is selected: at 0 the result is index 0
// with nothing selected, but 1 with a length of 4. Backwards, a hit must begin before the caret,
// so from 10 the result is 0.
TEST_P(HitStepTest, LandsOnTheExpectedHit) {
  const StepCase& c = GetParam();
  EXPECT_EQ(NextHitIndex(*c.hits, c.start), c.next);
  EXPECT_EQ(PreviousHitIndex(*c.hits, c.start), c.previous);
}

// The values in braces are caret, selected length, history flag and hit index. With the flag set
// and the index inside the list, both searches start at that index: caret 99 with index 1 gives 1
// backwards, not 3. An index of 4 or -1 lies outside the four hits and is ignored. gtest needs the
// case names to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Steps, HitStepTest,
    testing::Values(
        StepCase{"CaretAtZeroTakesHitAtZero", &kHits, {0, 0, false, -1}, 0, -1},
        StepCase{"CaretAtZeroTakesFirstHitAfterIt", &kHitsAfterStart, {0, 0, false, -1}, 0, -1},
        StepCase{"SelectedHitAtZeroIsSkipped", &kHits, {0, 4, false, -1}, 1, -1},
        StepCase{"SelectedMiddleHitIsSkippedBothWays", &kHits, {10, 4, false, -1}, 2, 0},
        StepCase{"CaretBetweenHits", &kHits, {15, 0, false, -1}, 2, 1},
        StepCase{"LastHitSelected", &kHits, {30, 4, false, -1}, -1, 2},
        StepCase{"CaretPastTheLastHit", &kHits, {99, 0, false, -1}, -1, 3},
        StepCase{"EmptyList", &kNoHits, {5, 0, false, -1}, -1, -1},
        StepCase{"SelectedHitAt2GIsSkipped", &kHitsPast2G, {k2G, 4, false, -1}, 2, 0},
        StepCase{"CaretPast4GFindsTheLastHit", &kHitsPast2G, {k2G + 2, 0, false, -1}, 3, 2},
        StepCase{
            "CaretAt4GBeforeTheLastHit", &kHitsPast2G, {std::int64_t{1} << 32, 0, false, -1}, 3, 2},
        StepCase{"HistoryRestoresItsHit", &kHits, {0, 0, true, 2}, 2, -1},
        StepCase{"HistoryRestoresHitZero", &kHits, {0, 0, true, 0}, 0, -1},
        StepCase{"HistoryIndexBeyondTheList", &kHits, {0, 0, true, 4}, 0, -1},
        StepCase{"NegativeHistoryIndex", &kHits, {0, 0, true, -1}, 0, -1},
        StepCase{"HistoryIndexStartsTheSearchAfterTheCaret", &kHits, {15, 0, true, 0}, 2, 0},
        StepCase{"WithoutJumpTheIndexIsIgnored", &kHits, {15, 0, false, 3}, 2, 1},
        StepCase{"BackwardsFromTheEndOfText", &kHits, {40, 0, false, -1}, -1, 3},
        StepCase{"BackwardsFromARestoredIndex", &kHits, {99, 0, true, 1}, -1, 1}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

struct RoundCase {
  std::int64_t numerator;
  std::int64_t denominator;
  std::int64_t rounded;
};

class DivideHalfEvenTest : public testing::TestWithParam<RoundCase> {};

TEST_P(DivideHalfEvenTest, RoundsToNearestHalvesToEven) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(DivideHalfEven(c.numerator, c.denominator), c.rounded)
      << c.numerator << " / " << c.denominator;
}

INSTANTIATE_TEST_SUITE_P(Halves, DivideHalfEvenTest,
                         testing::Values(RoundCase{5, 2, 2}, RoundCase{7, 2, 4}, RoundCase{1, 2, 0},
                                         RoundCase{3, 2, 2}, RoundCase{10, 4, 2},
                                         RoundCase{14, 4, 4}, RoundCase{7, 3, 2},
                                         RoundCase{8, 3, 3}, RoundCase{-5, 2, -2},
                                         RoundCase{-7, 2, -4}, RoundCase{-7, 3, -2},
                                         RoundCase{0, 5, 0}));

// view lists the lines, caret line, visible lines, first visible line, both ends of the range and
// the current position.
struct VerticalCase {
  const char* name;
  VerticalView view;
  bool forwards;
  int position;
};

class VerticalScrollTest : public testing::TestWithParam<VerticalCase> {};

// The move is the caret line minus the middle line: 130 - 110 = 20 takes position 100 to 120.
// Forwards, a caret on or above the middle moves nothing; backwards, one below it moves nothing.
// In RangeScalesTheMove the caret is 55 lines below the middle, but the range is half as long as
// the text, so 28 positions result.
TEST_P(VerticalScrollTest, BringsTheCaretLineToTheMiddle) {
  const VerticalCase& c = GetParam();
  EXPECT_EQ(VerticalScrollTarget(c.view, c.forwards), c.position);
}

// 1,001 lines with a range 0..1000: one line of travel is one position. 21 visible lines put the
// middle 10 (21 / 2 = 10.5, to even) below the first visible line; 23 put it 12 below.
INSTANTIATE_TEST_SUITE_P(
    Vertical, VerticalScrollTest,
    testing::Values(
        VerticalCase{"ForwardBeyondTheMiddle", {1001, 130, 21, 100, 0, 1000, 100}, true, 120},
        VerticalCase{"OddHalfRoundsUpToEven", {1001, 130, 23, 100, 0, 1000, 100}, true, 118},
        VerticalCase{"ForwardOnTheMiddleStays", {1001, 110, 21, 100, 0, 1000, 100}, true, 100},
        VerticalCase{"ForwardAboveTheMiddleStays", {1001, 101, 21, 100, 0, 1000, 100}, true, 100},
        VerticalCase{"BackwardAboveTheMiddle", {1001, 95, 21, 100, 0, 1000, 100}, false, 85},
        VerticalCase{"BackwardBelowTheMiddleStays", {1001, 120, 21, 100, 0, 1000, 100}, false, 100},
        VerticalCase{"BackwardNeverBelowZero", {1001, 0, 21, 3, 0, 1000, 3}, false, 0},
        VerticalCase{"RangeScalesTheMove", {100, 60, 10, 0, 0, 50, 0}, true, 28},
        VerticalCase{"NoLinesStays", {0, 5, 10, 0, 0, 0, 7}, true, 7}),
    [](const testing::TestParamInfo<VerticalCase>& info) { return info.param.name; });

struct HorizontalCase {
  const char* name;
  HorizontalView view;
  int position;
};

class HorizontalScrollTest : public testing::TestWithParam<HorizontalCase> {};

// An end at 302 or beyond moves the view right by 100, from 40 to 140; a start below 100 moves it
// left by 100, but not below 0. The end takes precedence: start 10 and end 400 meet both
// conditions, and 30 becomes 130.
TEST_P(HorizontalScrollTest, MovesByAQuarter) {
  const HorizontalCase& c = GetParam();
  EXPECT_EQ(HorizontalScrollTarget(c.view), c.position);
}

// A client 402 pixels wide: its quarter is 100 (100.5, to even), the right quarter starts at 302.
INSTANTIATE_TEST_SUITE_P(
    Horizontal, HorizontalScrollTest,
    testing::Values(HorizontalCase{"EndInTheRightQuarter", {402, 250, 302, 40}, 140},
                    HorizontalCase{"EndJustLeftOfTheRightQuarter", {402, 250, 301, 40}, 40},
                    HorizontalCase{"StartInTheLeftQuarter", {402, 99, 150, 340}, 240},
                    HorizontalCase{"StartOnTheLeftQuarter", {402, 100, 150, 340}, 340},
                    HorizontalCase{"LeftNeverBelowZero", {402, 10, 50, 30}, 0},
                    HorizontalCase{"RightWins", {402, 10, 400, 30}, 130}),
    [](const testing::TestParamInfo<HorizontalCase>& info) { return info.param.name; });

}  // namespace
