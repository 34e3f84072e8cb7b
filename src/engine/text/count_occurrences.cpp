#include "engine/text/count_occurrences.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/text/text_search.h"

namespace {

// The occurrences that start in one slice, also those that end in the next one.
struct SliceCount {
  std::int64_t Total = 0;
  TArrayOfInteger Positions;  // its first starts, as many as the whole count records at most
};

SliceCount CountSlice(std::string_view text, const TextFinder& finder, std::size_t slice,
                      bool wholeWord, bool record) {
  SliceCount counted;
  const std::size_t sliceStart = slice * kCountSlice;
  const std::size_t sliceEnd = std::min(text.size(), sliceStart + kCountSlice);
  const std::string_view reach = text.substr(0, sliceEnd + finder.Length() - 1);
  OccurrenceWalk walk(finder, reach, sliceStart);
  for (std::size_t start = walk.Next(); start < sliceEnd; start = walk.Next()) {
    if (wholeWord && !StandsAlone(text, start, finder.Length())) continue;
    ++counted.Total;
    if (record && counted.Positions.size() < kMaxRecordedHits) {
      counted.Positions.push_back(static_cast<std::int64_t>(start));
    }
  }
  return counted;
}

}  // namespace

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
  const std::size_t sliceCount = (Text.size() + kCountSlice - 1) / kCountSlice;
  std::vector<SliceCount> slices(sliceCount);
  // Slices go to whichever thread asks next: the caller's, and a helper on a second core.
  std::atomic<std::size_t> nextSlice = 0;
  std::mutex doneMutex;
  std::condition_variable sliceDone;
  std::size_t done = 0;
  std::exception_ptr helperFailure;
  // Takes slices until none is left, and after each says so.
  const auto countSlices = [&](const auto& afterEach) {
    for (std::size_t slice; (slice = nextSlice++) < sliceCount;) {
      slices[slice] = CountSlice(Text, finder, slice, options.WholeWord, RecordPositions);
      {
        const std::lock_guard lock(doneMutex);
        ++done;
      }
      afterEach();
    }
  };
  std::jthread helper;
  if (sliceCount > 1 && std::thread::hardware_concurrency() > 1) {
    helper = std::jthread([&] {
      try {
        countSlices([&] { sliceDone.notify_one(); });
      } catch (...) {
        const std::lock_guard lock(doneMutex);
        helperFailure = std::current_exception();
        sliceDone.notify_one();
      }
    });
  }
  // The caller hears of every slice once it is searched, whichever thread searched it, so the
  // window answers input between slices while the helper counts too.
  std::size_t heard = 0;
  const auto hearDone = [&](bool wait) {
    std::unique_lock lock(doneMutex);
    if (wait) sliceDone.wait(lock, [&] { return done > heard || helperFailure; });
    if (helperFailure) std::rethrow_exception(helperFailure);
    const std::size_t newlyDone = done - heard;
    lock.unlock();
    for (std::size_t i = 0; i < newlyDone; ++i) {
      ++heard;
      if (AfterSlice) AfterSlice();
    }
  };
  countSlices([&] { hearDone(false); });
  while (heard < sliceCount) hearDone(true);

  std::int64_t total = 0;
  for (const SliceCount& slice : slices) {
    total += slice.Total;
    for (const std::int64_t position : slice.Positions) {
      if (!RecordPositions || HitCount >= kMaxRecordedHits) break;
      Positions.push_back(position);
      ++HitCount;
    }
  }
  return total;
}
