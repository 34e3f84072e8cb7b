// Counts (and optionally records) every match of a pattern in a text, each with its length.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/text/count_occurrences.h"
#include "engine/text/pattern_finder.h"

struct PatternCount {
  std::int64_t Total = 0;
  // The match limit stopped the count: Total holds the matches before that point only.
  bool TooComplex = false;
};

// Matches follow one another, each searched from where the previous one ended; with WholeWord
// only those standing alone count. With RecordPositions, HitCount, Positions and Lengths are
// reset and receive the first 2500 matches' starts and lengths; without it they are left
// untouched. AfterSlice, when given, runs once for each slice of kCountSlice bytes searched
// (the last may be shorter), so the caller may answer input between them.
PatternCount CountPatternOccurrences(std::string_view Text, const PatternFinder& Finder,
                                     bool WholeWord, bool RecordPositions, std::int32_t& HitCount,
                                     TArrayOfInteger& Positions, TArrayOfInteger& Lengths,
                                     const std::function<void()>& AfterSlice = nullptr);
