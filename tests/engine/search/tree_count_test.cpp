/*
 * Checks the count that runs beside a search to give its progress a total. The count walks the
 * tree, keeps its totals and result in SearchRunState and tells a CountReporter about the start,
 * interim totals and end. Cancel and time limit reach it as flags in the same state, which the
 * tests set from inside a report or beforehand. The totals are also held against a real walk of
 * the same tree.
 */
#include "engine/search/tree_count.h"
#include "engine/io/read_scratch.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/search/directory_walk.h"
#include "numbered_name.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

// Writes each call as one string, so a test can compare the whole sequence. The end reads as
// result, directories, files: "end 1 5 4" is a complete count of 5 directories and 4 files.
struct RecordingReporter : CountReporter {
  std::vector<std::string> Reports;
  // Called from within the count after the text is recorded, which lets a test raise a flag at a
  // known point.
  std::function<void()> OnInterim;
  void StartReport() override { Reports.push_back("start"); }
  void InterimTotalReport(const std::string& text) override {
    Reports.push_back(text);
    if (OnInterim) OnInterim();
  }
  void EndReport(CountStatus result, std::int32_t dirs, std::int32_t files) override {
    Reports.push_back("end " + std::to_string(static_cast<int>(result)) + " " +
                      std::to_string(dirs) + " " + std::to_string(files));
  }
  void FailureReport(const std::string& text) override { Reports.push_back("failure " + text); }
};

// Five directories (a, a0, a1, a2, b) and four files. The empty a/a0 matters: it brings an interim
// report while both totals are still 0.
void MakeTree(const TempTree& tree) {
  tree.Dir("a/a0");
  tree.Dir("a/a1");
  tree.Dir("a/a2");
  tree.Dir("b");
  tree.File("a/a1/f1");
  tree.File("a/a1/f2");
  tree.File("b/f3");
  tree.File("top");
}

TEST(TreeCount, TotalsEqualWhatTheWalkChecks) {
  TempTree tree;
  MakeTree(tree);
  SearchRunState state;
  RecordingReporter reporter;
  CountForProgress(SystemFileSystem(), state, reporter, tree.Root(), true);
  EXPECT_EQ(state.CountResult, CountStatus::Complete);
  EXPECT_EQ(state.CountedDirs, 5);  // the start directory left out
  EXPECT_EQ(state.CountedFiles, 4);

  // A second state keeps the walk's numbers apart from the count's. Both must treat the start
  // directory alike, or progress would not end at its total.
  SearchRunState walked;
  walked.StartDirectory = tree.Root();
  RecordingHost host;
  ReadScratch scratch;
  const SearchQuery query{"zzz", "", "*.*", tree.Root(), host.Current};
  SearchContext context{SystemFileSystem(), host, walked, scratch, query};
  ScanDirectory(context);
  EXPECT_EQ(walked.CheckedDirs, state.CountedDirs.load());
  EXPECT_EQ(walked.CheckedFiles, state.CountedFiles.load());

  // Interim totals while the file count is divisible by 50: here after the empty a/a0.
  const std::vector<std::string> expected = {"start", "Gesamt: 0 (Dir) / 0 (Dat)",
                                             "Gesamt: 5 (Dir) / 4 (Dat)", "end 1 5 4"};
  EXPECT_EQ(reporter.Reports, expected);
}

TEST(TreeCount, CancelAndTimeLimitEndTheCount) {
  TempTree tree;
  MakeTree(tree);
  struct Case {
    bool cancel;
    CountStatus result;
    std::string end;
  } const cases[] = {{true, CountStatus::Cancelled, "end 2 0 0"},
                     {false, CountStatus::TimeLimit, "end 3 0 0"}};
  for (const auto& c : cases) {
    SearchRunState state;
    RecordingReporter reporter;
    // The first interim report comes at 0 directories and 0 files, so a count that stops there
    // ends with "0 0". The conditional picks the flag itself, not a copy, and the assignment sets
    // it.
    reporter.OnInterim = [&] {
      (c.cancel ? state.CancelRequested : state.CountStopRequested) = true;
    };
    CountForProgress(SystemFileSystem(), state, reporter, tree.Root(), true);
    EXPECT_EQ(state.CountResult, c.result);
    EXPECT_FALSE(state.CountStopRequested);  // cleared at the end of a recursive count
    // Only the time limit's closing report is compared; after a cancel the test looks at the state
    // alone.
    if (!c.cancel) {
      EXPECT_EQ(reporter.Reports.back(), c.end);
    }
  }
}

TEST(TreeCount, SingleDirectoryReportsEvery5000Files) {
  TempTree tree;
  tree.Dir("sub");
  // One file more than the interval, so the report at 5000 and the closing total of 5001 are told
  // apart.
  for (int i = 0; i < 5001; ++i) tree.File(NumberedName("f", i));
  SearchRunState state;
  RecordingReporter reporter;
  CountForProgress(SystemFileSystem(), state, reporter, tree.Root(), false);
  // The interim texts name files only, but the end report still counts the directory sub.
  const std::vector<std::string> expected = {"start", "Gesamt: 5000 (Dat)", "Gesamt: 5001 (Dat)",
                                             "end 1 1 5001"};
  EXPECT_EQ(reporter.Reports, expected);

  SearchRunState stopped;
  RecordingReporter stopReporter;
  // Raised before the start, yet 5000 files are counted: a single directory's count looks at the
  // flag only at each interval, not at each file.
  stopped.CountStopRequested = true;
  CountForProgress(SystemFileSystem(), stopped, stopReporter, tree.Root(), false);
  EXPECT_EQ(stopped.CountResult, CountStatus::TimeLimit);
  EXPECT_EQ(stopped.CountedFiles, 5000);
}

TEST(TreeCount, UnlistableDirectoryCountsAsEmpty) {
  TempTree tree;
  MakeTree(tree);
  ScriptedFileSystem files;
  // The key needs the final separator. a1 itself still counts, so there are 5 directories, but its
  // two files are lost: 4 - 2 = 2.
  files.Unlistable.insert(tree.Path("a/a1/"));
  SearchRunState state;
  RecordingReporter reporter;
  CountForProgress(files, state, reporter, tree.Root(), true);
  EXPECT_EQ(state.CountedDirs, 5);
  EXPECT_EQ(state.CountedFiles, 2);
}

TEST(TreeCount, AnErrorBecomesTheFailureReport) {
  // Fails at the first listing, so "/" is never really read. ExecuteCount has to catch the
  // exception and pass its text on behind the carriage return.
  struct ThrowingFileSystem : ScriptedFileSystem {
    DirListing ListDirectory(const std::string&) override { throw std::runtime_error("kaputt"); }
  } files;
  SearchRunState state;
  RecordingReporter reporter;
  ExecuteCount(files, state, reporter, "/", true);
  EXPECT_EQ(reporter.Reports.back(), "failure problem in creating counting thread:\rkaputt");
  // A failed count must not look complete, as its totals can't serve as the end of the progress.
  EXPECT_EQ(state.CountResult, CountStatus::NotFinished);
}

}  // namespace
