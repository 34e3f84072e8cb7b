// The one routine both front ends run a search through: the query's subdirectories option picks
// the walk, the readers ahead change nothing that is shown, and a run without hits ends with the
// summary line.
#include "engine/search/search_runner.h"

#include <gtest/gtest.h>

#include "engine/search/result_lines.h"
#include "recording_host.h"
#include "temp_tree.h"

namespace {

// Heads the hits of one directory in the expected contents; an empty line parts one directory's
// group from the next.
const std::string kSep(kSeparatorLine);

TEST(SearchRunner, WalksAsTheQuerySaysWithOrWithoutReaders) {
  TempTree tree;
  tree.File("top.txt", "needle");
  tree.File("sub/deep.txt", "needle");
  tree.File("sub/other.txt", "nothing");
  struct Case {
    bool subdirectories;
    std::vector<std::string> contents;
    int hits;
  } const cases[] = {
      {true, {kSep, "~/sub/deep.txt", "", kSep, "~/top.txt"}, 2},
      {false, {kSep, "~/top.txt"}, 1},
  };
  for (const auto& c : cases) {
    // Both reader counts must give the same lines in the same order; hits below sub come before
    // those of the start directory.
    for (int readers : {0, 2}) {
      SCOPED_TRACE(std::to_string(c.subdirectories) + " / " + std::to_string(readers));
      RecordingHost host;
      SearchRunState state;
      state.StartDirectory = tree.Root();
      SearchQuery query{"needle", "", "*.*", tree.Root(), host.Current};
      // Set in the query's own copy of the options. host.Current keeps its default, so the row
      // with false passes only if the walk goes by the query.
      query.Options.ScanSubDir = c.subdirectories;
      EXPECT_EQ(RunSearchQuery(query, SystemFileSystem(), host, state,
                               {readers, ProgressFiles::ReadAhead}),
                SearchStatus::Completed);
      EXPECT_EQ(host.Contents, c.contents);
      // other.txt is read but holds no needle, so it adds neither a line nor a hit.
      EXPECT_EQ(state.ContentHitCount, c.hits);
    }
  }
}

TEST(SearchRunner, ACancelledRunSaysSo) {
  TempTree tree;
  tree.File("a/x.txt", "needle");
  RecordingHost host;
  SearchRunState state;
  state.StartDirectory = tree.Root();
  // The host's message callback is the way a cancel arrives in mid-run. The file would be a hit,
  // so the empty contents below show that the flag was seen before it was reported.
  host.OnProcessMessages = [&] { state.CancelRequested = true; };
  EXPECT_EQ(RunSearchQuery({"needle", "", "*.*", tree.Root(), host.Current}, SystemFileSystem(),
                           host, state, {}),
            SearchStatus::Cancelled);
  EXPECT_TRUE(host.Contents.empty());
}

TEST(SearchRunner, OnlyARunWithoutHitsEndsWithTheSummary) {
  // The counts are set by hand and no search runs. One hit of either kind, by name or by content,
  // is enough to suppress the summary.
  struct Case {
    int nameHits, contentHits;
    bool summarized;
  } const cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
  for (const auto& c : cases) {
    RecordingHost host;
    SearchRunState state;
    state.FileMask = "*.*";
    state.NameHitCount = c.nameHits;
    state.ContentHitCount = c.contentHits;
    const auto summary = AppendNothingFoundSummary(host, state, "foo", "", true, false, false);
    EXPECT_EQ(summary.has_value(), c.summarized);
    if (!c.summarized) {
      EXPECT_TRUE(host.Names.empty());
      // Without a summary the optional is empty, so the checks below must not dereference it.
      continue;
    }
    // The line is written to the names, while the hint is only handed back for the caller to show.
    EXPECT_EQ(host.Names, std::vector<std::string>{"Suchtext: \"foo\" nicht gefunden"});
    EXPECT_FALSE(summary->Hint.empty());
  }
}

}  // namespace
