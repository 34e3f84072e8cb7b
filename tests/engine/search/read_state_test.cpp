// A search's reading leaves nothing open behind it, stops at a cancel, and opens each file at
// the path it has at that moment.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/io/read_scratch.h"
#include "engine/io/read_sizes.h"
#include "engine/search/content_prefetch.h"
#include "engine/search/directory_walk.h"
#include "engine/search/file_scan.h"
#include "numbered_name.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

// Descriptors of this process that name something below root, also files held by a ring (its
// fdinfo lists them).
std::vector<std::string> HeldUnder(const std::string& root) {
  std::vector<std::string> held;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.starts_with(root.substr(0, root.size() - 1))) held.push_back(target);
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    std::stringstream text;
    text << info.rdbuf();
    if (text.str().find(root) != std::string::npos) held.push_back("ring: " + target);
  }
  return held;
}

std::string Read(FileSystem& files, const std::string& path) {
  auto reader = files.OpenRead(path);
  if (!reader) return "<none>";
  char bytes[64];
  const auto n = reader->Read(bytes, sizeof bytes);
  return std::string(bytes, static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
}

TEST(ReadState, ASearchLeavesNothingOpen) {
  TempTree tree;
  for (int i = 0; i < 3 * static_cast<int>(kReadBatch); ++i)
    tree.File(NumberedName(NumberedName("d", i % 3) + "/f", i), "some text");
  for (int workers : {0, 2}) {
    for (bool cancel : {false, true}) {
      SCOPED_TRACE(std::to_string(workers) + (cancel ? " cancelled" : ""));
      RecordingHost host;
      SearchRunState state;
      state.StartDirectory = tree.Root();
      if (cancel) host.OnProcessMessages = [&] { state.CancelRequested = host.ProcessCalls > 5; };
      {
        const SearchQuery query{"text", "", "*.*", tree.Root(), host.Current};
        std::optional<ContentPrefetcher> prefetcher;
        if (workers > 0) prefetcher.emplace(SystemFileSystem(), query, workers);
        ReadScratch scratch;
        SearchContext context{prefetcher ? prefetcher->Files() : SystemFileSystem(),
                              host,
                              state,
                              scratch,
                              query,
                              prefetcher ? &*prefetcher : nullptr};
        ScanDirectory(context);
      }
      EXPECT_EQ(HeldUnder(tree.Root()), std::vector<std::string>{});
    }
  }
}

TEST(ReadState, ACancelStopsTheReadAheadAtTheNextFile) {
  TempTree tree;
  for (int i = 0; i < 4 * static_cast<int>(kReadBatch); ++i)
    tree.File(NumberedName("f", 100 + i), "needle");
  ScriptedFileSystem files;
  files.PassStartReads = true;
  RecordingHost host;
  SearchRunState state;
  state.StartDirectory = tree.Root();
  host.OnProcessMessages = [&] { state.CancelRequested = host.ProcessCalls >= 3; };
  ReadScratch scratch;
  const SearchQuery query{"needle", "", "*.*", tree.Root(), host.Current};
  SearchContext context{files, host, state, scratch, query};
  ScanDirectoryFiles(context, tree.Root(), files.ListDirectory(tree.Root()));
  // The cancel came while the first batch was checked: no batch after it is read.
  EXPECT_LE(files.StartsAsked.size(), kReadBatch);
  EXPECT_EQ(host.Contents.size(), 3u);  // the separator and the two files checked before
}

TEST(ReadState, FilesAreOpenedAtThePathTheyHaveNow) {
  TempTree tree;
  tree.File("dir/file.txt", "old");
  FileSystem& files = SystemFileSystem();
  EXPECT_EQ(Read(files, tree.Path("dir/file.txt")), "old");
  // The directory is replaced between two opens of the same path.
  std::filesystem::rename(tree.Path("dir"), tree.Path("moved"));
  tree.File("dir/file.txt", "new");
  EXPECT_EQ(Read(files, tree.Path("dir/file.txt")), "new");
  std::filesystem::remove_all(tree.Path("dir"));
  EXPECT_EQ(Read(files, tree.Path("dir/file.txt")), "<none>");
}

TEST(ReadState, TheLargeFileIsClearedAtTheEndOfEveryDirectory) {
  TempTree tree;
  tree.File("small.txt", "needle");
  for (bool readAhead : {false, true}) {
    ScriptedFileSystem files;
    files.PassStartReads = readAhead;
    RecordingHost host;
    SearchRunState state;
    state.StartDirectory = tree.Root();
    // Written by someone else meanwhile (the viewer's loader shows a large file there).
    host.LargeFile = "other.log";
    ReadScratch scratch;
    const SearchQuery query{"needle", "", "*.*", tree.Root(), host.Current};
    SearchContext context{files, host, state, scratch, query};
    ScanDirectoryFiles(context, tree.Root(), files.ListDirectory(tree.Root()));
    EXPECT_EQ(host.LargeFile, "");
  }
}

}  // namespace
