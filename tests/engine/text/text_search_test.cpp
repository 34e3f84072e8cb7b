/*
 * Checks the plain text search against tables and against ReferenceFind, a simple search built on
 * std::search. A TextFinder is made from a needle and a case rule and finds the first hit from an
 * offset, and ContainsText answers yes or no. An OccurrenceWalk takes a finder and a haystack and
 * gives one offset per call of Next until it returns npos. Its tests compare each offset with the
 * reference, and one also limits the number of comparisons, so that repetitive text cannot make
 * the walk quadratic.
 */
#include "engine/text/text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

// Returns npos for an empty needle, where std::search would report a hit at once. The offset check
// must come first, since moving an iterator past the end is undefined. Folding uses the same
// FoldAscii as the searched code offers, so a mistake in it would not show here; the tables cover
// folding on their own.
std::size_t ReferenceFind(const std::string& haystack, const std::string& needle, std::size_t from,
                          bool matchCase) {
  if (needle.empty() || from > haystack.size()) return TextFinder::npos;
  auto equal = [&](char a, char b) { return matchCase ? a == b : FoldAscii(a) == FoldAscii(b); };
  const auto found =
      std::search(haystack.begin() + from, haystack.end(), needle.begin(), needle.end(), equal);
  return found == haystack.end() ? TextFinder::npos : found - haystack.begin();
}

struct ContainsCase {
  const char* name;
  std::string haystack;
  std::string needle;
  bool matchCase;
  bool expected;
};

TEST(ContainsTextTest, AnswersTheTable) {
  // The pairs @ and `, [ and {, and the bytes C4 and E4 each differ by 0x20, just as A and a do.
  // Folding that flips this bit without checking for a letter would wrongly match them. An empty
  // needle is found nowhere, not even in an empty haystack.
  const ContainsCase cases[] = {
      {"exact hit", "hello world", "world", true, true},
      {"case differs with match case", "hello world", "World", true, false},
      {"case differs without match case", "hello world", "WORLD", false, true},
      {"hit at the start", "world peace", "WORLD", false, true},
      {"hit across a 16-byte block", "0123456789abcdefghij", "defg", true, true},
      {"hit ending at the last byte", "0123456789abcdefghij", "ij", false, true},
      {"almost a hit at the end", "0123456789abcdefghij", "ijk", false, false},
      {"empty needle", "abc", "", false, false},
      {"empty needle and haystack", "", "", true, false},
      {"empty haystack", "", "a", false, false},
      {"needle longer than haystack", "ab", "abc", false, false},
      {"cp1252 umlauts never fold", "K\xE4se", "K\xC4SE", false, false},
      {"UTF-8 umlauts never fold", "K\xC3\xA4se", "K\xC3\x84se", false, false},
      {"@ and ` stay apart", "a`b", "A@B", false, false},
      {"[ and { stay apart", "x{y", "x[y", false, false},
      {"NUL bytes are ordinary", "ab\0cd"s, "B\0C"s, false, true},
      {"NUL needle", "abcd", "\0"s, true, false},
  };
  for (const ContainsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContainsText(c.haystack, c.needle, c.matchCase), c.expected);
  }
}

TEST(ContainsTextTest, FoldedCopyFoldsOnlyAsciiCapitals) {
  // @ and [ are the neighbours of A and Z, so they catch a range that is one too wide. The NUL in
  // the middle checks that the copy goes by length.
  EXPECT_EQ(FoldedCopy("AZaz@[`{\xC4\xE4\0M"s), "azaz@[`{\xC4\xE4\0m"s);
}

// Offset 1 skips the hit at 0 and gives the one at 3, while from 4 only "bc" is left. An offset
// past the end is allowed and finds nothing.
TEST(TextFinderTest, FindsFromAGivenOffset) {
  const TextFinder finder("ABC", false);
  EXPECT_EQ(finder.Find("abcabc", 0), 0u);
  EXPECT_EQ(finder.Find("abcabc", 1), 3u);
  EXPECT_EQ(finder.Find("abcabc", 4), TextFinder::npos);
  EXPECT_EQ(finder.Find("abcabc", 100), TextFinder::npos);
}

// Against std::search with the same folding, on haystacks held in buffers of their exact size
// so that the address sanitizer sees any read past the end.
TEST(TextFinderTest, AgreesWithAPlainSearch) {
  // Two letters alone give many partial matches; the other sets add capitals, bytes above ASCII,
  // near letters and NUL.
  const std::string alphabets[] = {"ab", "aAbB \xC4\xE4", "@`[{aA\0"s, "the quick brown fox"};
  std::mt19937 random(99);
  for (int round = 0; round < 6000; ++round) {
    const std::string& alphabet = alphabets[round % std::size(alphabets)];
    auto randomText = [&](std::size_t length) {
      std::string text(length, ' ');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      return text;
    };
    const std::string haystack = randomText(random() % 200);
    const std::string needle = randomText(random() % 8);
    const bool matchCase = random() % 2 == 0;
    // Reaches from 0 to one past the haystack's size, so both the end itself and an offset beyond
    // it are tried.
    const std::size_t from = random() % (haystack.size() + 2);

    const auto buffer = std::make_unique<char[]>(haystack.size());
    std::copy(haystack.begin(), haystack.end(), buffer.get());
    const std::string_view exact(buffer.get(), haystack.size());

    ASSERT_EQ(TextFinder(needle, matchCase).Find(exact, from),
              ReferenceFind(haystack, needle, from, matchCase))
        << "round " << round << " from " << from;
    ASSERT_EQ(ContainsText(exact, needle, matchCase),
              ReferenceFind(haystack, needle, 0, matchCase) != TextFinder::npos);
  }
}

}  // namespace

