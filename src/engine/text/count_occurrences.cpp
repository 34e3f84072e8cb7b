#include "engine/text/count_occurrences.h"

#include "engine/text/text_search.h"

std::int64_t CountOccurrences(std::string_view Text, std::string_view SearchText,
                              bool RecordPositions, std::int32_t& SearchLength,
                              std::int32_t& HitCount, TArrayOfInteger& Positions,
                              MatchOptions options) {
  SearchLength = static_cast<std::int32_t>(SearchText.size());
  if (RecordPositions) {
    HitCount = 0;
    Positions.clear();
  }
  if (Text.empty() || SearchText.empty()) return 0;

  const TextFinder finder(SearchText, options.MatchCase);
  std::int64_t total = 0;
  // Restarting one byte after each found start keeps overlapping occurrences.
  for (std::size_t start = finder.Find(Text); start != TextFinder::npos;
       start = finder.Find(Text, start + 1)) {
    if (options.WholeWord && !StandsAlone(Text, start, SearchText.size())) continue;
    ++total;
    if (RecordPositions && HitCount < kMaxRecordedHits) {
      Positions.push_back(static_cast<std::int64_t>(start));
      ++HitCount;
    }
  }
  return total;
}
