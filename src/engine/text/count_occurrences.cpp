#include "engine/text/count_occurrences.h"

#include <algorithm>

#include "engine/text/text_search.h"

std::int64_t CountOccurrences(std::string_view Text, std::string_view SearchText,
                              bool RecordPositions, std::int32_t& SearchLength,
                              std::int32_t& HitCount, TArrayOfInteger& Positions,
                              MatchOptions options, const std::function<void()>& AfterSlice) {
  SearchLength = static_cast<std::int32_t>(SearchText.size());
  if (RecordPositions) {
    HitCount = 0;
    Positions.clear();
  }
  if (Text.empty() || SearchText.empty()) return 0;

  const TextFinder finder(SearchText, options.MatchCase);
  std::int64_t total = 0;
  for (std::size_t sliceStart = 0; sliceStart < Text.size(); sliceStart += kCountSlice) {
    // A slice takes the occurrences that start in it, also those that end in the next one.
    const std::size_t sliceEnd = std::min(Text.size(), sliceStart + kCountSlice);
    const std::string_view reach = Text.substr(0, sliceEnd + SearchText.size() - 1);
    // Restarting one byte after each found start keeps overlapping occurrences.
    for (std::size_t start = finder.Find(reach, sliceStart); start < sliceEnd;
         start = finder.Find(reach, start + 1)) {
      if (options.WholeWord && !StandsAlone(Text, start, SearchText.size())) continue;
      ++total;
      if (RecordPositions && HitCount < kMaxRecordedHits) {
        Positions.push_back(static_cast<std::int64_t>(start));
        ++HitCount;
      }
    }
    if (AfterSlice) AfterSlice();
  }
  return total;
}
