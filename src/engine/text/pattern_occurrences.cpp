/*
 * Steps one scanner through the text, resuming where each match ended, while totalling matches,
 * recording the first ones on request and calling back as slices are passed.
 */
#include "engine/text/pattern_occurrences.h"

PatternCount CountPatternOccurrences(std::string_view Text, const PatternFinder& Finder,
                                     bool WholeWord, bool RecordPositions, std::int32_t& HitCount,
                                     TArrayOfInteger& Positions, TArrayOfInteger& Lengths,
                                     const std::function<void()>& AfterSlice) {
  if (RecordPositions) {
    HitCount = 0;
    Positions.clear();
    Lengths.clear();
  }
  PatternCount count;
  // Rounded up so a shorter last slice counts; an empty text has none and brings no calls.
  const std::size_t sliceCount = (Text.size() + kCountSlice - 1) / kCountSlice;
  std::size_t slicesDone = 0;
  // Tells of every slice that lies wholly before end.
  const auto passSlicesBefore = [&](std::size_t end) {
    for (; slicesDone < sliceCount && (slicesDone + 1) * kCountSlice <= end; ++slicesDone) {
      if (AfterSlice) AfterSlice();
    }
  };
  PatternScanner scanner(Finder, Text, WholeWord);
  for (std::size_t from = 0;;) {
    // CountFrom yields no positions, so it must wait until none are wanted or the record is full.
    if (!RecordPositions || HitCount >= kMaxRecordedHits) {
      if (const std::optional<std::int64_t> rest = scanner.CountFrom(from)) {
        count.Total += *rest;
        break;
      }
    }
    const PatternMatch match = scanner.Next(from);
    if (match.Outcome == PatternOutcome::TooComplex) count.TooComplex = true;
    if (match.Outcome != PatternOutcome::Found) break;
    passSlicesBefore(match.Start);
    ++count.Total;
    if (RecordPositions && HitCount < kMaxRecordedHits) {
      Positions.push_back(static_cast<std::int64_t>(match.Start));
      Lengths.push_back(static_cast<std::int64_t>(match.Length));
      ++HitCount;
    }
    // A found match is never empty, so from advances.
    from = match.Start + match.Length;
  }
  // Makes the calls still due after any break: with 2.5 slices of text, the third ends at 3,
  // within 3.5.
  passSlicesBefore(Text.size() + kCountSlice);
  return count;
}
