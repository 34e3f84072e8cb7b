// Trees built to trip a walk: fans of links, depths beyond the system's path length, and start
// directories on the kernel's virtual file systems. Each search must end, miss nothing and
// read nothing it should not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

#include "engine/io/read_scratch.h"
#include "engine/search/content_prefetch.h"
#include "engine/search/directory_walk.h"
#include "engine/search/tree_count.h"
#include "numbered_name.h"
#include "recording_host.h"
#include "temp_tree.h"

namespace {

struct Walk {
  RecordingHost host;
  SearchRunState state;
  ReadScratch scratch;
  // readers: how many read ahead of the walk (0: the walk reads every file itself).
  void Run(const std::string& start, const std::string& text, int readers = 0) {
    state.StartDirectory = start;
    const SearchQuery query{text, "", "*.*", start, host.Current};
    auto prefetcher = StartContentPrefetch(SystemFileSystem(), query, {readers});
    SearchContext context{prefetcher ? prefetcher->Files() : SystemFileSystem(),
                          host,
                          state,
                          scratch,
                          query,
                          prefetcher.get()};
    ScanDirectory(context);
  }
};

class SilentReporter : public CountReporter {
  void StartReport() override {}
  void InterimTotalReport(const std::string&) override {}
  void EndReport(CountStatus, std::int32_t, std::int32_t) override {}
  void FailureReport(const std::string&) override {}
};

// A chain of directories "dd" below parent, depth levels deep, built and removed relative to
// each level: whole paths would be too long for the system.
class DeepChain {
 public:
  DeepChain(const std::string& parent, int depth) : parent_(parent), depth_(depth) {
    int fd = ::open(parent.c_str(), O_PATH | O_DIRECTORY);
    for (int i = 0; i < depth; ++i) {
      ::mkdirat(fd, "dd", 0700);
      const int next = ::openat(fd, "dd", O_PATH | O_DIRECTORY);
      ::close(fd);
      fd = next;
    }
    const int file = ::openat(fd, "deep.txt", O_WRONLY | O_CREAT, 0600);
    EXPECT_EQ(::write(file, "needle", 6), 6);
    ::close(file);
    ::close(fd);
  }
  ~DeepChain() {
    std::vector<int> levels{::open(parent_.c_str(), O_PATH | O_DIRECTORY)};
    for (int i = 0; i < depth_; ++i)
      levels.push_back(::openat(levels.back(), "dd", O_PATH | O_DIRECTORY));
    ::unlinkat(levels.back(), "deep.txt", 0);
    for (int i = depth_; i > 0; --i) {
      ::unlinkat(levels[i - 1], "dd", AT_REMOVEDIR);
      ::close(levels[i]);
    }
    ::close(levels[0]);
  }
  DeepChain(const DeepChain&) = delete;
  DeepChain& operator=(const DeepChain&) = delete;

 private:
  std::string parent_;
  int depth_;
};

TEST(HostileTree, AFanOfLinksIsWalkedInLinearTime) {
  // d_i/a and d_i/b both lead to d_{i+1}: 2^40 paths, 41 directories.
  TempTree tree;
  constexpr int kLevels = 40;
  for (int i = 0; i <= kLevels; ++i) tree.Dir(NumberedName("d", i));
  for (int i = 0; i < kLevels; ++i)
    for (const char* link : {"a", "b"})
      std::filesystem::create_directory_symlink(NumberedName("../d", i + 1),
                                                tree.Path(NumberedName("d", i) + "/" + link));
  tree.File(NumberedName("d", kLevels) + "/end.txt", "needle");

  Walk walk;
  walk.Run(tree.Root(), "needle");
  // Every directory at most twice: once through a link, once by its own path.
  EXPECT_LE(walk.state.CheckedDirs, 2 * (kLevels + 1));
  EXPECT_FALSE(walk.host.Contents.empty());
  EXPECT_NE(std::find(walk.host.Contents.begin(), walk.host.Contents.end(),
                      NumberedName("~/d", kLevels) + "/end.txt"),
            walk.host.Contents.end());

  // The count follows the same rule and agrees.
  SearchRunState counted;
  SilentReporter reporter;
  EXPECT_EQ(CountTree(SystemFileSystem(), counted, reporter, tree.Root()), CountStatus::Complete);
  EXPECT_EQ(counted.CountedDirs.load(), walk.state.CheckedDirs);
}

TEST(HostileTree, DirectoriesBeyondThePathLengthAreSearched) {
  TempTree tree;
  constexpr int kDepth = PATH_MAX;  // "dd/" each: paths of three times the system's limit
  DeepChain chain(tree.Root(), kDepth);
  Walk walk;
  walk.Run(tree.Root(), "needle");
  std::string expected = "~/";
  for (int i = 0; i < kDepth; ++i) expected += "dd/";
  expected += "deep.txt";
  EXPECT_EQ(walk.host.Contents,
            (std::vector<std::string>{"---------------------------------------------", expected}));
  EXPECT_EQ(walk.state.CheckedDirs, kDepth);
  EXPECT_EQ(std::count_if(walk.host.Names.begin(), walk.host.Names.end(),
                          [](const std::string& line) { return line.starts_with(">>>"); }),
            0);
}

TEST(HostileTree, AStartOnAVirtualFileSystemStaysThereAndReadsNoEmptyFile) {
  // /proc/self/status tells a size of 0 but has content; cwd and root lead out of /proc.
  for (int readers : {0, 2}) {
    SCOPED_TRACE(readers);
    Walk walk;
    walk.Run("/proc/self/", "Name:", readers);
    EXPECT_EQ(walk.host.Contents, std::vector<std::string>{});
    EXPECT_EQ(walk.state.CheckedDirs, 0);
    // The directories and links passed over count as on a virtual file system.
    EXPECT_GT(walk.state.Skipped.Of(DirSkip::VirtualFileSystem), 0);
    EXPECT_EQ(walk.state.Skipped.Of(DirSkip::AlreadyEntered), 0);
  }
}

}  // namespace
