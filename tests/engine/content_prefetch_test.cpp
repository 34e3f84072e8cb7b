/*
 * Checks that reading file contents ahead on worker threads changes nothing a search shows.
 * Search() runs one walk over a tree, with a prefetcher for one or more workers or without one for
 * zero, and returns the names and contents the host recorded, which the tests compare. The
 * prefetcher gets the same start, mask, texts and options as the walk, because it has to foretell
 * which files the walk will ask for and in what order.
 */
#include "engine/io/content_prefetch.h"
#include "engine/io/read_scratch.h"

#include <gtest/gtest.h>

#include "engine/search/directory_walk.h"
#include "numbered_name.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

struct Panes {
  std::vector<std::string> names, contents;
  bool operator==(const Panes&) const = default;
};

Panes Search(FileSystem& files, const std::string& start, const SearchOptions& options,
             const std::string& primary, const std::string& second, int workers) {
  RecordingHost host;
  host.Current = options;
  SearchRunState state;
  state.StartDirectory = start;
  // Optional, so that with no workers none is made. It has to outlive the scan, as the context
  // points to it.
  std::optional<ContentPrefetcher> prefetcher;
  if (workers > 0) prefetcher.emplace(files, start, "*.*", primary, second, options, workers);
  ReadScratch scratch;
  SearchContext context{prefetcher ? prefetcher->Files() : files, host, state, scratch,
                        prefetcher ? &*prefetcher : nullptr};
  if (options.ScanSubDir)
    ScanDirectory(context, start, "*.*", primary, second);
  else
    ScanSingleDirectory(context, start, "*.*", primary, second);
  return {host.Names, host.Contents};
}

TEST(ContentPrefetch, SameResultsAsReadingOnTheWalksThread) {
  TempTree tree;
  for (int d = 0; d < 6; ++d) {
    for (int f = 0; f < 25; ++f) {
      const std::string name = NumberedName(NumberedName("d", d) + "/sub/f", f);
      tree.File(name + ".txt", f % 3 ? "some needle text" : "nothing");
      // The length of 8 is given so that the zero byte in the middle is kept; without it the
      // string would end after "needle".
      if (f % 7 == 0) tree.File(name + ".bin", std::string("needle\0x", 8));
    }
  }
  tree.File("d2/locked.txt", "needle");
  tree.File("d4/doc.zip", "needle");
  ScriptedFileSystem files;
  files.Unopenable.insert(tree.Path("d2/locked.txt"));

  SearchOptions binary;
  binary.ScanBinFile = true;
  SearchOptions single;
  single.ScanSubDir = false;
  SearchOptions wholeWord;
  wholeWord.WholeWord = true;
  for (const SearchOptions& options : {SearchOptions{}, binary, single, wholeWord}) {
    const Panes inline_ = Search(files, tree.Root(), options, "needle", "", 0);
    for (int workers : {1, 3}) {
      EXPECT_EQ(Search(files, tree.Root(), options, "needle", "", workers), inline_);
      EXPECT_EQ(Search(files, tree.Root(), options, "needle", "text", workers),
                Search(files, tree.Root(), options, "needle", "text", 0));
    }
  }
}

TEST(ContentPrefetch, FilesTheWalkDoesNotExpectAreReadInline) {
  TempTree tree;
  tree.File("a.txt", "needle");
  tree.File("b.txt", "needle");
  ScriptedFileSystem files;
  SearchOptions options;
  ContentPrefetcher prefetcher(files, tree.Root(), "*.*", "needle", "", options, 2);
  // b.txt is asked for out of turn, a.txt being first in the walk. The refusal must not use up
  // a.txt, which is still handed out next.
  EXPECT_FALSE(prefetcher.Take(tree.Path("b.txt")).has_value());
  auto first = prefetcher.Take(tree.Path("a.txt"));
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->Matched);
}

}  // namespace
