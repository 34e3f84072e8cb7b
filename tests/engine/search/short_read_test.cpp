// Files whose reads return fewer bytes than asked for (sysfs binaries, FUSE and network mounts)
// are read to their end: only a read that returns nothing ends a file.
#include <gtest/gtest.h>

#include <optional>

#include "engine/io/read_scratch.h"
#include "engine/io/read_sizes.h"
#include "engine/search/content_prefetch.h"
#include "engine/search/directory_walk.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

// Everything a search showed, in order. The defaulted comparison lets two whole runs be compared
// at once.
struct Panes {
  std::vector<std::string> names, contents;
  bool operator==(const Panes&) const = default;
};

// Runs one full search and returns what the host recorded. With readers, the walk must use the
// prefetcher's file system instead of files, and the prefetcher is declared before the context
// because the context keeps a pointer to it.
Panes Search(FileSystem& files, const std::string& start, const SearchOptions& options,
             int readers) {
  RecordingHost host;
  host.Current = options;
  SearchRunState state;
  state.StartDirectory = start;
  const SearchQuery query{"needle", "", "*.*", start, options};
  std::optional<ContentPrefetcher> prefetcher;
  if (readers > 0) prefetcher.emplace(files, query, readers);
  ReadScratch scratch;
  SearchContext context{prefetcher ? prefetcher->Files() : files, host, state, scratch, query,
                        prefetcher ? &*prefetcher : nullptr};
  ScanDirectory(context);
  return {host.Names, host.Contents};
}

TEST(ShortReads, AFileIsJudgedOnAllItsBytes) {
  TempTree tree;
  // A hit and a NUL after the first read, in small files and in one larger than a read piece.
  tree.File("late.txt", std::string(10000, 'x') + "needle");
  // The needle lies in the first 4096 bytes and the NUL at offset 5006, so stopping after one
  // short read would take this binary file for text. The next file has the NUL at 5000 and the
  // needle right behind it.
  tree.File("nul-late.txt", "needle" + std::string(5000, 'y') + std::string(1, '\0'));
  tree.File("hit-after-nul.bin", std::string(5000, 'z') + std::string(1, '\0') + "needle");
  tree.File("large.txt", std::string(kReadPiece + 70000, 'w') + "needle");
  tree.File("early.txt", "needle");
  // Must list every file made above; one left out would be read whole and go untested.
  const std::vector<std::string> names = {"late.txt", "nul-late.txt", "hit-after-nul.bin",
                                          "large.txt", "early.txt"};
  SearchOptions textOnly;
  SearchOptions binary;
  binary.ScanBinFile = true;
  for (const SearchOptions& options : {textOnly, binary}) {
    ScriptedFileSystem whole;
    const Panes expected = Search(whole, tree.Root(), options, 0);
    // One separator line plus the hits: three text files make 4 lines, and the two files with a
    // NUL make it 6. This guards against comparing two equally empty results.
    ASSERT_EQ(expected.contents.size(), options.ScanBinFile ? 6u : 4u);
    // One byte is the smallest read that doesn't end a file; 4096 leaves every late needle and NUL
    // for a later read.
    for (std::size_t limit : {std::size_t{1}, std::size_t{4096}}) {
      for (bool startReads : {false, true}) {
        for (int readers : {0, 2}) {
          SCOPED_TRACE(std::to_string(limit) + " bytes a read" + (startReads ? ", batched" : "") +
                       ", readers " + std::to_string(readers) +
                       (options.ScanBinFile ? ", binary" : ""));
          ScriptedFileSystem files;
          files.PassStartReads = startReads;
          // Limits are keyed by full path, and the file system is new for each combination, so
          // nothing carries over.
          for (const std::string& name : names) files.ShortReads[tree.Path(name)] = limit;
          EXPECT_EQ(Search(files, tree.Root(), options, readers), expected);
        }
      }
    }
  }
}

}  // namespace
