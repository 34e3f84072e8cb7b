// A file replaced whole: what a link names is replaced and the link stays; a new file takes the
// mode files are usually made with; nothing is left beside the file.
#include "engine/io/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_tree.h"

namespace {

// A file that cannot be opened reads as "", the same as an empty one, so the tests here write and
// expect contents that are not empty.
std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Directory iteration has no set order, so the names are sorted to compare with a fixed list.
// Hidden names are included, so a leftover temporary file would show up.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFileWhole, ReplacesWhatALinkNamesAndKeepsTheLink) {
  TempTree tree;
  tree.Dir("daten");
  tree.File("daten/ziel.txt", "alt");
  // The link's target is relative and resolves from the folder that holds the link, not from the
  // working directory.
  std::filesystem::create_symlink("daten/ziel.txt", tree.Path("verweis"));

  EXPECT_EQ(ReplaceFileWhole(tree.Path("verweis"), "neu"), "");

  EXPECT_TRUE(std::filesystem::is_symlink(tree.Path("verweis")));
  EXPECT_EQ(Read(tree.Path("daten/ziel.txt")), "neu");
  EXPECT_EQ(Names(tree.Root()), (std::vector<std::string>{"daten", "verweis"}));
  EXPECT_EQ(Names(tree.Path("daten")), std::vector<std::string>{"ziel.txt"});
}

TEST(ReplaceFileWhole, NewFileTakesTheModeFilesAreMadeWith) {
  TempTree tree;
  // The mask belongs to the whole process, so it is put back before any check can leave the test.
  // With 022, the usual 0666 becomes 0644.
  const mode_t mask = ::umask(022);
  const std::string path = tree.Path("neu.txt");
  const std::string reason = ReplaceFileWhole(path, "inhalt");
  ::umask(mask);

  EXPECT_EQ(reason, "");
  EXPECT_EQ(Read(path), "inhalt");
  struct stat made {};
  ASSERT_EQ(::stat(path.c_str(), &made), 0);
  // 07777 drops the file type and keeps the set-id and sticky bits along with the permissions.
  EXPECT_EQ(made.st_mode & 07777, 0644u);
  EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"neu.txt"});
}

}  // namespace
