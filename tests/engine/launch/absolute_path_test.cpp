// Paths handed to other programs become absolute, whatever a relative location looked like.
#include "engine/launch/absolute_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "temp_tree.h"

namespace {

// A leading "./" and doubled slashes go, but ".." stays: "../up/x" in "/home/u" gives
// "/home/u/../up/x", since cutting it by text could name another file where "u" is a link. An
// absolute path comes back unchanged, "/./" included. Without an absolute working directory the
// path stays relative and gets "./" in front, so that its dash does not read as an option.
TEST(AbsolutePath, JoinsRelativePathsToTheWorkingDirectory) {
  const struct {
    std::string path;
    std::string workingDirectory;
    std::string absolute;
  } cases[] = {
      {"fx/--help/x.txt", "/home/u", "/home/u/fx/--help/x.txt"},
      {"-dash/--help/x.txt", "/home/u", "/home/u/-dash/--help/x.txt"},
      {"./x", "/home/u", "/home/u/x"},
      {"././a//b/./c", "/home/u", "/home/u/a/b/c"},
      {"../up/x", "/home/u", "/home/u/../up/x"},
      {"fx/", "/home/u", "/home/u/fx/"},
      {"./", "/home/u", "/home/u/"},
      {".", "/home/u", "/home/u"},
      {"x", "/", "/x"},
      {"x", "/home/u/", "/home/u/x"},
      {"/abs/./x", "/home/u", "/abs/./x"},
      {"/", "/home/u", "/"},
      {"with blank/100% #1.txt", "/w d", "/w d/with blank/100% #1.txt"},
      {"line\nbreak/x", "/home/u", "/home/u/line\nbreak/x"},
      {"latin1 \xF6/x", "/home/u", "/home/u/latin1 \xF6/x"},
      {"-dash/x", "", "./-dash/x"},
      {"-dash/x", "relative", "./-dash/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " in " + c.workingDirectory);
    EXPECT_EQ(AbsolutePath(c.path, c.workingDirectory), c.absolute);
  }
}

TEST(AbsolutePath, TakesThisProcessesWorkingDirectory) {
  TempTree tree;
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(::chdir(tree.Root().c_str()), 0);
  char here[4096];
  // The result is only kept here: a failed ASSERT returns at once and would leave later tests of
  // this process in the tree's directory.
  const bool read = ::getcwd(here, sizeof here) != nullptr;
  const std::string absolute = AbsolutePath("-dash/x");
  ASSERT_EQ(::chdir(saved), 0);
  ASSERT_TRUE(read);
  // The expected text comes from getcwd, which resolves links and so may differ from the tree's
  // own root.
  EXPECT_EQ(absolute, std::string(here) + "/-dash/x");
}

}  // namespace
