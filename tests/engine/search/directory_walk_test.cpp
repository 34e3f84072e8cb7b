/*
 * Builds small directory trees on disk, walks them with the real search and compares what a
 * recording host was shown. WalkRun binds one file system, host, run state and scratch buffer to a
 * query, and its Run starts the recursive scan. Tests set state fields and host hooks before Run,
 * then read the panes and counters from the same object afterwards. Hooks called during the walk
 * cancel it or delete directories under it, so those tests depend on how many calls the host has
 * counted.
 */
#include "engine/search/directory_walk.h"
#include "engine/io/read_scratch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/search/result_lines.h"
#include "engine/search/sub_dir_finder.h"
#include "numbered_name.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

const std::string kSep(kSeparatorLine);

// Runs a recursive search over the tree and keeps what it shows.
struct WalkRun {
  explicit WalkRun(FileSystem& files) : files(files) {}
  // The query takes the host's options when it is built, so they have to be set before this call.
  // Query and context are locals that live for this one scan, while host and state stay readable
  // after it.
  SearchStatus Run(const std::string& start, const std::string& primary,
                   const std::string& mask = "*.*", const std::string& second = "") {
    state.StartDirectory = start;
    const SearchQuery query{primary, second, mask, start, host.Current};
    SearchContext context{files, host, state, scratch, query};
    return ScanDirectory(context);
  }
  FileSystem& files;
  RecordingHost host;
  SearchRunState state;
  ReadScratch scratch;
};

// The directory hits of the names pane, in the order written.
std::vector<std::string> DirectoryHits(const std::vector<std::string>& lines) {
  // Separators, blank lines and file hits are dropped, so tests that compare walk order don't
  // depend on how the pane groups its lines.
  std::vector<std::string> hits;
  for (const auto& line : lines)
    if (line.starts_with(kDirectoryHitPrefix)) hits.push_back(line);
  return hits;
}

// The capital X finds names with a small x, as case is ignored here. xA1 and xA2 come before xA,
// and xA's own line comes before the file in it. Four directories and one file give the 5 name
// hits. A blank line stands between groups, with none after the last.
TEST(DirectoryWalk, HandlesDirectoriesAfterTheirSubdirectories) {
  TempTree tree;
  tree.Dir("xA/xA1");
  tree.Dir("xA/xA2");
  tree.Dir("xB");
  tree.File("xA/xf.txt");
  WalkRun walk(SystemFileSystem());
  EXPECT_EQ(walk.Run(tree.Root(), "X"), SearchStatus::Completed);
  const std::vector<std::string> expected = {
      kSep, "Verzeichnis: ~/xA/xA1", "", kSep, "Verzeichnis: ~/xA/xA2",  "",
      kSep, "Verzeichnis: ~/xA",     "", kSep, "Dateiname: ~/xA/xf.txt", "",
      kSep, "Verzeichnis: ~/xB"};
  EXPECT_EQ(walk.host.Names, expected);
  EXPECT_EQ(walk.state.NameHitCount, 5);
  EXPECT_EQ(walk.state.CheckedDirs, 4);  // the start directory is not counted
  EXPECT_EQ(walk.state.CheckedFiles, 1);
  EXPECT_EQ(walk.host.Found, std::make_pair(5, 0));
}

