// What a search could not read reaches its host with the reason, in walk order, the same whether
// contents are read on the walk's thread or ahead of it; the panes keep their failure lines.
#include <gtest/gtest.h>

#include <cerrno>
#include "engine/io/read_sizes.h"
#include "engine/search/search_runner.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

using Reports = std::vector<std::pair<std::string, int>>;

TEST(ReadFailureReport, FilesAndDirectoriesWithTheirReasons) {
  TempTree tree;
  tree.File("a/locked.txt", "needle");
  tree.File("a/ok.txt", "needle");
  tree.File("b/closed/inner.txt", "needle");
  // Ten bytes more than one chunk, and no needle in them: the first read succeeds without a hit,
  // so the search has to ask for the second, which fails.
  tree.File("b/broken.txt", std::string(kReadChunk + 10, 'x'));
  tree.File("b/unreadable.txt", "needle");
  // This empty file cannot be opened either, yet it is absent from both expected lists: with no
  // bytes to search, it must not be reported.
  tree.File("locked-empty.txt", "");
  ScriptedFileSystem files;
  files.Unopenable = {tree.Path("a/locked.txt"), tree.Path("locked-empty.txt")};
  files.Unlistable = {tree.Path("b/closed/")};
  files.FailAfterFirstRead = {tree.Path("b/broken.txt")};
  files.FailEveryRead = {tree.Path("b/unreadable.txt")};
  // The order is part of the check: b/closed/ comes before the files of b, as subdirectories are
  // walked before their parent's files.
  const Reports expected = {{tree.Path("a/locked.txt"), EACCES},
                            {tree.Path("b/closed/"), EACCES},
                            {tree.Path("b/broken.txt"), EIO},
                            {tree.Path("b/unreadable.txt"), EIO}};
  // Three lines for four reports: the unlistable directory reaches Unread but gets no line, and
  // failed reads share the wording of failed opens.
  const std::vector<std::string> failureLines = {">>> kann ~/a/locked.txt nicht öffnen <<<",
                                                 ">>> kann ~/b/broken.txt nicht öffnen <<<",
                                                 ">>> kann ~/b/unreadable.txt nicht öffnen <<<"};
  for (int workers : {0, 2}) {
    SCOPED_TRACE(workers);
    // Host and state are new for each pass, so reports from the first cannot add to the second.
    RecordingHost host;
    SearchRunState state;
    state.StartDirectory = tree.Root();
    const SearchQuery query{"needle", "", "*.*", tree.Root(), host.Current};
    RunSearchQuery(query, files, host, state, {workers, ProgressFiles::ReadAhead});
    EXPECT_EQ(host.Unread, expected);
    std::vector<std::string> lines;
    for (const auto& line : host.Names)
      if (line.starts_with(">>>")) lines.push_back(line);
    EXPECT_EQ(lines, failureLines);
  }
}

}  // namespace
