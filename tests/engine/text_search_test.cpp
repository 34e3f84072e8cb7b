/*
 * Tests substring search over raw bytes, with and without ASCII case folding. A table and a few
 * fixed offsets pin down the edge cases: empty needles, NUL bytes, umlauts and starts past the
 * end. A random test then compares TextFinder and ContainsText with a simple reference built on
 * std::search.
 */
#include "engine/text/text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

// Gives the expected offset, counted from the start of the haystack and not from the given offset.
std::size_t ReferenceFind(const std::string& haystack, const std::string& needle, std::size_t from,
                          bool matchCase) {
  // std::search reports an empty needle as found at once, but here it must count as not found. An
  // offset past the end would form an invalid iterator; one equal to the size is fine and searches
  // an empty range.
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
  // The pairs @ and `, [ and { differ by 0x20, just as A and a do, so folding by that bit alone
  // would wrongly join them. In the block case "defg" covers offsets 13 to 16 and so crosses from
  // the first 16 bytes into the next.
  for (const ContainsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContainsText(c.haystack, c.needle, c.matchCase), c.expected);
  }
}

// The s suffix keeps the bytes behind the NUL in the literal, so the M after it is checked too.
TEST(ContainsTextTest, FoldedCopyFoldsOnlyAsciiCapitals) {
  EXPECT_EQ(FoldedCopy("AZaz@[`{\xC4\xE4\0M"s), "azaz@[`{\xC4\xE4\0m"s);
}

// Results are offsets into the whole haystack: from 1, the hit at 0 is passed over and the next is
// 3, not 2. From 4 only "bc" remains.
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
  // The third alphabet needs the s suffix, or it would end before its NUL.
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
    // Lengths run from 0 to 7, so empty needles and needles longer than the haystack both occur.
    const std::string needle = randomText(random() % 8);
    const bool matchCase = random() % 2 == 0;
    // Reaches size + 1, one more than the last valid offset, where the answer must be npos.
    const std::size_t from = random() % (haystack.size() + 2);

    // A std::string keeps a terminator behind its text, so reading one byte too far there would go
    // unnoticed.
    const auto buffer = std::make_unique<char[]>(haystack.size());
    std::copy(haystack.begin(), haystack.end(), buffer.get());
    const std::string_view exact(buffer.get(), haystack.size());

    ASSERT_EQ(TextFinder(needle, matchCase).Find(exact, from),
              ReferenceFind(haystack, needle, from, matchCase))
        << "round " << round << " from " << from;
    // ContainsText takes no offset, so the reference starts at 0 here.
    ASSERT_EQ(ContainsText(exact, needle, matchCase),
              ReferenceFind(haystack, needle, 0, matchCase) != TextFinder::npos);
  }
}

}  // namespace
