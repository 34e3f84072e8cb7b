// Where a step through the viewer's recorded hits lands, and how far the view moves to show it.
// Plain arithmetic on byte positions, line numbers and pixels: no widget is known here.
#pragma once

#include <cstdint>
#include <span>

// The viewer's selection when a step starts, and the hit index the view history hands back when
// the step ends the load of a previous or next result.
struct StepStart {
  std::int64_t SelStart = 0;
  std::int64_t SelLength = 0;
  bool HistoryJump = false;
  std::int32_t RestoredIndex = -1;
};

// The first hit that starts after the selection start, or -1. A caret at 0 without a selection
// lies before a hit at 0. A restored index inside the list is where the search starts; one
// outside it starts the search at the first hit.
std::int32_t NextHitIndex(std::span<const std::int64_t> hits, const StepStart& start);

// The last hit that starts before the selection start, or -1. A restored index outside the list
// starts the search at the last hit.
std::int32_t PreviousHitIndex(std::span<const std::int64_t> hits, const StepStart& start);

// numerator / denominator (denominator > 0) rounded to the nearest integer, halves to even.
std::int64_t DivideHalfEven(std::int64_t numerator, std::int64_t denominator);

// The vertical view as a step leaves it: lines of the text, the line holding the selection end,
// the lines that fit the view, the first line in view, and the scroll bar's range and position.
struct VerticalView {
  std::int64_t LineCount = 0;
  std::int64_t CaretLine = 0;
  std::int64_t VisibleLines = 0;
  std::int64_t FirstVisibleLine = 0;
  std::int64_t RangeMin = 0;
  std::int64_t RangeMax = 0;
  std::int64_t Position = 0;
};

// The scroll position that brings the caret line to the middle line, moving only when the caret
// lies beyond the middle in the direction of travel. Never below 0.
std::int64_t VerticalScrollTarget(const VerticalView& view, bool forwards);

// The horizontal view in pixels: the client width, the selection's start and end in the client,
// and the scroll position.
struct HorizontalView {
  int ClientWidth = 0;
  int StartX = 0;
  int EndX = 0;
  std::int64_t Position = 0;
};

// A quarter of the width further when the selection's end reaches the right quarter, a quarter
// back when its start lies in the left quarter. Never below 0.
std::int64_t HorizontalScrollTarget(const HorizontalView& view);
