// A search short of descriptors: the content readers give their files back and stop, the search's
// walk tries once more when they have let go of theirs, and what still cannot be opened gets its
// failure line (a directory too) and is reported, with EMFILE.
#include <gtest/gtest.h>

#include <cerrno>
#include "engine/search/search_runner.h"
#include "numbered_name.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

struct Panes {
  std::vector<std::string> names, contents;
  bool operator==(const Panes&) const = default;
};

Panes Search(FileSystem& files, const std::string& start, int workers,
             std::vector<std::pair<std::string, int>>* unread = nullptr) {
  RecordingHost host;
  SearchRunState state;
  state.StartDirectory = start;
  const SearchQuery query{"needle", "", "*.*", start, host.Current};
  RunSearchQuery(query, files, host, state, {workers, ProgressFiles::ReadAhead});
  if (unread) *unread = host.Unread;
  return {host.Names, host.Contents};
}

std::vector<std::string> FailureLines(const Panes& panes) {
  std::vector<std::string> lines;
  for (const auto& line : panes.names)
    if (line.starts_with(">>>")) lines.push_back(line);
  return lines;
}

TEST(DescriptorShortage, ReadersStopAndTheSearchTriesAgain) {
  TempTree tree;
  for (int d = 0; d < 5; ++d)
    for (int f = 0; f < 12; ++f)
      tree.File(NumberedName(NumberedName("d", d) + "/f", f), f % 2 ? "needle" : "hay");
  ScriptedFileSystem plain;
  const Panes complete = Search(plain, tree.Root(), 0);
  const std::string folder = tree.Path("d1/");
  const std::string file = tree.Path("d3/f5");
  const std::vector<std::string> lost = {">>> kann ~/d1/ nicht öffnen <<<",
                                         ">>> kann ~/d3/f5 nicht öffnen <<<"};
  const std::vector<std::pair<std::string, int>> lostReported = {{folder, EMFILE}, {file, EMFILE}};
  const struct {
    const char* name;
    int searchFailures;  // on the search's own thread; -1: always
    int workers;
    bool completes;
  } cases[] = {
      {"short on the readers' threads", 0, 2, true},
      {"short once more on the search's thread", 1, 2, true},
      {"short once, nobody to let go", 1, 0, false},
      {"short for good", -1, 2, false},
      {"short for good, no readers", -1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFileSystem files;
    files.ShortOfDescriptors = {{folder, c.searchFailures}, {file, c.searchFailures}};
    std::vector<std::pair<std::string, int>> unread;
    const Panes panes = Search(files, tree.Root(), c.workers, &unread);
    if (c.completes) {
      EXPECT_EQ(panes, complete);
      EXPECT_TRUE(unread.empty());
    } else {
      EXPECT_EQ(FailureLines(panes), lost);
      EXPECT_EQ(unread, lostReported);
    }
  }
}

}  // namespace
