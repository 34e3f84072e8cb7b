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

// A walk one directory at a time, recording each directory it hands out with the names it lists.
class StepWalk {
 public:
  StepWalk(FileSystem& files, const std::string& root) : walk_(files, root) {}
  bool Step() {
    if (!walk_.Next()) return false;
    std::string line = walk_.Directory() + ":";
    for (const DirEntry& entry : walk_.Listing().Entries) line += " " + entry.Name;
    Seen.push_back(line);
    return true;
  }
  std::vector<std::string> Seen;

 private:
  PostOrderWalk walk_;
};

std::vector<std::string> Walk(FileSystem& files, const std::string& root) {
  StepWalk walk(files, root);
  while (walk.Step()) {
  }
  return walk.Seen;
}

void MakeTree(const TempTree& tree) {
  for (const char* file : {"a/one.txt", "a/b/two.txt", "a/b/c/three", "d/four", "five"})
    tree.File(file, "x");
}

// Whichever walk is ahead lists, the other walks on its listings: every directory is listed once,
// and both walks see what a walk of their own would.
TEST(ListingRelay, EachDirectoryIsListedOnceWhicheverWalkIsAhead) {
  struct Case {
    const char* name;
    int firstLead;  // steps the first walk takes before the two alternate; -1: all of them
    int secondLead;
  };
  for (const Case& c : {Case{"first walks whole, then second", -1, 0},
                        Case{"second walks whole, then first", 0, -1}, Case{"alternating", 0, 0},
                        Case{"first two ahead", 2, 0}, Case{"second three ahead", 0, 3}}) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    MakeTree(tree);
    CountingFileSystem files;
    ListingRelay relay(files);
    StepWalk first(relay.First(), tree.Root()), second(relay.Second(), tree.Root());
    for (int step = 0; (c.firstLead < 0 || step < c.firstLead) && first.Step(); ++step) {
    }
    for (int step = 0; (c.secondLead < 0 || step < c.secondLead) && second.Step(); ++step) {
    }
    for (bool more = true; more;) {
      const bool firstMore = first.Step();
      const bool secondMore = second.Step();
      more = firstMore || secondMore;
    }
    const std::vector<std::string> own = Walk(SystemFileSystem(), tree.Root());
    EXPECT_EQ(first.Seen, own);
    EXPECT_EQ(second.Seen, own);
    EXPECT_EQ(files.Listed.size(), own.size());
  }
}

// Beyond the bound on what is held, a walk far behind lists for itself, and its walk is the same.
TEST(ListingRelay, WalkFarBehindListsWhatWasNotHanded) {
  TempTree tree;
  MakeTree(tree);
  CountingFileSystem files;
  ListingRelay relay(files, 3);
  const std::vector<std::string> own = Walk(SystemFileSystem(), tree.Root());
  EXPECT_EQ(Walk(relay.First(), tree.Root()), own);
  EXPECT_EQ(Walk(relay.Second(), tree.Root()), own);
  // The start directory's three entries filled the bound: the rest was listed twice.
  EXPECT_EQ(files.Listed.size(), 2 * own.size() - 1);
}

// The search's readers list on several threads in an order of their own: a listing handed on is
// taken in any order, and nothing is listed twice.
TEST(ListingRelay, ListingsAreTakenInAnyOrder) {
  TempTree tree;
  MakeTree(tree);
  CountingFileSystem files;
  ListingRelay relay(files);
  for (const char* directory : {"a/", "d/", ""}) relay.Second().ListDirectory(tree.Path(directory));
  files.Listed.clear();

  for (const char* directory : {"d/", "", "a/"}) {
    SCOPED_TRACE(directory);
    EXPECT_EQ(relay.First().ListDirectory(tree.Path(directory)).Entries.size(),
              SystemFileSystem().ListDirectory(tree.Path(directory)).Entries.size());
  }
  EXPECT_EQ(files.Listed, std::vector<std::string>{});
}

}  // namespace
