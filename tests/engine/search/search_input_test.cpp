#include "engine/search/search_input.h"

#include <gtest/gtest.h>

#include "temp_tree.h"

TEST(SearchInput, ChecksInOrder) {
  TempTree tree;
  tree.Dir("d");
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

TEST(SearchInput, NothingFoundSummary) {
  struct Case {
    std::string primary, second, mask;
    bool matchCase, wholeWord;
    std::string line;
    bool hint;
  } const cases[] = {
      // A search by mask: no hint whatever the settings.
      {"", "", "*.xml", true, true, "keine \"*.xml\" Dateien gefunden", false},
      {"", "b", "*.xml", false, false, "keine \"*.xml\" Dateien gefunden", false},
      {"a", "", "*.*", false, false, "Suchtext: \"a\" nicht gefunden", false},
      {"a", "", "*.xml", true, false, "Suchtext: \"a\" nicht gefunden", true},
      {"a", "b", "*.*", false, true, "Suchtexte: \"a\" mit zusätzlich \"b\" nicht gefunden", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.primary + " / " + c.second + " / " + c.mask);
    const NothingFoundSummary summary =
        SummarizeNothingFound(c.primary, c.second, c.mask, c.matchCase, c.wholeWord);
    EXPECT_EQ(summary.Line, c.line);
    EXPECT_EQ(summary.ShowHint, c.hint);
  }
}
