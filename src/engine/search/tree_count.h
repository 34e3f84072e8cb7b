// The background count of directories and files that gives the search its progress figures.
// It walks the tree in the same order and with the same filters as the search.
#pragma once

#include <cstdint>
#include <string>

#include "engine/io/file_system.h"
#include "engine/search/run_state.h"

// Receives the count's reports; the window applies them on its own thread, in order.
class CountReporter {
 public:
  virtual ~CountReporter() = default;
  virtual void StartReport() = 0;
  virtual void InterimTotalReport(const std::string& text) = 0;
  virtual void EndReport(CountStatus result, std::int32_t dirs, std::int32_t files) = 0;
  virtual void FailureReport(const std::string& text) = 0;
};

// Both return CountStatus::Complete, CountStatus::Cancelled or CountStatus::TimeLimit.
CountStatus CountTree(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                      const std::string& startDirectory);
CountStatus CountDirectoryFiles(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                                const std::string& startDirectory);

// The whole count: start report, the count itself, end report. Errors reach the caller.
void CountForProgress(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                      const std::string& startDirectory, bool recursive);

// The failure report's text starts so, the reason follows.
inline constexpr const char* kCountFailurePrefix = "problem in creating counting thread:\r";

// CountForProgress with every error turned into the failure report.
void ExecuteCount(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                  const std::string& startDirectory, bool recursive);
