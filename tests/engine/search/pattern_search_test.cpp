// Searches whose texts are regular expressions: a pattern of plain letters finds what the text
// finds, the options keep their meaning, a match of no bytes is no hit, a pattern that does not
// compile is rejected before the search, and a runaway pattern leaves its file unsearched with a
// reason of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/read_sizes.h"
#include "engine/search/result_lines.h"
#include "engine/search/search_input.h"
#include "engine/search/search_runner.h"
#include "recording_host.h"
#include "temp_tree.h"

namespace {

struct Found {
  std::vector<std::string> Names;
  std::vector<std::string> Contents;
  SkipCounts Skipped;
};

Found Search(const TempTree& tree, const std::string& primary, const std::string& second,
             SearchOptions options, int readers = 0) {
  RecordingHost host;
  host.Current = options;
  SearchRunState state;
  state.StartDirectory = tree.Root();
  state.FileMask = "*.*";
  RunSearchQuery({primary, second, "*.*", tree.Root(), options}, SystemFileSystem(), host, state,
                 {readers, ProgressFiles::ReadAhead});
  return {host.Names, host.Contents, state.Skipped};
}

SearchOptions Options(bool regEx, bool matchCase = false, bool wholeWord = false) {
  SearchOptions options;
  options.RegEx = regEx;
  options.MatchCase = matchCase;
  options.WholeWord = wholeWord;
  return options;
}

// The hit lines of a pane without its group separators, in order of the bytes.
std::vector<std::string> Hits(const std::vector<std::string>& pane) {
  std::vector<std::string> hits;
  for (const std::string& line : pane) {
    if (line != kSeparatorLine && !line.empty()) hits.push_back(line);
  }
  std::sort(hits.begin(), hits.end());
  return hits;
}

TEST(PatternSearch, PlainLettersFindWhatTheTextFinds) {
  TempTree tree;
  tree.File("Nadel.txt", "eine Nadel im Heu");
  tree.File("heu.txt", "Heu und nadel");
  tree.File("sub/nadelkissen/a.txt", "nadelspitz");
  tree.File("sub/b.txt", "Nadeln");
  tree.File("nul.bin", std::string("nadel\0", 6));
  // Read chunk by chunk by the literal search, whole by the pattern search.
  tree.File("sub/lang.txt", std::string(2 * kReadChunk, 'x') + " heu nadel");
  struct Case {
    const char* primary;
    const char* second;
    bool matchCase, wholeWord;
  } const cases[] = {
      {"nadel", "", false, false},    {"Nadel", "", true, false},   {"nadel", "", false, true},
      {"nadel", "heu", false, false}, {"Heu", "nadel", true, true}, {"kissen", "", false, false},
      {"fehlt", "", false, false},
  };
  for (const Case& c : cases) {
    for (int readers : {0, 2}) {
      SCOPED_TRACE(std::string(c.primary) + " / " + c.second + " " + std::to_string(c.matchCase) +
                   std::to_string(c.wholeWord) + " readers " + std::to_string(readers));
      const Found literal =
          Search(tree, c.primary, c.second, Options(false, c.matchCase, c.wholeWord), readers);
      const Found pattern =
          Search(tree, c.primary, c.second, Options(true, c.matchCase, c.wholeWord), readers);
      EXPECT_EQ(pattern.Names, literal.Names);
      EXPECT_EQ(pattern.Contents, literal.Contents);
      EXPECT_EQ(pattern.Skipped, literal.Skipped);
    }
  }
}

TEST(PatternSearch, OptionsKeepTheirMeaning) {
  TempTree tree;
  tree.File("a.log", "foo123 bar");
  tree.File("b.log", "foo1234");
  tree.File("c.log", "Xylophon");
  tree.File("d.log", "nichts hier");
  tree.File("log2024/e.log", "ende");
  // A match that runs over many chunks of a file read whole.
  tree.File("lang.log", "anfang" + std::string(2 * kReadChunk, 'y') + "schluss");
  struct Case {
    const char* primary;
    const char* second;
    bool matchCase, wholeWord;
    std::vector<std::string> names, contents;
  } const cases[] = {
      {"\\bfoo\\d{3}\\b", "", false, false, {}, {"~/a.log"}},
      // The word rule asks only for no ASCII letter around the match; a digit may follow.
      {"foo\\d{3}", "", false, true, {}, {"~/a.log", "~/b.log"}},
      {"foo\\d+", "ba[rz]", false, false, {}, {"~/a.log"}},
      {"foo\\d+", "ba[rz]", false, true, {}, {"~/a.log"}},
      {"XYLO", "", false, false, {}, {"~/c.log"}},
      {"XYLO", "", true, false, {}, {}},
      // A match of no bytes is no hit; x* finds an x where there is one, names as contents.
      {"x*", "", false, false, {}, {"~/c.log"}},
      {"x*", "", true, false, {}, {}},
      {"^$", "", false, false, {}, {}},
      {"log\\d+", "", false, false, {"Verzeichnis: ~/log2024"}, {}},
      {"[bd]\\.log$", "", false, false, {"Dateiname: ~/b.log", "Dateiname: ~/d.log"}, {}},
      {"anfangy+schluss", "", false, false, {}, {"~/lang.log"}},
  };
  for (const Case& c : cases) {
    for (int readers : {0, 2}) {
      SCOPED_TRACE(std::string(c.primary) + " / " + c.second + " " + std::to_string(c.matchCase) +
                   std::to_string(c.wholeWord) + " readers " + std::to_string(readers));
      const Found found =
          Search(tree, c.primary, c.second, Options(true, c.matchCase, c.wholeWord), readers);
      EXPECT_EQ(Hits(found.Names), c.names);
      EXPECT_EQ(Hits(found.Contents), c.contents);
    }
  }
}

TEST(PatternSearch, ARunawayPatternLeavesItsFileUnsearched) {
  TempTree tree;
  const std::string blocked = std::string(1'000'000, 'a') + "b";
  tree.File("klein.txt", "aaab");
  tree.File("treffer.txt", "aaa");
  tree.File("lauf.txt", blocked);
  tree.File("zweit.txt", "zwei\n" + blocked);
  for (int readers : {0, 2}) {
    SCOPED_TRACE(readers);
    const Found found = Search(tree, "(a+)+$", "", Options(true), readers);
    EXPECT_EQ(Hits(found.Contents), std::vector<std::string>{"~/treffer.txt"});
    EXPECT_EQ(found.Skipped.Of(FileSkip::TooComplex), 2);
    // A second text that surely is not there decides without the first.
    const Found second = Search(tree, "(a+)+$", "zwei", Options(true), readers);
    EXPECT_EQ(Hits(second.Contents), std::vector<std::string>{});
    EXPECT_EQ(second.Skipped.Of(FileSkip::TooComplex), 1);
  }
  EXPECT_EQ(Search(tree, "a+b", "", Options(true)).Skipped.Of(FileSkip::TooComplex), 0);
}

TEST(PatternSearch, APatternThatDoesNotCompileIsNamedWithItsOffset) {
  struct Case {
    const char* primary;
    const char* second;
    std::optional<std::string> text;
  } const cases[] = {
      {"a(b", "", "Ungültiger regulärer Ausdruck an Stelle 3:\r\rmissing closing parenthesis"},
      {"ok", "[z-a]",
       "Ungültiger regulärer Ausdruck im nachfolgenden Suchtext an Stelle 3:\r\rrange out of "
       "order in character class"},
      {"x{2,1}", "(",
       "Ungültiger regulärer Ausdruck an Stelle 5:\r\rnumbers out of order in {} "
       "quantifier"},
      {"a(b)", "c|d", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.primary);
    EXPECT_EQ(PatternProblemText(c.primary, c.second), c.text);
  }
}

}  // namespace
