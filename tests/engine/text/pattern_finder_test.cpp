/*
 * Runs regular expressions over UTF-8 texts and checks where they match, how hits are counted, and
 * that faster ways of searching change no result. A pattern compiles into a finder or an error;
 * the finder then answers Find or Holds, or feeds a scanner that walks from match to match, and a
 * counting function records positions and lengths. Much is proved by comparison, with the literal
 * finder or with the same pattern behind (*UCP), which keeps the shortcuts out. A search ends as
 * found, not found or too complex.
 */
#include "engine/text/pattern_finder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/text/pattern_occurrences.h"
#include "engine/text/text_search.h"

using namespace std::string_literals;

namespace {

using Hits = std::vector<std::pair<std::size_t, std::size_t>>;  // start, length

// A pattern that does not compile fails the test without stopping it: the caller gets a finder for
// (?!), which matches nowhere, and the failure shows message and offset.
PatternFinder Compiled(std::string_view pattern, bool matchCase = true) {
  PatternCompilation compilation = PatternFinder::Compile(pattern, matchCase);
  if (const auto* error = std::get_if<PatternError>(&compilation)) {
    ADD_FAILURE() << pattern << ": " << error->Message << " at " << error->Offset;
    return std::get<PatternFinder>(PatternFinder::Compile("(?!)", true));
  }
  return std::get<PatternFinder>(std::move(compilation));
}

// The successive matches, each searched from the end of the one before.
Hits AllMatches(const PatternFinder& finder, std::string_view text, bool wholeWord) {
  Hits hits;
  PatternScanner scanner(finder, text, wholeWord);
  // Each step moves forward because a found match is never empty; an empty one would keep the loop
  // at the same place. The loop ends on TooComplex as well as on NotFound, so the list does not
  // tell which it was.
  for (PatternMatch match = scanner.Next(0); match.Outcome == PatternOutcome::Found;
       match = scanner.Next(match.Start + match.Length)) {
    hits.emplace_back(match.Start, match.Length);
  }
  return hits;
}

// The same walk with the literal finder.
Hits AllOccurrences(const TextFinder& finder, std::string_view text, bool wholeWord) {
  Hits hits;
  // The next search starts behind the whole occurrence even if the word rule rejected it. The
  // needle must not be empty, or start would stay where it is.
  for (std::size_t start = finder.Find(text); start != TextFinder::npos;
       start = finder.Find(text, start + finder.Length())) {
    if (!wholeWord || StandsAlone(text, start, finder.Length())) {
      hits.emplace_back(start, finder.Length());
    }
  }
  return hits;
}

// ASCII only, so that caseless patterns and the A-Z folding of the literal finder have to agree; a
// character such as the Kelvin sign, which matches k caselessly, would separate them.
const std::string kAsciiTexts[] = {
    "",
    "hello world",
    "Hello World, WORLD and world.",
    "the theme, then The THE",
    "aaaa ab abab",
    "This is it, IS it? iS",
    "KELVIN kelvin Kelvins",
    "ss SS sS Ss mass",
    "the_PM_foo\nbar_pm_\n_PM_",
    "x y x  y\nx y",
    "foo123 FOO123 foo1234",
};

// A pattern of letters, digits, spaces and the underscore means what the literal means: same
// matches, same word matches, with and without match case.
TEST(PatternFinderTest, PlainPatternMatchesWhatTheLiteralFinds) {
  // None of these needles holds a character with a special meaning in a pattern, so the same
  // string can serve both finders.
  const char* needles[] = {"world",  "World", "the",  "a",   "ab",     "is",     "iS",
                           "Kelvin", "ss",    "_PM_", "x y", "foo123", "missing"};
  for (const bool matchCase : {true, false}) {
    for (const char* needle : needles) {
      const PatternFinder pattern = Compiled(needle, matchCase);
      const TextFinder literal(needle, matchCase);
      for (const std::string& text : kAsciiTexts) {
        SCOPED_TRACE("needle '"s + needle + "' case " + (matchCase ? "on" : "off") + " in '" +
                     text + "'");
        EXPECT_EQ(AllMatches(pattern, text, false), AllOccurrences(literal, text, false));
        EXPECT_EQ(AllMatches(pattern, text, true), AllOccurrences(literal, text, true));
        EXPECT_EQ(pattern.Holds(text, true) == PatternOutcome::Found, literal.FindsWord(text));
      }
    }
  }
}

// Caseless patterns know the cases of every letter; the literal finder folds A-Z only.
TEST(PatternFinderTest, CaselessPatternFoldsUnicodeWhereTheLiteralDoesNot) {
  // Offsets count bytes: GRÖSSE takes 7 because Ö takes 2, the blank is at 7 and Größe starts at
  // 8. GRÖSSE itself is no hit for größe, as one ß does not match two S.
  const std::string text = "GRÖSSE Größe ÄRGER";
  EXPECT_EQ(Compiled("größe", false).Find(text).Start, 8u);
  EXPECT_EQ(Compiled("ärger", false).Find(text).Start, 16u);
  EXPECT_EQ(TextFinder("ärger", false).Find(text), TextFinder::npos);
}

TEST(PatternFinderTest, WordClassesKnowUnicode) {
  // The two Arabic digits take 2 bytes each, hence length 4 at offset 4. \bß\b finds the lone ß
  // but not the one in Größe, where ö and e are word characters too.
  struct Case {
    const char* pattern;
    std::string text;
    Hits expected;
  } cases[] = {
      {"\\w+", "Größe", {{0, 7}}},
      {"\\w+", "Maße und Gewichte", {{0, 5}, {6, 3}, {10, 8}}},
      {"\\d+", "Nr. \u0663\u0664 und 56", {{4, 4}, {13, 2}}},
      {"\\bß\\b", "ß Größe", {{0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(AllMatches(Compiled(c.pattern), c.text, false), c.expected);
  }
}

// An empty match is no hit: the search goes on to the next non-empty one, also past multi-byte
// characters and invalid bytes.
TEST(PatternFinderTest, EmptyMatchesAreNoHits) {
  // An empty match is not merely skipped: at 0 in baab, a* matches nothing, and with a*|b the
  // alternative b is then tried at the same place, which gives {0, 1}. With a* alone that place
  // yields no hit. In the bytes C3 BC FF 61 C3 A4 the a is at 3.
  struct Case {
    const char* pattern;
    std::string text;
    Hits expected;
  } cases[] = {
      {"", "abc", {}},
      {"^", "a\nb", {}},
      {"\\b", "a b", {}},
      {"(?=a)", "aaa", {}},
      {"a*", "baab", {{1, 2}}},
      {"a*|b", "baab", {{0, 1}, {1, 2}, {3, 1}}},
      {"a*",
       "ü\xff"
       "aä",
       {{3, 1}}},
      {"x?", "ä\xff\xfe", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(AllMatches(Compiled(c.pattern), c.text, false), c.expected);
    // Holds must apply the same rule: a text where a pattern has empty matches alone does not hold
    // it.
    EXPECT_EQ(Compiled(c.pattern).Holds(c.text, false),
              c.expected.empty() ? PatternOutcome::NotFound : PatternOutcome::Found);
  }
}

// Invalid bytes match nothing and end no search; a start inside a character moves on to the
// next whole one.
TEST(PatternFinderTest, InvalidBytesInTheTextAreBarriers) {
  // b.c does not reach across FF, as the dot needs a character. In C3 C3 A4 A4 the first and last
  // bytes are strays, and the middle two are the ä found at 1.
  struct Case {
    const char* pattern;
    std::string text;
    Hits expected;
  } cases[] = {
      {"\\w+",
       "ab\xff"
       "cd",
       {{0, 2}, {3, 2}}},
      {"b.c",
       "ab\xff"
       "cd",
       {}},
      {"[^x]+",
       "ab\xff"
       "cd\xc3",
       {{0, 2}, {3, 2}}},
      {"cd",
       "ab\xff"
       "cd\xff",
       {{3, 2}}},
      {"ä", "\xc3\xc3\xa4\xa4", {{1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(AllMatches(Compiled(c.pattern), c.text, false), c.expected);
  }
  // Offset 1 is the second byte of ä. That ä is a word character but begins before the start, so b
  // at 2 is the hit.
  const PatternMatch fromInside = Compiled("\\w").Find("äb", 1);
  EXPECT_EQ(fromInside.Outcome, PatternOutcome::Found);
  EXPECT_EQ(fromInside.Start, 2u);
}

TEST(PatternFinderTest, InvalidPatternsTellTheEnginesMessageAndOffset) {
  // Offsets count bytes of the pattern: an unclosed group is noticed at the end, 4, while the FF
  // behind ab is reported where it stands, 2.
  struct Case {
    std::string pattern;
    const char* message;
    std::size_t offset;
  } cases[] = {
      {"(abc", "missing closing parenthesis", 4},
      {"[z-a]", "range out of order in character class", 3},
      {"a{3,2}", "numbers out of order in {} quantifier", 5},
      {"*a", "quantifier does not follow a repeatable item", 0},
      {"ab\\", "\\ at end of pattern", 3},
      {"ab\xff", "UTF-8 error", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    const PatternCompilation compilation = PatternFinder::Compile(c.pattern, true);
    // This check must come before std::get, which throws if the variant holds a finder; ASSERT
    // leaves the test at that point.
    ASSERT_TRUE(std::holds_alternative<PatternError>(compilation));
    const PatternError& error = std::get<PatternError>(compilation);
    EXPECT_NE(error.Message.find(c.message), std::string::npos) << error.Message;
    EXPECT_EQ(error.Offset, c.offset);
  }
}

// A runaway pattern ends the search of a text with its own outcome, neither hit nor miss.
TEST(PatternFinderTest, RunawayPatternGivesTooComplex) {
  const std::string line(1'000'000, 'a');
  const PatternFinder nested = Compiled("(a+)+$");
  // Matched at once where the line ends the text...
  const PatternMatch whole = nested.Find(line);
  EXPECT_EQ(whole.Outcome, PatternOutcome::Found);
  EXPECT_EQ(whole.Length, line.size());
  // ...but every way to split the line is tried where it cannot end there.
  const std::string blocked = line + "b";
  EXPECT_EQ(nested.Find(blocked).Outcome, PatternOutcome::TooComplex);
  // The ä makes the text more than ASCII, so the automaton cannot answer in place of the engine.
  EXPECT_EQ(nested.Holds("ä" + blocked, false), PatternOutcome::TooComplex);
  EXPECT_EQ(nested.Holds(blocked, true), PatternOutcome::TooComplex);
  EXPECT_EQ(nested.Holds(blocked, false), PatternOutcome::TooComplex);
  // The automaton that screens ASCII texts reads each byte once and knows the answer.
  EXPECT_EQ(Compiled("(a+)+[bx]").Holds(line + "c", false), PatternOutcome::NotFound);
  // Find gives up on the same pattern and text for which Holds has just answered NotFound.
  EXPECT_EQ(Compiled("(a+)+[bx]").Find(line + "c").Outcome, PatternOutcome::TooComplex);
  std::int32_t hitCount = 0;
  TArrayOfInteger positions;
  TArrayOfInteger lengths;
  // The aaa before the line feed is a complete hit, since $ also matches at a line's end. It stays
  // in the count when the second line ends the search, so Total is the number reached up to there.
  const PatternCount count =
      CountPatternOccurrences("aaa\n" + blocked, nested, false, true, hitCount, positions, lengths);
  EXPECT_TRUE(count.TooComplex);
  EXPECT_EQ(count.Total, 1);
}

// The word rule holds around each match; when a match breaks it, shorter, longer and later ways
// to match are tried.
TEST(PatternFinderTest, WholeWordTriesEveryWayToMatch) {
  // For foo|foobar, foo is rejected because b follows, and the second alternative then reaches the
  // end of the word. For a+ in "xaa aa", the start at 1 has x before it and the one at 2 has a, so
  // the hit is at 4. In b333c the first 3 has b before it and the last has c behind it; the middle
  // one at 8 has digits on both sides.
  struct Case {
    const char* pattern;
    bool matchCase;
    std::string text;
    Hits expected;
  } cases[] = {
      {"foo|foobar", true, "foobar", {{0, 6}}},
      {"foobar|foo", true, "foobarx foo", {{8, 3}}},
      {"a+", true, "xaa aa", {{4, 2}}},
      {"[a-z]+", true, "abc1def", {{0, 3}, {4, 3}}},
      {"\\w+", true, "ab_cd x", {{0, 5}, {6, 1}}},
      // Digits are no letters either: inside "333" a single 3 stands alone.
      {"\\d+", true, "a1 22 b333c 4", {{3, 2}, {8, 1}, {12, 1}}},
      // Umlauts are no letters of the rule.
      {"ße", true, "Größe", {{4, 3}}},
      {"ö", true, "Größe", {}},
      // Caseless, the rule's letters still are A-Z and a-z only, not the Kelvin sign.
      {"a",
       false,
       "\u212A"
       "a Ka",
       {{3, 1}}},
      {"(?i)ab", true, "AB xab", {{0, 2}}},
      // A leading verb leaves the pattern unwrapped: later starts are still tried.
      {"(*UCP)a+", true, "xa aa", {{3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " in '"s + c.text + "'");
    const PatternFinder finder = Compiled(c.pattern, c.matchCase);
    EXPECT_EQ(AllMatches(finder, c.text, true), c.expected);
    EXPECT_EQ(finder.Holds(c.text, true),
              c.expected.empty() ? PatternOutcome::NotFound : PatternOutcome::Found);
  }
}

TEST(PatternFinderTest, NamesMatchThePattern) {
  // A pattern may match in the middle of a name, so ^ and $ are what tie it to the ends.
  // GRÖSSE-Größe.csv matches by its second half.
  struct Case {
    const char* pattern;
    bool matchCase;
    const char* name;
    bool expected;
  } cases[] = {
      {"\\.txt$", true, "notes.txt", true},      {"\\.txt$", true, "notes.txt.bak", false},
      {"^notes", false, "Notes.txt", true},      {"^notes", true, "Notes.txt", false},
      {"\\d{4}", true, "report-2024.pdf", true}, {"größe", false, "GRÖSSE-Größe.csv", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " on "s + c.name);
    EXPECT_EQ(Compiled(c.pattern, c.matchCase).Holds(c.name, false) == PatternOutcome::Found,
              c.expected);
  }
}

// The literal and line shortcuts, the ASCII classes, the runs of one class and the automaton's
// screen never change what is found: the same pattern behind a leading verb, which none of them
// takes and which keeps Unicode classes on, runs the engine over the whole text.
TEST(PatternFinderTest, ShortcutsFindWhatTheWholeTextSearchFinds) {
  const char* patterns[] = {
      "[A-Z]+_SUSPEND",
      "\\w+_PM_\\w+",
      "(?i)error|warning",
      "\\bfoo\\d{3}\\b",
      "ab+c",
      "x(ab|cd)*y",
      "^ab",
      "ab$",
      "a\\sb",
      "[^b]ab",
      "ab(?=\\n)",
      "(?<=b)ab",
      "a.b",
      "ab|ba",
      "kab",
      "SU.P",
      "ä+b",
      "\\Ka",
      "ab\\Z",
      "b\\b",
      "[[:punct:]]+",
      "\\s\\w",
      "[[:alpha:]]+\\d",
      "\\W+",
      "\\w{2}\\s+\\w{2}",
      "\\s+\\d",
      "[[:space:]]\\w",
      "\\w\\b\\W",
      "(a|b)+$",
      "^\\s*\\d",
      "x?\\s",
      "(?i)[a-c]\\s\\D",
      "\\S\\h\\S",
      "[[:upper:]][[:lower:]]",
      "[[:^lower:]]x",
      "\\d+",
      "[a-c_]+",
      "\\s+",
      "[^a\\n]+",
      ".+",
      "[\\]x-]+",
      "[acegikmoqsuwy]+",
      "\\S\\s+\\d",
  };
  // Pieces rather than single characters, so that words from the patterns come up often. This set
  // also has FF as an invalid byte and the Kelvin sign, which matches k when case is ignored.
  const std::vector<std::string_view> mixed = {
      "a",        "b",    "c",     "x",       "y",   "_",    "S", "U", "P",
      "D",        "E",    "\n",    " ",       "ä",   "\xff", "1", "k", "\u212A",
      "_SUSPEND", "_PM_", "error", "WARNING", "foo", "-",    ","};
  // ASCII only, because the automaton's screen takes such texts; the rarer blanks \v, \r and \f
  // test where classes such as \s and \h differ.
  const std::vector<std::string_view> ascii = {"a",     "b",   "c", "x",  "_",  "S",  "U",
                                               "P",     "\n",  " ", "\t", "1",  "k",  "_PM_",
                                               "error", "foo", "-", ",",  "\v", "\r", "\f"};
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(11);
  for (const bool matchCase : {true, false}) {
    for (const char* pattern : patterns) {
      const PatternFinder shortcut = Compiled(pattern, matchCase);
      const PatternFinder whole = Compiled("(*UCP)"s + pattern, matchCase);
      for (const auto* alphabet : {&mixed, &ascii}) {
        // Even rounds take 0 to 39 pieces, odd ones 0 to 299; with 0 the empty text is tested.
        for (int round = 0; round < 200; ++round) {
          std::string text;
          // Short texts, and some longer than a block of 64 bytes.
          for (std::size_t i = random() % (round % 2 == 0 ? 40 : 300); i > 0; --i) {
            text += (*alphabet)[random() % alphabet->size()];
          }
          SCOPED_TRACE(pattern + " in '"s + text + "'");
          const Hits expected = AllMatches(whole, text, false);
          ASSERT_EQ(AllMatches(shortcut, text, false), expected);
          ASSERT_EQ(shortcut.Holds(text, false),
                    expected.empty() ? PatternOutcome::NotFound : PatternOutcome::Found);
        }
      }
    }
  }
}

TEST(PatternShortcutsTest, ReadsLiteralsAndTheLineRule) {
  // A match must hold one of the literals. In abc?d the c may be missing, which leaves ab and d,
  // and the longer is kept. ab|c* has none, as c* can match nothing. Caseless Mask gives ma,
  // because s and k also match the long s and the Kelvin sign. [\t-z] does not stay in its line,
  // as the range spans the line feed. The patterns with \Q, \K, (?s), a verb or \x get no literal
  // and no line rule.
  struct Case {
    const char* pattern;
    bool matchCase;
    std::vector<std::string> literals;
    bool staysInLine;
  } cases[] = {
      {"[A-Z]+_SUSPEND", true, {"_SUSPEND"}, true},
      {"\\w+_PM_\\w+", true, {"_PM_"}, true},
      {"(?i)error|warning", true, {"error", "warning"}, true},
      {"\\bfoo\\d{3}\\b", true, {"foo"}, true},
      {"\\w{5}\\s+\\w{5}", true, {}, false},
      {"abc?d", true, {"ab"}, true},
      {"ab{2,}cd", true, {"cd"}, true},
      {"x(yz|w)+uv", true, {"uv"}, true},
      {"ab|c*", true, {}, true},
      {"Größe", true, {"Größe"}, true},
      {"Größe", false, {"gr"}, true},
      {"Mask", false, {"ma"}, true},
      {"a\\.b\\+", true, {"a.b+"}, true},
      {"[^\"]*\"end", true, {"\"end"}, false},
      {"[\\t-z]xy", true, {"xy"}, false},
      {"(?<name>ab)cde", true, {"cde"}, true},
      {"(?#note)abc", true, {"abc"}, true},
      {"ü+x", true, {"x"}, true},
      {"ab(?=\\s)", true, {"ab"}, false},
      {"a[[:space:]]b", true, {"a"}, false},
      {"\\Qa.b\\E", true, {}, false},
      {"foo\\Kbar", true, {}, false},
      {"(?s)a.b", true, {}, false},
      {"a(*ACCEPT)bcd", true, {}, false},
      {"\\x41bc", true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    const PatternShortcuts shortcuts = ReadPatternShortcuts(c.pattern, c.matchCase);
    EXPECT_EQ(shortcuts.Literals, c.literals);
    EXPECT_EQ(shortcuts.StaysInLine, c.staysInLine);
  }
}

// The literals' caseless comparison folds A-Z only, so it may stand in for the engine's only
// for ASCII letters that no other character matches caselessly.
TEST(PatternShortcutsTest, FoldedLettersHaveNoOtherCases) {
  // Takes in each code point from U+0080 up once, as UTF-8, so one search tests a class against
  // all of them.
  std::string everyOtherCharacter;
  for (char32_t c = 0x80; c < 0x110000; ++c) {
    // Surrogates have no valid UTF-8 form and would be invalid bytes in the text.
    if (c >= 0xD800 && c < 0xE000) continue;
    // The lead byte carries the top bits and tells the length, each later byte carries 6 bits.
    // U+212A becomes E2 84 AA: shifted right by 12 it is 2, the next 6 bits are 04 and the last 6
    // are 2A.
    if (c < 0x800) {
      everyOtherCharacter += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      everyOtherCharacter += static_cast<char>(0xE0 | (c >> 12));
      everyOtherCharacter += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      everyOtherCharacter += static_cast<char>(0xF0 | (c >> 18));
      everyOtherCharacter += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      everyOtherCharacter += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    everyOtherCharacter += static_cast<char>(0x80 | (c & 0x3F));
  }
  // The class leaves out k and s, which have partners outside ASCII: the Kelvin sign U+212A and
  // the long s U+017F. The next two searches find them.
  EXPECT_EQ(Compiled("[a-jl-rt-z]", false).Find(everyOtherCharacter).Outcome,
            PatternOutcome::NotFound);
  EXPECT_EQ(Compiled("k", false).Find(everyOtherCharacter).Outcome, PatternOutcome::Found);
  EXPECT_EQ(Compiled("s", false).Find(everyOtherCharacter).Outcome, PatternOutcome::Found);
}

TEST(PatternFinderTest, CopiesShareTheCompiledPatternAcrossThreads) {
  const PatternFinder finder = Compiled("\\w+_PM_\\w+");
  std::string text;
  // Each line holds one match, CONFIG_PM_SLEEP, because \w+ stops at blanks and line feeds.
  for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + " CONFIG_PM_SLEEP\n";
  // Sized before the threads start: each thread writes its own element, and the vector must not
  // grow meanwhile.
  std::vector<std::size_t> counts(4);
  {
    // A jthread joins in its destructor, so the end of this block waits for all four before counts
    // is read.
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < counts.size(); ++t) {
      // copy = finder is evaluated in the starting thread; each new thread then owns its finder
      // and reads the common text by reference.
      threads.emplace_back(
          [&, t, copy = finder] { counts[t] = AllMatches(copy, text, false).size(); });
    }
  }
  for (const std::size_t count : counts) EXPECT_EQ(count, 1000u);
}

// hitCount starts at -1, which no count can be, so a call that leaves it alone is noticed.
struct Recorded {
  PatternCount count;
  std::int32_t hitCount = -1;
  TArrayOfInteger positions;
  TArrayOfInteger lengths;
};

Recorded Record(std::string_view text, const PatternFinder& finder, bool wholeWord,
                const std::function<void()>& afterSlice = nullptr) {
  Recorded recorded;
  recorded.count = CountPatternOccurrences(text, finder, wholeWord, true, recorded.hitCount,
                                           recorded.positions, recorded.lengths, afterSlice);
  return recorded;
}

TEST(PatternOccurrencesTest, RecordsEachHitWithItsLength) {
  // positions and lengths run in parallel, one entry per hit: 333 is at 6 with length 3.
  const Recorded digits = Record("a1 22 333 x4444", Compiled("\\d+"), false);
  EXPECT_EQ(digits.count.Total, 4);
  EXPECT_FALSE(digits.count.TooComplex);
  EXPECT_EQ(digits.hitCount, 4);
  EXPECT_EQ(digits.positions, (TArrayOfInteger{1, 3, 6, 11}));
  EXPECT_EQ(digits.lengths, (TArrayOfInteger{1, 2, 3, 4}));

  // With the word rule the 1 drops out because of the a before it, and of b333c only the 3 at 8
  // stays.
  const Recorded words = Record("a1 22 b333c 4", Compiled("\\d+"), true);
  EXPECT_EQ(words.count.Total, 3);
  EXPECT_EQ(words.positions, (TArrayOfInteger{3, 8, 12}));
  EXPECT_EQ(words.lengths, (TArrayOfInteger{2, 1, 1}));
}

TEST(PatternOccurrencesTest, KeepsTheFirstHitsAndCountsAll) {
  std::string text;
  // Each round adds 3 bytes, such as x7 and a blank, so the digit of round i is at 3 * i + 1.
  for (int i = 0; i < 3000; ++i) text += "x" + std::to_string(i % 10) + " ";
  const Recorded recorded = Record(text, Compiled("\\d"), false);
  EXPECT_EQ(recorded.count.Total, 3000);
  EXPECT_EQ(recorded.hitCount, kMaxRecordedHits);
  EXPECT_EQ(recorded.positions.size(), static_cast<std::size_t>(kMaxRecordedHits));
  EXPECT_EQ(recorded.lengths.size(), static_cast<std::size_t>(kMaxRecordedHits));
  // This is the digit of round kMaxRecordedHits - 1, which shows that the recorded hits are the
  // first ones, without gaps.
  EXPECT_EQ(recorded.positions.back(), 3 * (kMaxRecordedHits - 1) + 1);

  // Values that a recording call would overwrite: with recording off the total is still 3000,
  // while the 7 and the single position stay.
  std::int32_t hitCount = 7;
  TArrayOfInteger positions{1};
  TArrayOfInteger lengths{1};
  const PatternCount unrecorded =
      CountPatternOccurrences(text, Compiled("\\d"), false, false, hitCount, positions, lengths);
  EXPECT_EQ(unrecorded.Total, 3000);
  EXPECT_EQ(hitCount, 7);
  EXPECT_EQ(positions.size(), 1u);
}

// Runs of one class are counted without finding each: the same totals, recorded or not, as the
// engine's own walk through the matches.
TEST(PatternOccurrencesTest, CountsRunsOfOneClassLikeTheEngine) {
  std::mt19937 random(3);
  constexpr std::string_view pieces[] = {"1", "22", "a", "b", "c", " ", "\n", "x", "-", "Z"};
  // Neighbouring pieces can join, so 22 and 1 form the single run 221; blanks, line feeds and
  // pieces outside a class end its runs.
  std::string text;
  while (text.size() < 20'000) text += pieces[random() % std::size(pieces)];
  for (const char* pattern : {"\\d+", "[a-c]+", "[acegikmoqsuwy]+", ".+", "\\S+"}) {
    for (const bool record : {true, false}) {
      SCOPED_TRACE(pattern + " recorded "s + (record ? "yes" : "no"));
      std::int32_t hitCount = 0;
      TArrayOfInteger positions;
      TArrayOfInteger lengths;
      const PatternCount quick = CountPatternOccurrences(text, Compiled(pattern), false, record,
                                                         hitCount, positions, lengths);
      std::int32_t engineHitCount = 0;
      TArrayOfInteger enginePositions;
      TArrayOfInteger engineLengths;
      // Behind (*UCP) the pattern goes to the engine itself, which makes this call the reference.
      const PatternCount engine =
          CountPatternOccurrences(text, Compiled("(*UCP)"s + pattern), false, record,
                                  engineHitCount, enginePositions, engineLengths);
      // Without a hit the comparisons below would pass on two empty results.
      EXPECT_GT(engine.Total, 0);
      EXPECT_EQ(quick.Total, engine.Total);
      EXPECT_EQ(positions, enginePositions);
      EXPECT_EQ(lengths, engineLengths);
    }
  }
}

TEST(PatternOccurrencesTest, TellsOfEverySlice) {
  // Two full slices and a rest of 100 bytes: the rest counts as a slice too, so three calls are
  // due.
  std::string text(2 * kCountSlice + 100, '.');
  text[10] = '7';
  // This digit is in the second slice, and its position must count from the start of the text, not
  // of the slice.
  text[kCountSlice + 5] = '8';
  int slices = 0;
  const Recorded recorded = Record(text, Compiled("\\d"), false, [&] { ++slices; });
  EXPECT_EQ(slices, 3);
  EXPECT_EQ(recorded.positions, (TArrayOfInteger{10, static_cast<std::int64_t>(kCountSlice) + 5}));
}

}  // namespace
