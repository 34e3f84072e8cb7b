#include "cli/path_list_host.h"

namespace {

// Paths reach a reader such as `head -1` this soon after they are found, without a write per
// path when hits come thick.
constexpr std::chrono::milliseconds kFlushInterval{10};

}  // namespace

PathListHost::PathListHost(const SearchOptions& options, ResultOutput& output,
                           ReadFailures& failures, std::atomic<bool>& cancel, char terminator)
    : QuietSearchHost(options),
      output_(output),
      failures_(failures),
      cancel_(cancel),
      terminator_(terminator) {}

void PathListHost::AppendLine(Pane pane, std::string_view) {
  ++lineCounts_[static_cast<int>(pane)];
}

std::int64_t PathListHost::LineCount(Pane pane) {
  return lineCounts_[static_cast<int>(pane)];
}

// Called once per directory and before each file is read.
void PathListHost::ProcessMessages() {
  if (!unflushed_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastFlush_ < kFlushInterval) return;
  output_.Flush();
  unflushed_ = false;
  lastFlush_ = now;
  CancelOnError();
}

// The path as the search knows it: the pane line cannot tell a binary mark from a name ending
// in " *", and a CR in a name stays a CR.
void PathListHost::ContentHitWritten(std::string_view directory, std::string_view fileName) {
  output_.Write(directory);
  output_.Write(fileName);
  output_.Put(terminator_);
  unflushed_ = true;
  CancelOnError();
}

void PathListHost::MemberHitWritten(std::string_view directory, std::string_view fileName,
                                    std::span<const std::string> members) {
  output_.Write(directory);
  output_.Write(fileName);
  char between = '{';
  for (const std::string& member : members) {
    output_.Put(between);
    output_.Write(member);
    between = ':';
  }
  output_.Put('}');
  output_.Put(terminator_);
  unflushed_ = true;
  CancelOnError();
}

// The paths found so far go out first, so that the reasons follow the results they come after.
void PathListHost::CannotRead(std::string_view path, int error) {
  output_.Flush();
  unflushed_ = false;
  CancelOnError();
  failures_.Report(path, error);
}

// Nobody reads the rest (a closed pipe) or it cannot be stored: searching on is wasted.
void PathListHost::CancelOnError() {
  if (output_.Error() != 0) cancel_ = true;
}
