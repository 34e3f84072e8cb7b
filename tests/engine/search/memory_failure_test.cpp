// A search that runs out of memory says so with the memory line of the file or directory
// concerned and goes on, or ends where it cannot; no thread of it lets the failure escape.
#include <gtest/gtest.h>

#include <cerrno>
#include "engine/search/result_lines.h"
#include "engine/search/search_runner.h"
#include "numbered_name.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

struct SearchRun {
  RecordingHost host;
  SearchRunState state;

  void Search(FileSystem& files, const std::string& start, int workers, bool subdirectories) {
    state.StartDirectory = start;
    host.Current.ScanSubDir = subdirectories;
    const SearchQuery query{"needle", "", "*.*", start, host.Current};
    RunSearchQuery(query, files, host, state, {workers, ProgressFiles::ReadAhead});
  }
};

std::string MemoryLine(const std::string& relative) {
  return ">>> kein ausreichender Speicher um Datei zu lesen:\r\r" + relative;
}

std::vector<std::string> FailureLines(const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  for (const auto& line : names)
    if (line.starts_with(">>>")) lines.push_back(line);
  return lines;
}

TEST(MemoryFailure, TheFileOrDirectoryGetsTheMemoryLineAndTheSearchGoesOn) {
  TempTree tree;
  tree.File("a/big.txt", "needle");
  tree.File("a/ok.txt", "needle");
  tree.File("b/sub/x.txt", "needle");
  tree.File("c/ok.txt", "needle");
  tree.File("top.txt", "needle");
  const struct {
    const char* name;
    std::set<std::string> noMemory;
    bool subdirectories;
    std::vector<std::string> failureLines;
    std::vector<std::string> contents;
  } cases[] = {
      {"a file and a subdirectory",
       {tree.Path("a/big.txt"), tree.Path("b/sub/")},
       true,
       {MemoryLine("a/big.txt"), MemoryLine("b/sub/")},
       {std::string(kSeparatorLine), "~/a/ok.txt", "", std::string(kSeparatorLine), "~/c/ok.txt",
        "", std::string(kSeparatorLine), "~/top.txt"}},
      {"the start directory", {tree.Root()}, true, {MemoryLine("")}, {}},
      {"the start directory alone", {tree.Root()}, false, {MemoryLine("")}, {}},
  };
  for (const auto& c : cases) {
    for (int workers : {0, 2}) {
      std::string trace(c.name);
      trace += NumberedName(", readers: ", workers);
      SCOPED_TRACE(trace);
      ScriptedFileSystem files;
      files.NoMemory = c.noMemory;
      SearchRun run;
      run.Search(files, tree.Root(), workers, c.subdirectories);
      EXPECT_EQ(FailureLines(run.host.Names), c.failureLines);
      EXPECT_EQ(run.host.Contents, c.contents);
      EXPECT_EQ(run.host.Unread.size(), c.failureLines.size());
      for (const auto& [path, error] : run.host.Unread) EXPECT_EQ(error, ENOMEM) << path;
    }
  }
}

// A reader short of memory gives its file back and the reading ahead stops: the search's walk
// reads the file itself, with the memory the readers held given back.
TEST(MemoryFailure, AReaderShortOfMemoryLeavesItsFilesToTheSearch) {
  TempTree tree;
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 30; ++f)
      tree.File(NumberedName(NumberedName("d", d) + "/f", f), f % 2 ? "needle" : "hay");
  ScriptedFileSystem plain;
  SearchRun inline_;
  inline_.Search(plain, tree.Root(), 0, true);

  ScriptedFileSystem files;
  for (int d = 0; d < 4; ++d)
    files.NoMemoryOnOtherThreads.insert(tree.Path(NumberedName(NumberedName("d", d) + "/f", 7)));
  SearchRun run;
  run.Search(files, tree.Root(), 2, true);
  EXPECT_EQ(run.host.Names, inline_.host.Names);
  EXPECT_EQ(run.host.Contents, inline_.host.Contents);
  EXPECT_TRUE(run.host.Unread.empty());
}

// Panes that take no more lines: the search ends without an error escaping, and tells what it
// was at.
TEST(MemoryFailure, PanesWithoutRoomEndTheSearch) {
  TempTree tree;
  for (int d = 0; d < 3; ++d)
    for (int f = 0; f < 10; ++f)
      tree.File(NumberedName(NumberedName("d", d) + "/needle", f), "needle");
  for (int workers : {0, 2}) {
    for (std::size_t room : {0, 5, 20}) {
      SCOPED_TRACE(NumberedName(NumberedName("readers ", workers) + ", room ", room));
      ScriptedFileSystem files;
      SearchRun run;
      run.host.PaneRoom = room;
      run.Search(files, tree.Root(), workers, true);
      EXPECT_EQ(run.host.Names.size() + run.host.Contents.size(), room);
      ASSERT_FALSE(run.host.Unread.empty());
      EXPECT_EQ(run.host.Unread.front().second, ENOMEM);
    }
  }
}

}  // namespace
