// The CLI's host for -l: prints the real path of each content hit as it is found. Pane lines are
// only counted; the engine's group openings depend on the counts.
#pragma once

#include <array>
#include <atomic>
#include <chrono>

#include "cli/read_failures.h"
#include "cli/result_output.h"
#include "engine/search/quiet_host.h"

class PathListHost : public QuietSearchHost {
 public:
  // cancel is the run's flag: a failed write ends the search. terminator follows each path.
  PathListHost(const SearchOptions& options, ResultOutput& output, ReadFailures& failures,
               std::atomic<bool>& cancel, char terminator);

  void AppendLine(Pane pane, std::string_view line) override;
  std::int64_t LineCount(Pane pane) override;
  void ProcessMessages() override;
  void ContentHitWritten(std::string_view directory, std::string_view fileName) override;
  // PATH{MEMBER}, or PATH{INNER:MEMBER} for a member of an archive inside the archive.
  void MemberHitWritten(std::string_view directory, std::string_view fileName,
                        std::span<const std::string> members) override;
  void CannotRead(std::string_view path, int error) override;

 private:
  void CancelOnError();

  ResultOutput& output_;
  ReadFailures& failures_;
  std::atomic<bool>& cancel_;
  char terminator_;
  std::array<std::int64_t, 2> lineCounts_{};
  bool unflushed_ = false;
  std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};
