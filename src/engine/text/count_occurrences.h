// Counts (and optionally records) every occurrence of a search text in a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Byte positions in the text: 64-bit, so a text of any size is addressed exactly.
using TArrayOfInteger = std::vector<std::int64_t>;

inline constexpr std::int32_t kMaxRecordedHits = 2500;

// The two options the caller reads from its check boxes at the moment of the call.
struct MatchOptions {
  bool MatchCase = false;
  bool WholeWord = false;
};

// The text is searched in slices of this many bytes; between them the caller may answer input.
inline constexpr std::size_t kCountSlice = std::size_t{32} << 20;

// Returns the total number of occurrences (overlapping ones included). With RecordPositions,
// HitCount and Positions are reset and receive the first 2500 starting offsets; without it they
// are left untouched. SearchLength always receives the length of SearchText. A text of several
// slices is searched on two threads where the machine has a second core; AfterSlice, when
// given, runs on the caller's thread once for each slice searched (the last may be shorter).
std::int64_t CountOccurrences(std::string_view Text, std::string_view SearchText,
                              bool RecordPositions, std::int32_t& SearchLength,
                              std::int32_t& HitCount, TArrayOfInteger& Positions,
                              MatchOptions options,
                              const std::function<void()>& AfterSlice = nullptr);
