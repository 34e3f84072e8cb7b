/*
 * Checks how one typed location is split into a directory and a file mask, against real
 * directories in a temporary tree. SplitSearchLocation reads and overwrites the location in place
 * and fills the mask. On success the location ends in a separator and the mask is the last part of
 * the input, or "*.*" when the input names just a directory.
 */
#include "engine/search/search_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_tree.h"

namespace {

// location and mask are compared only when ok is true; rows that fail leave them empty.
struct LocationCase {
  std::string input;  // "R" stands for the tree's root without its final separator
  bool ok;
  std::string location;
  std::string mask;
};

std::string Expand(const std::string& text, const std::string& root) {
  std::string out = text;
  // The search goes on behind the inserted root, so a capital R in the root's own path is not
  // expanded again, which could loop forever. Names in the table must not contain a capital R, as
  // it would be replaced too.
  for (auto at = out.find('R'); at != std::string::npos; at = out.find('R', at + root.size()))
    out.replace(at, 1, root);
  return out;
}

TEST(SplitSearchLocation, TableOfInputs) {
  TempTree tree;
  tree.Dir("dateien");
  tree.Dir("dir.with.dot");
  tree.Dir("bad\xff\xfe");
  tree.File("dateien/brief.txt", "x");
  tree.File("file.txt", "x");
  std::string root = tree.Root();
  root.pop_back();

  // A mask with a wildcard need not match a file: "*.xml" passes though dateien holds only
  // brief.txt. A plain last part must exist, so "nichtda" fails. Blanks around the input are
  // dropped, but quotes are not.
  const LocationCase cases[] = {
      {"R/dateien", true, "R/dateien/", "*.*"},
      {"R/dateien/", true, "R/dateien/", "*.*"},
      {"R/dateien/*.xml", true, "R/dateien/", "*.xml"},
      {"R/dateien/*.*", true, "R/dateien/", "*.*"},
      {"R/dateien/brief.txt", true, "R/dateien/", "brief.txt"},
      {"R/dateien/nichtda", false, "", ""},
      {"R/nichtda/*.xml", false, "", ""},
      {"  \tR/dateien \r\n", true, "R/dateien/", "*.*"},
      {"R/dateien/..", true, "R/dateien/", "*.*"},
      {"R/dateien/*", true, "R/dateien/", "*.*"},
      {"R/dateien/abc*", false, "", ""},
      {"R/dir.with.dot", true, "R/dir.with.dot/", "*.*"},
      {"\"R/dateien\"", false, "", ""},
      {"R/file.txt/x.txt", false, "", ""},
      {"R/bad\xff\xfe", true, "R/bad\xff\xfe/", "*.*"},
      {"/", true, "/", "*.*"},
      {"///", true, "/", "*.*"},
      {"/*.*", true, "/", "*.*"},
      {"/*.xml", true, "/", "*.xml"},
      {"", false, "", ""},
      {" \t ", false, "", ""},
      {"R/da\x01teien", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string location = Expand(c.input, root);
    std::string mask;
    // Traced before the call, which overwrites location, so that a failure shows the input.
    SCOPED_TRACE(location);
    ASSERT_EQ(SplitSearchLocation(SystemFileSystem(), location, mask), c.ok);
    if (c.ok) {
      EXPECT_EQ(location, Expand(c.location, root));
      EXPECT_EQ(mask, c.mask);
    }
  }
}

TEST(SplitSearchLocation, MaskWithoutDirectoryFailsWithMaskSet) {
  std::string location = "*.xml";
  std::string mask;
  // The mask can be filled although the call fails, so callers must go by the return value.
  EXPECT_FALSE(SplitSearchLocation(SystemFileSystem(), location, mask));
  EXPECT_EQ(mask, "*.xml");
}

TEST(SplitSearchLocation, RelativeNameWithoutSeparator) {
  TempTree tree;
  tree.Dir("rel");
  // The working directory belongs to the whole process. It is put back before the checks and
  // before the tree goes out of scope, so later tests don't start in a directory of this one.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(tree.Root());
  std::string location = "rel";
  std::string single = "r";
  std::string mask;
  const bool relOk = SplitSearchLocation(SystemFileSystem(), location, mask);
  const bool singleOk = SplitSearchLocation(SystemFileSystem(), single, mask);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(relOk);
  // The name stays relative and only gains its separator.
  EXPECT_EQ(location, "rel/");
  // A single letter is a name like any other, not a drive.
  EXPECT_FALSE(singleOk);
}

}  // namespace
