/*
 * Runs one count from start report to end report, over a whole tree or over a single directory's
 * own entries. ExecuteCount wraps CountForProgress, which picks CountTree or CountDirectoryFiles.
 * Both keep their running totals in the shared SearchRunState and poll its two stop flags there,
 * so one state serves one count at a time.
 */
#include "engine/search/tree_count.h"

#include <exception>

#include "engine/search/post_order_walk.h"

namespace {

std::int32_t FileCount(const DirListing& listing) {
  std::int32_t count = 0;
  for (const DirEntry& entry : listing.Entries)
    if (entry.Kind == EntryKind::File) ++count;
  return count;
}

// Cancel is asked first, so it wins when both flags are set.
CountStatus CountOutcome(const SearchRunState& state) {
  if (state.CancelRequested) return CountStatus::Cancelled;
  if (state.CountStopRequested) return CountStatus::TimeLimit;
  return CountStatus::Complete;
}

std::string TreeTotalText(const SearchRunState& state) {
  return "Gesamt: " + std::to_string(state.CountedDirs) + " (Dir) / " +
         std::to_string(state.CountedFiles) + " (Dat)";
}

}  // namespace

CountStatus CountTree(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                      const std::string& startDirectory) {
  state.CountedFiles = 0;
  state.CountedDirs = -1;  // the start directory itself is not counted
  PostOrderWalk walk(files, startDirectory);
  while (walk.Next()) {
    // Looked at before a directory is added, so the totals hold whole directories only.
    if (state.CancelRequested || state.CountStopRequested) break;
    // With two subdirectories the walk gives three listings: -1 + 3 = 2.
    ++state.CountedDirs;
    state.CountedFiles += FileCount(walk.Listing());
    if (state.CountedFiles % 50 == 0) reporter.InterimTotalReport(TreeTotalText(state));
  }
  reporter.InterimTotalReport(TreeTotalText(state));
  return CountOutcome(state);
}

CountStatus CountDirectoryFiles(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                                const std::string& startDirectory) {
  state.CountedDirs = 1;
  state.CountedFiles = 0;
  const DirListing listing = files.ListDirectory(startDirectory);
  for (const DirEntry& entry : listing.Entries) {
    if (entry.Kind != EntryKind::File) continue;
    ++state.CountedFiles;
    // The flags are polled only at each 5000th file, together with the report; the listing is
    // already complete by then.
    if (state.CountedFiles % 5000 == 0) {
      reporter.InterimTotalReport("Gesamt: " + std::to_string(state.CountedFiles) + " (Dat)");
      if (state.CancelRequested || state.CountStopRequested) break;
    }
  }
  reporter.InterimTotalReport("Gesamt: " + std::to_string(state.CountedFiles) + " (Dat)");
  return CountOutcome(state);
}

void CountForProgress(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                      const std::string& startDirectory, bool recursive) {
  reporter.StartReport();
  if (!recursive) {
    state.CountResult = CountDirectoryFiles(files, state, reporter, startDirectory);
  } else {
    state.CountResult = CountTree(files, state, reporter, startDirectory);
    // Cleared only after CountTree has turned it into TimeLimit; any earlier and the outcome would
    // read Complete.
    state.CountStopRequested = false;
    // After a time limit the end report carries 0 and 0, not the partial totals.
    if (state.CountResult == CountStatus::TimeLimit) {
      state.CountedDirs = 0;
      state.CountedFiles = 0;
    }
  }
  reporter.EndReport(state.CountResult, state.CountedDirs, state.CountedFiles);
}

void ExecuteCount(FileSystem& files, SearchRunState& state, CountReporter& reporter,
                  const std::string& startDirectory, bool recursive) {
  try {
    // An exception from the count skips EndReport; the failure report then takes its place.
    CountForProgress(files, state, reporter, startDirectory, recursive);
  } catch (const std::exception& error) {
    reporter.FailureReport(kCountFailurePrefix + std::string(error.what()));
  }
}
