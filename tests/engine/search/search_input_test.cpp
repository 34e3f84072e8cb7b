/*
 * Checks what a user types into a search before it runs, and the German wording shown when it
 * finds nothing. CheckSearchInput gets a location and a search text and names the first problem it
 * meets. The other calls turn settings and texts into messages. Each test walks a table of rows
 * and traces the row, so a failure names the input that caused it.
 */
#include "engine/search/search_input.h"

#include <gtest/gtest.h>

#include "temp_tree.h"

TEST(SearchInput, ChecksInOrder) {
  TempTree tree;
  tree.Dir("d");
  struct Case {
    // The rows fix when the text may be empty. A location ending in "*.xml" is enough by itself,
    // since the mask already narrows the search, while "*.*" narrows nothing and still needs a
    // text.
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
  // The path is appended unchanged after the two carriage returns, blank included.
  EXPECT_EQ(InputProblemText(InputProblem::LocationNotFound, "/x y"),
            "kann Verzeichnis nicht finden:\r\r/x y");
}

TEST(SearchInput, NothingFoundSummary) {
  const std::string textHint =
      "Der Suchtext wurde nicht gefunden\r\rBitte gegebenenfalls die Einstellungen für "
      "\"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern";
  // Stops after "oder " because the rest depends on which settings are ticked; the rows below
  // append it. The hint for a plain text has one wording for every ticked combination tested here.
  const std::string patternHint =
      "Zum regulären Ausdruck wurde kein Treffer gefunden\r\rBitte gegebenenfalls den Ausdruck "
      "oder ";
  // An empty primary makes it a search by mask even if second is filled, as in the row with "b".
  // With a primary, the line names the texts and leaves the mask out, so "a" in "*.xml" gives only
  // "a".
  struct Case {
    std::string primary, second, mask;
    bool matchCase, wholeWord, regEx;
    std::string line;
    std::string hint;
  } const cases[] = {
      // A search by mask: no hint whatever the settings.
      {"", "", "*.xml", true, true, false, "keine \"*.xml\" Dateien gefunden", ""},
      {"", "b", "*.xml", false, false, false, "keine \"*.xml\" Dateien gefunden", ""},
      {"", "", "*.xml", true, true, true, "keine \"*.xml\" Dateien gefunden", ""},
      {"a", "", "*.*", false, false, false, "Suchtext: \"a\" nicht gefunden", ""},
      {"a", "", "*.xml", true, false, false, "Suchtext: \"a\" nicht gefunden", textHint},
      {"a", "b", "*.*", false, true, false, "Suchtexte: \"a\" mit zusätzlich \"b\" nicht gefunden",
       textHint},
      // A pattern is named as a text is; the hint names the pattern and only the ticked settings.
      {"a\\d+", "", "*.*", false, false, true, "Suchtext: \"a\\d+\" nicht gefunden", ""},
      {"a\\d+", "", "*.*", true, false, true, "Suchtext: \"a\\d+\" nicht gefunden",
       patternHint + "die Einstellung für \"Groß/Kleinschreibung\" ändern"},
      {"a\\d+", "b.", "*.*", false, true, true,
       "Suchtexte: \"a\\d+\" mit zusätzlich \"b.\" nicht gefunden",
       patternHint + "die Einstellung für \"ganzes Wort\" ändern"},
      {"a\\d+", "", "*.*", true, true, true, "Suchtext: \"a\\d+\" nicht gefunden",
       patternHint + "die Einstellungen für \"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern"},
  };
  for (const auto& c : cases) {
    // The first and third rows differ only in regEx, so the suffix is what tells them apart.
    SCOPED_TRACE(c.primary + " / " + c.second + " / " + c.mask + (c.regEx ? " / pattern" : ""));
    const NothingFoundSummary summary =
        SummarizeNothingFound(c.primary, c.second, c.mask, c.matchCase, c.wholeWord, c.regEx);
    EXPECT_EQ(summary.Line, c.line);
    EXPECT_EQ(summary.Hint, c.hint);
  }
}

// Without a ticked setting a step says only that nothing was found; with one it gives the hint.
TEST(SearchInput, NotFoundMessage) {
  // The last two messages come from NothingFoundHint itself, so those rows check that both
  // functions agree, not the wording.
  struct Case {
    bool matchCase, wholeWord, regEx;
    std::string message;
  } const cases[] = {
      {false, false, false, "Der Suchtext wurde nicht gefunden"},
      {false, false, true, "Zum regulären Ausdruck wurde kein Treffer gefunden"},
      {true, false, false, NothingFoundHint(true, false, false)},
      {false, true, true, NothingFoundHint(false, true, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(NotFoundMessage(c.matchCase, c.wholeWord, c.regEx), c.message);
  }
}