namespace {

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Each line takes one byte more than its length: 20 lines of 999 make 20,000 bytes.
std::string LinesOf(std::size_t lineLength, std::size_t lines) {
  return Repeated(std::string(lineLength, 'a') + "\n", lines);
}

// Texts where nearly every position is a candidate for a long needle: the walk must still do a
// bounded amount of work per haystack byte, and find exactly what testing every position finds.
TEST(OccurrenceWalkTest, WorkStaysLinearOnRepetitiveTexts) {
  const struct {
    const char* name;
    std::string haystack;
    std::string needle;
    bool matchCase;
  } cases[] = {
      {"one byte repeated, long needle of it", std::string(20'000, 'a'), std::string(2048, 'a'),
       true},
      {"folded, mixed case", Repeated("aA", 10'000), Repeated("Aa", 500), false},
      {"last byte differs", std::string(20'000, 'a'), std::string(999, 'a') + "b", true},
      {"first byte differs", std::string(20'000, 'a'), "b" + std::string(999, 'a'), false},
      {"lines one byte shorter than the needle", LinesOf(999, 20), std::string(1000, 'a'), true},
      {"lines as long as the needle", LinesOf(999, 20), std::string(999, 'A'), false},
      {"periodic needle", Repeated("abaab", 4000), Repeated("abaab", 300) + "aba", true},
      {"needle just over the short ones", std::string(20'000, 'x'), std::string(33, 'X'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextFinder finder(c.needle, c.matchCase);
    OccurrenceWalk walk(finder, c.haystack);
    // Relies on npos being the largest std::size_t: previous + 1 then wraps to 0, and the first
    // reference search begins at the start.
    std::size_t previous = TextFinder::npos;
    std::size_t count = 0;
    for (std::size_t at = walk.Next(); at != TextFinder::npos; at = walk.Next()) {
      // Searching from one past the last hit makes overlapping occurrences count as well.
      ASSERT_EQ(at, ReferenceFind(c.haystack, c.needle, previous + 1, c.matchCase));
      previous = at;
      ++count;
    }
    // The walk has ended, so the reference must find nothing more either; this catches a walk that
    // stops too early.
    EXPECT_EQ(ReferenceFind(c.haystack, c.needle, previous + 1, c.matchCase), TextFinder::npos);
    // In the first row the limit is 8 * 22,048 + 8,192 = 184,576 comparisons. Testing all 17,953
    // positions byte by byte would take over 36 million.
    EXPECT_LE(walk.Comparisons(), 8 * (c.haystack.size() + c.needle.size()) + 8192)
        << count << " occurrences";
  }
}

// The walk gives every occurrence from its start on, the same as finding each after the last,
// also when the linear scan takes over part way: long needles over small alphabets make
// candidates dense enough for that.
TEST(OccurrenceWalkTest, AgreesWithAPlainSearchForLongNeedles) {
  const std::string alphabets[] = {"ab", "aA", "aAbB", "a\n"};
  std::mt19937 random(314);
  for (int round = 0; round < 80; ++round) {
    const std::string& alphabet = alphabets[round % std::size(alphabets)];
    // At least 5,000 bytes are needed, because the replacement below may begin at 3,999 and covers
    // 1,000.
    std::string haystack(5000 + random() % 10'000, ' ');
    for (char& c : haystack) c = alphabet[random() % alphabet.size()];
    // Stretches of one byte make occurrences of a periodic needle dense.
    if (round % 2 == 0) haystack.replace(random() % 4000, 1000, 1000, alphabet[0]);
    std::string needle;
    // Both branches make needles of at least 33 bytes, the length the table above calls just over
    // the short ones.
    if (round % 3 == 0) {
      needle = std::string(33 + random() % 100, alphabet[0]);
    } else {
      // The start stays more than 200 bytes before the end, so the copy of up to 182 bytes is
      // never cut short, and such a needle occurs at least once in the haystack.
      const std::size_t start = random() % (haystack.size() - 200);
      needle = haystack.substr(start, 33 + random() % 150);
    }
    const bool matchCase = random() % 2 == 0;
    const std::size_t from = random() % 100;
    const auto buffer = std::make_unique<char[]>(haystack.size());
    std::copy(haystack.begin(), haystack.end(), buffer.get());
    const std::string_view exact(buffer.get(), haystack.size());

    const TextFinder finder(needle, matchCase);
    OccurrenceWalk walk(finder, exact, from);
    std::size_t expected = ReferenceFind(haystack, needle, from, matchCase);
    for (std::size_t at = walk.Next();; at = walk.Next()) {
      // Compares before testing for the end, so a walk that stops early and one that runs on too
      // long both fail here.
      ASSERT_EQ(at, expected) << "round " << round;
      if (at == TextFinder::npos) break;
      expected = ReferenceFind(haystack, needle, at + 1, matchCase);
    }
  }
}

}  // namespace
