/*
 * Pins how a location and a search text are judged together against a real temporary tree, and the
 * exact wording of the messages for a refused input or an empty result.
 */
#include "engine/search/search_input.h"

#include <gtest/gtest.h>

#include "temp_tree.h"

TEST(SearchInput, ChecksInOrder) {
  TempTree tree;
  tree.Dir("d");
  // An empty search text is refused for a bare folder and for the mask *.*, but passes with *.xml,
  // where the mask alone already says what to look for.
  struct Case {
    std::string location, primary;
    InputProblem problem;
  } const cases[] = {
      {" \t", "x", InputProblem::NoLocation},
      {tree.Path("nichtda"), "x", InputProblem::LocationNotFound},
      {tree.Path("d"), "", InputProblem::NoSearchText},
      {tree.Path("d/*.*"), "", InputProblem::NoSearchText},
      {tree.Path("d/*.xml"), "", InputProblem::None},
      {tree.Path("d"), "  ", InputProblem::None},  // blanks are a search text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location + " / " + c.primary);
    std::string start, mask;
    EXPECT_EQ(CheckSearchInput(SystemFileSystem(), c.location, c.primary, start, mask), c.problem);
  }
  EXPECT_EQ(InputProblemText(InputProblem::LocationNotFound, "/x y"),
            "kann Verzeichnis nicht finden:\r\r/x y");
}

TEST(SearchInput, NothingFoundLines) {
  EXPECT_EQ(NothingFoundLine("", "", "*.xml"), "keine \"*.xml\" Dateien gefunden");
  EXPECT_EQ(NothingFoundLine("a", "", "*.*"), "Suchtext: \"a\" nicht gefunden");
  EXPECT_EQ(NothingFoundLine("a", "b", "*.*"),
            "Suchtexte: \"a\" mit zusätzlich \"b\" nicht gefunden");
}
