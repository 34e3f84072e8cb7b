// State of one search run shared by the walk, the file scan, the count and the window.
// The values the counting thread reads or writes are atomics; the rest belong to the
// thread that runs the walk.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/search/skip_counts.h"

// How the background count ended; the numbers are the ones the count has always stored.
enum class CountStatus : std::uint8_t {
  Preparing = 255,
  NotFinished = 0,
  Complete = 1,
  Cancelled = 2,
  TimeLimit = 3,
};

// How the search's walk ended.
enum class SearchStatus : std::uint8_t {
  Preparing = 255,
  NotRun = 0,
  Completed = 1,
  Cancelled = 2,
};

struct SearchRunState {
  std::atomic<bool> CancelRequested{false};
  std::atomic<bool> CountStopRequested{false};
  std::atomic<bool> CountIncomplete{false};
  std::atomic<CountStatus> CountResult{CountStatus::NotFinished};
  std::atomic<std::int32_t> CountedDirs{0};
  std::atomic<std::int32_t> CountedFiles{0};

  std::int32_t NameHitCount = 0;
  std::int32_t ContentHitCount = 0;
  std::int32_t CheckedDirs = 0;
  std::int32_t CheckedFiles = 0;
  // What the search's walk left out; reset when a walk starts, complete when it has ended.
  SkipCounts Skipped;

  // Ends with the separator after a successful preparation; "~/" in result lines stands for it.
  std::string StartDirectory;
  std::string FileMask;
};
