// What a search leaves out is counted by reason, once per file or directory, the same whether the
// contents are read on the walk's thread or ahead of it, and afresh for each run.
#include "engine/search/skip_counts.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/io/read_scratch.h"
#include "engine/io/read_sizes.h"
#include "engine/search/content_prefetch.h"
#include "engine/search/directory_walk.h"
#include "engine/search/read_rule.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

// Files binary, too large, archive, unreadable, text; directories unreadable, virtual, entered.
using Counts = std::array<std::int64_t, 8>;

Counts CountsOf(const SkipCounts& skipped) {
  return {skipped.Of(FileSkip::Binary),
          skipped.Of(FileSkip::TooLarge),
          skipped.Of(FileSkip::ArchiveOrOffice),
          skipped.Of(FileSkip::Unreadable),
          skipped.Of(FileSkip::Text),
          skipped.Of(DirSkip::Unreadable),
          skipped.Of(DirSkip::VirtualFileSystem),
          skipped.Of(DirSkip::AlreadyEntered)};
}

// Searches the tree as the command line does: with readers ahead of the walk when asked for and
// the search reads contents at all.
void Search(FileSystem& files, SearchRunState& state, RecordingHost& host, const std::string& root,
            const std::string& primary, int workers) {
  state.StartDirectory = root;
  const SearchQuery query{primary, "", "*.*", root, host.Current};
  const std::unique_ptr<ContentPrefetcher> prefetcher =
      StartContentPrefetch(files, query, {workers, ProgressFiles::ReadAhead});
  ReadScratch scratch;
  SearchContext context{
      prefetcher ? prefetcher->Files() : files, host, state, scratch, query, prefetcher.get()};
  if (host.Current.ScanSubDir)
    ScanDirectory(context);
  else
    ScanSingleDirectory(context);
}

TEST(SkipCounts, EachReasonOnceByTheOptions) {
  TempTree tree;
  tree.File("text.txt", "needle");
  tree.File("long.txt", std::string(2 * kReadPiece, 'x') + "needle");  // read piece by piece
  tree.File("nul.bin", std::string("needle\0", 7));
  tree.File("big.txt", "needle");
  std::filesystem::resize_file(tree.Path("big.txt"), kSizeLimit + 1);  // NULs after the text
  tree.File("pack.zip", "needle");
  tree.File("locked.txt", "needle");
  tree.File("broken.txt", "needle");
  tree.File("empty.txt", "");
  tree.File("sub/inner.txt", "needle");
  tree.File("closed/unseen.txt", "needle");
  std::filesystem::create_directory_symlink("..", tree.Path("sub/up"));   // a loop
  std::filesystem::create_directory_symlink("sub", tree.Path("zlink"));   // entered before
  std::filesystem::create_directory_symlink("/proc", tree.Path("proc"));  // a virtual one
  ScriptedFileSystem files;
  files.Unopenable = {tree.Path("locked.txt")};
  files.FailEveryRead = {tree.Path("broken.txt")};
  files.Unlistable = {tree.Path("closed/")};

  struct Case {
    const char* name;
    std::string primary;
    SearchOptions options;
    Counts expected;
  } const cases[] = {
      {"first-start options", "needle", {}, {1, 1, 1, 2, 0, 1, 1, 2}},
      // long.txt is judged as it is read, the others whole.
      {"binary files, no text files",
       "needle",
       {.ScanTxtFile = false, .ScanBinFile = true},
       {0, 1, 1, 2, 3, 1, 1, 2}},
      // big.txt is read now, and found binary as it is read.
      {"large files, archives read",
       "needle",
       {.LargeFiles = true, .IgnoreZip = false},
       {2, 0, 0, 2, 0, 1, 1, 2}},
      // A search by name reads no content but opens each file; only the open failures count.
      {"by name alone", "", {}, {0, 0, 0, 1, 0, 1, 1, 2}},
      {"neither kind of file", "needle", {.ScanTxtFile = false}, {0, 0, 0, 0, 0, 1, 1, 2}},
      {"start directory alone", "needle", {.ScanSubDir = false}, {1, 1, 1, 2, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // One state for both runs, as the window keeps one: each run counts afresh.
    SearchRunState state;
    for (int workers : {0, 2}) {
      SCOPED_TRACE(std::string(c.name) + ", readers: " + std::to_string(workers));
      RecordingHost host;
      host.Current = c.options;
      Search(files, state, host, tree.Root(), c.primary, workers);
      EXPECT_EQ(CountsOf(state.Skipped), c.expected);
    }
  }
}

TEST(SkipCounts, VanishedAndOutOfMemoryAreUnreadable) {
  TempTree tree;
  tree.File("gone.txt", "needle");
  tree.File("nomem.txt", "needle");
  tree.File("gonedir/inner.txt", "needle");
  tree.File("kept.txt", "needle");
  ScriptedFileSystem files;
  files.NoMemory = {tree.Path("nomem.txt")};
  // Once the start directory is listed, a file and a directory of it vanish.
  files.BeforeList = [&](const std::string& path) {
    if (path != tree.Path("gonedir/")) return;
    std::filesystem::remove(tree.Path("gone.txt"));
    std::filesystem::remove_all(tree.Path("gonedir"));
  };
  for (int workers : {0, 2}) {
    SCOPED_TRACE(workers);
    tree.File("gone.txt", "needle");
    tree.File("gonedir/inner.txt", "needle");
    RecordingHost host;
    SearchRunState state;
    Search(files, state, host, tree.Root(), "needle", workers);
    EXPECT_EQ(CountsOf(state.Skipped), (Counts{0, 0, 0, 2, 0, 1, 0, 0}));
    EXPECT_EQ(host.Contents.back(), "~/kept.txt");
  }
}

TEST(SkipCounts, EmptyFilesAreNeitherTextNorBinary) {
  // The machine's file system, which reads starts ahead in batches where it can.
  TempTree tree;
  tree.File("empty.txt", "");
  tree.File("text.txt", "needle");
  tree.File("nul.bin", std::string("needle\0", 7));
  for (const bool text : {false, true}) {
    SCOPED_TRACE(text);
    RecordingHost host;
    host.Current.ScanTxtFile = text;
    host.Current.ScanBinFile = !text;
    SearchRunState state;
    Search(SystemFileSystem(), state, host, tree.Root(), "needle", 0);
    EXPECT_EQ(state.Skipped.Of(FileSkip::Text), text ? 0 : 1);
    EXPECT_EQ(state.Skipped.Of(FileSkip::Binary), text ? 1 : 0);
    EXPECT_EQ(state.Skipped.Total(), 1);
  }
}

}  // namespace