TEST(DirectoryWalk, NameMatchingRules) {
  // The text may sit anywhere in the name, so ABC is found inside xabcx. The bytes E4 and C4 are
  // not folded into each other even with case ignored, and an empty text matches no name.
  struct Case {
    const char* name;
    const char* text;
    bool matchCase;
    bool hit;
  } const cases[] = {
      {"xabcx", "ABC", false, true},  {"xabcx", "ABC", true, false}, {"xABCx", "ABC", true, true},
      {"\xE4", "\xC4", false, false}, {"abc", "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.text);
    EXPECT_EQ(TextMatcher(c.text, "", {c.matchCase, false}).DirectoryNameMatches(c.name), c.hit);
  }
}

TEST(DirectoryWalk, StartDirectoryNameIsNeverTested) {
  TempTree tree;
  tree.Dir("match");
  WalkRun walk(SystemFileSystem());
  // The directory is empty and its own name equals the text, so a test of the start directory
  // would be the one possible source of a hit.
  walk.Run(tree.Path("match/"), "match");
  EXPECT_TRUE(walk.host.Names.empty());
  EXPECT_EQ(walk.state.CheckedDirs, 0);
}

TEST(DirectoryWalk, CancelEndsTheWalkBeforeTheNextDirectory) {
  TempTree tree;
  tree.Dir("d1");
  tree.Dir("d2");
  tree.Dir("d3");
  WalkRun walk(SystemFileSystem());
  walk.host.OnProcessMessages = [&] {
    // The flag is raised from inside the host's second message call. By then d1 has its line,
    // which stays, and d2 and d3 get none.
    if (walk.host.ProcessCalls == 2) walk.state.CancelRequested = true;
  };
  EXPECT_EQ(walk.Run(tree.Root(), "d"), SearchStatus::Cancelled);
  EXPECT_EQ(DirectoryHits(walk.host.Names), std::vector<std::string>{"Verzeichnis: ~/d1"});
}

// Every name here contains x, so a link that is not entered shows by its missing line: neither
// xloop nor xlink gets one. xC is reported twice, first as xB/xlater and then under its own path.
TEST(DirectoryWalk, LinksAreFollowedButCyclesAreNot) {
  TempTree tree;
  tree.Dir("xA/xsub");
  tree.Dir("xB");
  tree.Dir("xC");
  // A relative target is resolved from the directory that holds the link, so this one points to
  // the tree's root, which the walk is already inside. Following it would never end.
  std::filesystem::create_directory_symlink("..", tree.Path("xA/xloop"));
  // A link to a directory entered before is not entered; one to a directory entered later is,
  // and the directory is entered again by its own path.
  std::filesystem::create_directory_symlink("../xA", tree.Path("xB/xlink"));
  std::filesystem::create_directory_symlink("../xC", tree.Path("xB/xlater"));
  WalkRun walk(SystemFileSystem());
  EXPECT_EQ(walk.Run(tree.Root(), "x"), SearchStatus::Completed);
  const std::vector<std::string> expected = {"Verzeichnis: ~/xA/xsub", "Verzeichnis: ~/xA",
                                             "Verzeichnis: ~/xB/xlater", "Verzeichnis: ~/xB",
                                             "Verzeichnis: ~/xC"};
  EXPECT_EQ(DirectoryHits(walk.host.Names), expected);
}

TEST(DirectoryWalk, OnlyRegularFilesAreListed) {
  TempTree tree;
  tree.File("plain.txt", "x");
  // A failed mkfifo has to stop the test, since without the pipe the expected list would still
  // match and prove nothing about pipes.
  ASSERT_EQ(::mkfifo(tree.Path("pipe.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", tree.Path("device.txt"));
  std::filesystem::create_symlink("nowhere", tree.Path("dangling.txt"));
  std::filesystem::create_symlink("plain.txt", tree.Path("alias.txt"));
  WalkRun walk(SystemFileSystem());
  // With no text given, passing the mask is enough for a name hit. The link to plain.txt counts as
  // a regular file and is listed under its own name.
  walk.Run(tree.Root(), "", "*.txt");
  const std::vector<std::string> expected = {kSep, "Dateiname: ~/alias.txt",
                                             "Dateiname: ~/plain.txt"};
  EXPECT_EQ(walk.host.Names, expected);
}

TEST(DirectoryWalk, UnlistableDirectoryIsStillHandled) {
  TempTree tree;
  tree.Dir("xlocked/xinner");
  tree.Dir("xnext");
  ScriptedFileSystem files;
  // The path is given with its trailing slash. xinner also contains x, so its absence shows that
  // the listing really failed, while xlocked keeps its own line and the walk still completes.
  files.Unlistable.insert(tree.Path("xlocked/"));
  WalkRun walk(files);
  EXPECT_EQ(walk.Run(tree.Root(), "x"), SearchStatus::Completed);
  const std::vector<std::string> expected = {"Verzeichnis: ~/xlocked", "Verzeichnis: ~/xnext"};
  EXPECT_EQ(DirectoryHits(walk.host.Names), expected);
}

TEST(DirectoryWalk, VanishedSiblingLosesNoOtherSibling) {
  TempTree tree;
  tree.Dir("a/inner");
  tree.Dir("b");
  tree.Dir("c");
  ScriptedFileSystem files;
  // While the subtree of a is handled, a and its sibling b disappear.
  files.BeforeList = [&](const std::string& path) {
    // Directory paths arrive with a trailing slash, and without it this comparison would not match
    // and b would stay.
    if (path == tree.Path("a/inner/")) {
      std::filesystem::remove_all(tree.Path("b"));
    }
  };
  WalkRun walk(files);
  walk.host.OnProcessMessages = [&] {
    if (walk.host.ProcessCalls == 2) std::filesystem::remove_all(tree.Path("a"));
  };
  // Neither a, inner nor b contains the letter c, so the only possible hit is the last sibling,
  // reached after both directories before it are gone.
  EXPECT_EQ(walk.Run(tree.Root(), "c"), SearchStatus::Completed);
  EXPECT_EQ(DirectoryHits(walk.host.Names), std::vector<std::string>{"Verzeichnis: ~/c"});
}

TEST(DirectoryWalk, SingleDirectoryDoesNotDescend) {
  TempTree tree;
  tree.Dir("sub");
  tree.File("sub/hit.txt", "needle");
  tree.File("top.txt", "needle");
  WalkRun walk(SystemFileSystem());
  // WalkRun's Run would descend, so state, query and context are set up by hand here. The file in
  // sub holds the text too and would appear if the scan went down.
  walk.state.StartDirectory = tree.Root();
  const SearchQuery query{"needle", "", "*.*", tree.Root(), walk.host.Current};
  SearchContext context{walk.files, walk.host, walk.state, walk.scratch, query};
  EXPECT_EQ(ScanSingleDirectory(context), SearchStatus::Completed);
  EXPECT_EQ(walk.host.Contents, (std::vector<std::string>{kSep, "~/top.txt"}));
  EXPECT_EQ(walk.host.Found, std::make_pair(-1, 1));  // contents alone
}

TEST(DirectoryWalk, RootStartDirectoryEndsTheWalk) {
  // Only the end condition is of interest: split of the root gives an empty parent.
  std::string parent, name;
  SplitDirectoryPath("/", parent, name);
  // Joining the parts with a slash rebuilds the path, so the result can be a lone slash only if
  // parent and name are both empty. For /usr/share/ the parent keeps its trailing slash and the
  // name has none.
  EXPECT_EQ(parent + name + "/", "/");
  SplitDirectoryPath("/usr/share/", parent, name);
  EXPECT_EQ(parent, "/usr/");
  EXPECT_EQ(name, "share");
}

TEST(DirectoryWalk, ProgressAndRemainingFromTheCount) {
  TempTree tree;
  for (int i = 0; i < 3; ++i) tree.Dir(NumberedName("d", i));
  WalkRun walk(SystemFileSystem());
  walk.state.CountResult = CountStatus::Complete;
  walk.state.CountedDirs = 3;
  // The text matches no directory, so the positions come from the walk alone: 0 at the start, then
  // one step for each of the three directories.
  walk.Run(tree.Root(), "zzz");
  EXPECT_EQ(walk.host.ProgressPositions, (std::vector<int>{0, 1, 2, 3}));
  // Written when the remainder is divisible by 20: 0 after the last subdirectory.
  EXPECT_EQ(walk.host.Remainder, std::make_pair(0, 0));

  WalkRun limited(SystemFileSystem());
  // The same three directories are walked, but with the count marked incomplete there is no total
  // to measure against and no position is shown.
  limited.state.CountIncomplete = true;
  limited.Run(tree.Root(), "zzz");
  EXPECT_TRUE(limited.host.ProgressPositions.empty());
  EXPECT_EQ(limited.host.DirectoriesGoneThrough, 0);
}

}  // namespace

namespace {

TEST(DirectoryWalk, DirectoryReplacedBetweenSearchesIsReadAfresh) {
  TempTree tree;
  for (int round = 0; round < 2; ++round) {
    // In the first round there is nothing to remove, which is no error. In the second, d returns
    // under the same path and may even get the same inode number, while WalkRun and its scratch
    // buffer are new.
    std::filesystem::remove_all(tree.Path("d"));
    tree.File("d/hit.txt", "needle");
    WalkRun walk(SystemFileSystem());
    walk.Run(tree.Root(), "needle");
    EXPECT_EQ(walk.host.Contents, (std::vector<std::string>{kSep, "~/d/hit.txt"})) << round;
    EXPECT_EQ(walk.host.Names, std::vector<std::string>{}) << round;
  }
}

}  // namespace
