#include "engine/search/content_prefetch.h"
#include "engine/io/read_scratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/io/read_sizes.h"
#include "engine/search/directory_walk.h"
#include "engine/search/file_content.h"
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
             const std::string& primary, const std::string& second, int workers,
             const std::function<void(RecordingHost&, SearchRunState&)>& onProcessMessages = {},
             ProgressFiles progressFiles = ProgressFiles::ReadAhead) {
  RecordingHost host;
  host.Current = options;
  SearchRunState state;
  if (onProcessMessages) host.OnProcessMessages = [&] { onProcessMessages(host, state); };
  state.StartDirectory = start;
  const SearchQuery query{primary, second, "*.*", start, options};
  std::optional<ContentPrefetcher> prefetcher;
  if (workers > 0) prefetcher.emplace(files, query, workers, progressFiles);
  ReadScratch scratch;
  SearchContext context{prefetcher ? prefetcher->Files() : files, host, state, scratch, query,
                        prefetcher ? &*prefetcher : nullptr};
  if (options.ScanSubDir)
    ScanDirectory(context);
  else
    ScanSingleDirectory(context);
  return {host.Names, host.Contents};
}

TEST(ContentPrefetch, SameResultsAsReadingOnTheWalksThread) {
  TempTree tree;
  for (int d = 0; d < 6; ++d) {
    for (int f = 0; f < 25; ++f) {
      const std::string name = NumberedName(NumberedName("d", d) + "/sub/f", f);
      tree.File(name + ".txt", f % 3 ? "some needle text" : "nothing");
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
  const SearchQuery query{"needle", "", "*.*", tree.Root(), options};
  ContentPrefetcher prefetcher(files, query, 2);
  RecordingHost host;
  SearchRunState state;
  ReadScratch scratch;
  SearchContext context{prefetcher.Files(), host, state, scratch, query, &prefetcher};
  EXPECT_FALSE(prefetcher.Take(tree.Path("b.txt"), context).has_value());
  auto first = prefetcher.Take(tree.Path("a.txt"), context);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->Matched);
}

// The options are read live: a change during the run counts from the next file on, exactly as
// when every file is read on the walk's thread.
TEST(ContentPrefetch, OptionsChangedDuringTheRunCountFromTheNextFile) {
  TempTree tree;
  for (int d = 0; d < 8; ++d) {
    for (int f = 0; f < 6; ++f) {
      const std::string name = NumberedName("d", d) + NumberedName("/f", f);
      tree.File(name + ".txt", f % 2 ? "a Needle here" : "a needles here");
      tree.File(name + ".bin", std::string("needle\0", 7));
    }
  }
  ScriptedFileSystem files;
  struct Change {
    const char* name;
    std::function<void(SearchOptions&)> apply;
  };
  const std::vector<Change> changes = {
      {"match case on", [](SearchOptions& o) { o.MatchCase = true; }},
      {"whole word on", [](SearchOptions& o) { o.WholeWord = true; }},
      {"binary files on", [](SearchOptions& o) { o.ScanBinFile = true; }},
      {"text files off", [](SearchOptions& o) { o.ScanTxtFile = false; }},
  };
  for (const Change& change : changes) {
    for (int at : {1, 20, 45}) {
      std::string trace(change.name);
      trace += NumberedName(" at call ", at);
      SCOPED_TRACE(trace);
      auto changeAt = [&](RecordingHost& host, SearchRunState&) {
        if (host.ProcessCalls == at) change.apply(host.Current);
      };
      const Panes inline_ = Search(files, tree.Root(), {}, "needle", "", 0, changeAt);
      EXPECT_EQ(Search(files, tree.Root(), {}, "needle", "", 2, changeAt), inline_);
    }
  }
}

// A reader that ends a file later in walk order before an earlier one changes nothing: the walk
// waits for the earlier one and writes in its own order.
TEST(ContentPrefetch, AFileReadyBeforeAnEarlierOneWaitsItsTurn) {
  TempTree tree;
  tree.File("a/early.txt", "needle");
  tree.File("a/next.txt", "needle");
  tree.File("b/late.txt", "needle");
  tree.File("c/last.txt", "needle");
  tree.File("top.txt", "needle");
  ScriptedFileSystem plain;
  const Panes expected = Search(plain, tree.Root(), {}, "needle", "", 0);
  ScriptedFileSystem files;
  std::mutex lock;
  std::condition_variable opened;
  bool lateOpened = false;
  // The first file in walk order is held back until a reader has opened a later one.
  files.BeforeOpen = [&](const std::string& path) {
    std::unique_lock held(lock);
    if (path == tree.Path("b/late.txt")) {
      lateOpened = true;
      opened.notify_all();
    } else if (path == tree.Path("a/early.txt")) {
      opened.wait(held, [&] { return lateOpened; });
    }
  };
  EXPECT_EQ(Search(files, tree.Root(), {}, "needle", "", 2), expected);
  EXPECT_TRUE(lateOpened);
}

// A cancel while readers have jobs under way ends the run where the walk is, with what reading on
// the walk's thread alone would have written; the readers end with it.
TEST(ContentPrefetch, ACancelWithJobsUnderWayEndsLikeOneWithout) {
  TempTree tree;
  for (int d = 0; d < 6; ++d)
    for (int f = 0; f < 40; ++f)
      tree.File(NumberedName(NumberedName("d", d) + "/f", f) + ".txt",
                f % 3 ? "needle" : "nothing");
  ScriptedFileSystem files;
  for (int at : {1, 2, 30, 100, 200}) {
    SCOPED_TRACE(at);
    auto cancelAt = [&](RecordingHost& host, SearchRunState& state) {
      if (host.ProcessCalls == at) state.CancelRequested = true;
    };
    const Panes inline_ = Search(files, tree.Root(), {}, "needle", "", 0, cancelAt);
    for (int workers : {1, 4}) {
      SCOPED_TRACE(workers);
      EXPECT_EQ(Search(files, tree.Root(), {}, "needle", "", workers, cancelAt), inline_);
    }
  }
}

// Large files of one directory, in one job, are read by several readers side by side: each large
// file's open waits until the other one's has begun, which one reader alone could never see.
TEST(ContentPrefetch, LargeFilesOfOneDirectoryAreReadSideBySide) {
  ReadScratch probe;
  if (!probe.Ring()) GTEST_SKIP() << "no batched reads on this system";
  TempTree tree;
  std::string large(2 * kReadPiece, 'x');
  large.replace(large.size() - 6, 6, "needle");
  tree.File("a/first.txt", large);
  tree.File("a/second.txt", large);
  tree.File("a/small.txt", "needle");
  ScriptedFileSystem plain;
  const Panes expected = Search(plain, tree.Root(), {}, "needle", "", 0);
  ScriptedFileSystem files;
  files.PassStartReads = true;
  std::mutex lock;
  std::condition_variable opened;
  std::set<std::string> begun;
  std::vector<bool> metTheOther;
  files.BeforeOpen = [&](const std::string& path) {
    if (!path.ends_with("first.txt") && !path.ends_with("second.txt")) return;
    std::unique_lock held(lock);
    begun.insert(path);
    opened.notify_all();
    // Bounded only so that a failure ends the test instead of hanging it.
    metTheOther.push_back(
        opened.wait_for(held, std::chrono::seconds(20), [&] { return begun.size() == 2; }));
  };
  EXPECT_EQ(Search(files, tree.Root(), {}, "needle", "", 2), expected);
  EXPECT_EQ(metTheOther, (std::vector<bool>{true, true}));
}

// A walk with a core to spare does queued jobs while it waits: with one reader held at its first
// file until another thread opens one, only the walk can open that other file.
TEST(ContentPrefetch, TheWalkDoesQueuedJobsWhileItWaitsForALoneReader) {
  if (UsableCores() < 2) GTEST_SKIP() << "no core beside the reader";
  TempTree tree;
  tree.File("b/x.txt", "needle");
  tree.File("c/y.txt", "needle");
  tree.File("top.txt", "needle");
  ScriptedFileSystem plain;
  const Panes expected = Search(plain, tree.Root(), {}, "needle", "", 0);
  ScriptedFileSystem files;
  std::mutex lock;
  std::condition_variable opened;
  std::set<std::thread::id> openers;
  bool heldTooLong = false;
  files.BeforeOpen = [&](const std::string&) {
    std::unique_lock held(lock);
    const bool first = openers.empty();
    openers.insert(std::this_thread::get_id());
    opened.notify_all();
    // Bounded only so that a failure ends the test instead of hanging it.
    if (first &&
        !opened.wait_for(held, std::chrono::seconds(20), [&] { return openers.size() > 1; }))
      heldTooLong = true;
  };
  EXPECT_EQ(Search(files, tree.Root(), {}, "needle", "", 1), expected);
  EXPECT_FALSE(heldTooLong);
}

// A large file is read by a reader; a walk that follows it shows its name and progress as the
// walk reading it itself would, step by step, and one that does not shows nothing of it.
TEST(ContentPrefetch, LargeFilesReadAheadShowTheirProgressOnTheWalk) {
  TempTree tree;
  std::string large(static_cast<std::size_t>(kProgressThreshold) + 1, 'x');
  large.replace(large.size() - 6, 6, "needle");
  tree.File("a/large.txt", large);
  tree.File("a/small.txt", "needle");
  const std::thread::id walk = std::this_thread::get_id();
  std::vector<std::string> alone;
  for (int workers : {0, 2}) {
    for (ProgressFiles progressFiles : {ProgressFiles::ReadAhead, ProgressFiles::Followed}) {
      SCOPED_TRACE(workers);
      ScriptedFileSystem files;
      bool openedByTheWalk = false;
      files.BeforeOpen = [&](const std::string& path) {
        if (path.ends_with("large.txt")) openedByTheWalk = std::this_thread::get_id() == walk;
      };
      RecordingHost host;
      SearchRunState state;
      state.StartDirectory = tree.Root();
      const SearchQuery query{"needle", "", "*.*", tree.Root(), host.Current};
      std::optional<ContentPrefetcher> prefetcher;
      if (workers > 0) prefetcher.emplace(files, query, workers, progressFiles);
      ReadScratch scratch;
      SearchContext context{prefetcher ? prefetcher->Files() : files, host, state, scratch, query,
                            prefetcher ? &*prefetcher : nullptr};
      ScanDirectory(context);
      EXPECT_EQ(host.Contents.size(), 3u);  // separator and both files
      if (workers == 0) {
        alone = host.FileProgress;
        EXPECT_GT(host.FileProgressSteps, 0);
        continue;
      }
      // A walk that shows nothing of large files may do a reader's job itself while it waits.
      if (progressFiles == ProgressFiles::Followed) {
        EXPECT_FALSE(openedByTheWalk);
      }
      EXPECT_EQ(host.FileProgress,
                progressFiles == ProgressFiles::Followed ? alone : std::vector<std::string>{});
    }
  }
}

// A cancel while a reader is in the middle of a large file ends the walk's wait at once: the walk
// does not wait for the reader, and the file counts as not found.
TEST(ContentPrefetch, ACancelDuringALargeFileReadAheadEndsTheWait) {
  TempTree tree;
  std::string large(static_cast<std::size_t>(kProgressThreshold) + 3 * kReadChunk, 'x');
  large.replace(large.size() - 6, 6, "needle");
  tree.File("large.txt", large);
  ScriptedFileSystem files;
  std::mutex lock;
  std::condition_variable changed;
  bool released = false;
  bool heldTooLong = false;
  // The reader stops after its third read until the walk's search has ended.
  files.OnRead = [&](const std::string& path, int read) {
    if (!path.ends_with("large.txt") || read != 3) return;
    std::unique_lock held(lock);
    // Bounded only so that a failure ends the test instead of hanging it.
    if (!changed.wait_for(held, std::chrono::seconds(20), [&] { return released; }))
      heldTooLong = true;
  };
  RecordingHost host;
  SearchRunState state;
  state.StartDirectory = tree.Root();
  host.OnProcessMessages = [&] {
    if (!host.FileProgress.empty()) state.CancelRequested = true;
  };
  const SearchQuery query{"needle", "", "*.*", tree.Root(), host.Current};
  bool endedBeforeTheReader = false;
  {
    ContentPrefetcher prefetcher(files, query, 2, ProgressFiles::Followed);
    ReadScratch scratch;
    SearchContext context{prefetcher.Files(), host, state, scratch, query, &prefetcher};
    ScanDirectory(context);
    std::lock_guard held(lock);
    endedBeforeTheReader = !released;
    released = true;
    changed.notify_all();
  }
  EXPECT_TRUE(endedBeforeTheReader);
  EXPECT_FALSE(heldTooLong);
  EXPECT_EQ(host.Contents, std::vector<std::string>{});
  ASSERT_FALSE(host.FileProgress.empty());
  EXPECT_EQ(host.FileProgress.front(), "named large.txt " + std::to_string(large.size()));
  EXPECT_EQ(host.FileProgress.back(), "end");
}

}  // namespace

// The search's walk reads file starts in batches through the prefetch's file system; were that
// call lost on the way, the walk would read every file alone once the reading ahead had stopped.
TEST(ContentPrefetch, BatchedStartReadsReachTheFileSystemBelow) {
  TempTree tree;
  tree.File("a.txt", "needle");
  ScriptedFileSystem files;
  files.PassStartReads = true;
  // A mask that none of the files matches keeps the readers from reading them themselves.
  ContentPrefetcher prefetcher(files, {"needle", "", "*.none", tree.Root(), SearchOptions{}}, 1,
                               ProgressFiles::ReadAhead);
  const std::string directory = tree.Root();
  const std::string name = "a.txt";
  char buffer[64];
  StartRead read{&directory, &name, buffer, sizeof buffer};
  ReadScratch scratch;
  ASSERT_TRUE(prefetcher.Files().ReadStarts({&read, 1}, scratch));
  EXPECT_EQ(files.StartsAsked, std::vector<std::string>{directory + name});
  EXPECT_EQ(read.Result, 6);
}
