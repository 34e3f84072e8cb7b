#include "engine/io/listing_relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/search/post_order_walk.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

// The machine's file system, counting the directories it lists.
class CountingFileSystem : public ScriptedFileSystem {
 public:
  std::vector<std::string> Listed;
  DirListing ListDirectory(const std::string& path) override {
    Listed.push_back(path);
    return ScriptedFileSystem::ListDirectory(path);
  }
};

// Each directory a walk hands out, with the names it lists.
std::vector<std::string> Walk(FileSystem& files, const std::string& root) {
  std::vector<std::string> seen;
  PostOrderWalk walk(files, root);
  while (walk.Next()) {
    std::string line = walk.Directory() + ":";
    for (const DirEntry& entry : walk.Listing().Entries) line += " " + entry.Name;
    seen.push_back(line);
  }
  return seen;
}

void MakeTree(const TempTree& tree) {
  for (const char* file : {"a/one.txt", "a/b/two.txt", "a/b/c/three", "d/four", "five"})
    tree.File(file, "x");
}

TEST(ListingRelay, FollowerWalksOnTheLeadersListings) {
  TempTree tree;
  MakeTree(tree);
  CountingFileSystem leaderFiles, followerFiles;
  ListingRelay relay(leaderFiles, followerFiles);

  const std::vector<std::string> led = Walk(relay.Leader(), tree.Root());
  EXPECT_EQ(Walk(relay.Follower(), tree.Root()), led);
  EXPECT_EQ(led, Walk(SystemFileSystem(), tree.Root()));
  EXPECT_EQ(leaderFiles.Listed.size(), led.size());
  EXPECT_TRUE(followerFiles.Listed.empty());
}

// The follower never waits: what it was not handed, or handed beyond the bound on what is held,
// it lists itself, and its walk is the same.
TEST(ListingRelay, FollowerListsWhatItWasNotHanded) {
  struct Case {
    const char* name;
    bool leaderWalks;
    std::size_t maxEntriesHeld;
    std::size_t followerLists;
  };
  for (const Case& c : {Case{"leader not started", false, 100, 5},
                        Case{"bound reached after the start directory", true, 3, 4}}) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    MakeTree(tree);
    CountingFileSystem leaderFiles, followerFiles;
    ListingRelay relay(leaderFiles, followerFiles, c.maxEntriesHeld);
    if (c.leaderWalks) Walk(relay.Leader(), tree.Root());
    EXPECT_EQ(Walk(relay.Follower(), tree.Root()), Walk(SystemFileSystem(), tree.Root()));
    EXPECT_EQ(followerFiles.Listed.size(), c.followerLists);
  }
}

// A directory the follower passed by listing it itself is not handed to it later: the listing it
// would get is older than its own.
TEST(ListingRelay, ListingsPassedByAreDropped) {
  TempTree tree;
  MakeTree(tree);
  CountingFileSystem leaderFiles, followerFiles;
  ListingRelay relay(leaderFiles, followerFiles);
  for (const char* directory : {"a/", "d/", ""}) relay.Leader().ListDirectory(tree.Path(directory));

  relay.Follower().ListDirectory(tree.Path("d/"));
  relay.Follower().ListDirectory(tree.Path("a/"));
  relay.Follower().ListDirectory(tree.Path(""));
  EXPECT_EQ(followerFiles.Listed, std::vector<std::string>{tree.Path("a/")});
}

}  // namespace
