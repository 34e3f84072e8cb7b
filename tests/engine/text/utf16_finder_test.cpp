/*
 * Checks Utf16Finder, which searches a byte string for a needle of UTF-16 units, against
 * hand-written tables and a plain reference search. Texts start as 16-bit units or UTF-8 and are
 * turned into bytes of either order, so that a table row tests both. Offsets count bytes, and the
 * expected one is the same in both orders because a unit takes two bytes in each. ReferenceFind
 * works on the units before they become bytes, which spares it the question of alignment that the
 * finder has to solve.
 */
#include "engine/text/utf16_finder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/text/text_forms.h"

using namespace std::string_literals;

namespace {

// Writes each unit as two bytes in the order asked for: 0x0141 becomes 41 01 in little endian and
// 01 41 in big endian.
std::string Units(const std::vector<std::uint16_t>& units, bool bigEndian) {
  std::string bytes;
  for (const std::uint16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Folds A to Z alone and looks at the whole unit, so 0x0041 becomes 0x0061 while 0x4100, 0x4141
// and 0xC4 stay as they are.
std::uint16_t Fold(std::uint16_t unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<std::uint16_t>(unit + 32) : unit;
}

bool IsLetter(std::uint16_t unit) {
  return (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
}

// Unit by unit, every start tried.
std::size_t ReferenceFind(const std::vector<std::uint16_t>& haystack,
                          const std::vector<std::uint16_t>& needle, std::size_t fromUnit,
                          bool matchCase, bool wholeWord) {
  // Without this an empty needle would match at the first start tried, while the table expects
  // npos for it.
  if (needle.empty()) return Utf16Finder::npos;
  // The sum avoids a subtraction that would wrap for a needle longer than the haystack; a start
  // past the end skips the loop.
  for (std::size_t start = fromUnit; start + needle.size() <= haystack.size(); ++start) {
    bool equal = true;
    for (std::size_t i = 0; i < needle.size() && equal; ++i) {
      const std::uint16_t a = haystack[start + i];
      const std::uint16_t b = needle[i];
      equal = matchCase ? a == b : Fold(a) == Fold(b);
    }
    if (!equal) continue;
    const std::size_t end = start + needle.size();
    // The edges of the text count as word borders, so a neighbour is read just where one exists.
    if (wholeWord && ((start > 0 && IsLetter(haystack[start - 1])) ||
                      (end < haystack.size() && IsLetter(haystack[end])))) {
      // A hit inside a longer word does not end the search: in "Nadeln Nadel" the second one still
      // counts.
      continue;
    }
    return 2 * start;
  }
  return Utf16Finder::npos;
}

struct FinderCase {
  const char* name;
  std::vector<std::uint16_t> haystack;
  std::vector<std::uint16_t> needle;
  bool matchCase;
  std::size_t expected;  // offset in bytes
};

TEST(Utf16FinderTest, FindsTheUnitsOfTheTable) {
  // Several rows fail if the folding is too coarse: setting bit 0x20 turns 0x0141 into 0x0161 and
  // @ (0x40) into ` (0x60), and folding byte by byte turns 0x4141 into 0x6161.
  const FinderCase cases[] = {
      {"exact", {'x', 'G', 0xF6, 0xDF, 'e'}, {'G', 0xF6, 0xDF, 'e'}, true, 2},
      {"case differs with match case", {'g', 0xF6}, {'G', 0xF6}, true, Utf16Finder::npos},
      {"case differs without match case", {'g', 0xF6}, {'G', 0xF6}, false, 0},
      {"umlauts never fold", {0xE4}, {0xC4}, false, Utf16Finder::npos},
      {"a unit whose bytes read as A A is no letter", {0x4141}, {0x6161}, false, Utf16Finder::npos},
      {"L stroke is not s caron without match case", {0x0141}, {0x0161}, false, Utf16Finder::npos},
      {"a unit with a capital in its high byte",
       {0x4100, 'b'},
       {0x6100, 'b'},
       false,
       Utf16Finder::npos},
      {"@ and ` stay apart", {'a', '`', 'b'}, {'A', '@', 'B'}, false, Utf16Finder::npos},
      {"NUL units are ordinary", {'a', 0, 'b'}, {0, 'B'}, false, 2},
      {"surrogate pair", {'a', 0xD83D, 0xDE00}, {0xD83D, 0xDE00}, true, 2},
      {"empty needle", {'a'}, {}, true, Utf16Finder::npos},
      {"needle longer than haystack", {'a'}, {'a', 'b'}, true, Utf16Finder::npos},
  };
  for (const FinderCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool bigEndian : {false, true}) {
      SCOPED_TRACE(bigEndian);
      const Utf16Finder finder(Units(c.needle, bigEndian), bigEndian, c.matchCase);
      EXPECT_EQ(finder.Find(Units(c.haystack, bigEndian)), c.expected);
    }
  }
}

TEST(Utf16FinderTest, CountsNoOccurrenceAcrossUnits) {
  // "AB" in little endian is 41 00 42 00; here those bytes start at an odd offset.
  const std::string shifted = " \x41\0\x42\0 "s;
  EXPECT_EQ(Utf16Finder("A\0B\0"s, false, true).Find(shifted), Utf16Finder::npos);
  // Long enough for the blocks: an odd copy first, an even one last.
  const std::string text = Units(std::vector<std::uint16_t>(40, 0x2020), false);
  // One blank, four needle bytes at offset 1 and 79 filler bytes add up to 84, so the last copy
  // starts at the even offset 84 of 88 bytes.
  const std::string haystack = " " + "A\0B\0"s + text.substr(1) + "A\0B\0"s;
  EXPECT_EQ(Utf16Finder("A\0B\0"s, false, false).Find(haystack), haystack.size() - 4);
  // From an odd offset the search begins at the next unit.
  EXPECT_EQ(Utf16Finder("A\0"s, false, true).Find("A\0A\0"s, 1), 2u);
  // A start past the end finds nothing.
  EXPECT_EQ(Utf16Finder("A\0"s, false, true).Find("A\0A\0"s, Utf16Finder::npos), Utf16Finder::npos);
  EXPECT_EQ(Utf16Finder("A\0"s, false, true).Find("A\0A\0"s, 5), Utf16Finder::npos);
  // An odd last byte belongs to no unit.
  EXPECT_EQ(Utf16Finder("A\0"s, false, true).Find("xA"s), Utf16Finder::npos);
}

TEST(Utf16FinderTest, WholeWordsStandBetweenUnitsThatAreNoLetters) {
  const struct {
    const char* name;
    std::string haystack;  // UTF-8, written in UTF-16 for the test
    const char* needle;
    bool found;
  } cases[] = {
      {"alone", "Die Nadel", "Nadel", true},
      {"letter before", "xNadel", "Nadel", false},
      {"letter after", "Nadeln", "Nadel", false},
      {"umlaut neighbours are no letters", "\xC3\xA4Nadel\xC3\xB6", "Nadel", true},
      {"a later occurrence stands alone", "Nadeln Nadel", "Nadel", true},
      {"digits and underscore are no letters", "1Nadel_", "Nadel", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool bigEndian : {false, true}) {
      const Utf16Finder finder(*Utf16Form(c.needle, bigEndian), bigEndian, false);
      EXPECT_EQ(finder.FindsWord(*Utf16Form(c.haystack, bigEndian)), c.found);
    }
  }
  // A unit whose low byte is a letter but whose high byte is not NUL is no letter.
  const std::string needle = *Utf16Form("ab", false);
  // In bytes this is 41 41 61 00 62 00 01 7A: the byte just before the needle is an A, yet its
  // unit 0x4141 is no letter.
  EXPECT_TRUE(Utf16Finder(needle, false, true).FindsWord(Units({0x4141, 'a', 'b', 0x7A01}, false)));
  EXPECT_FALSE(Utf16Finder(needle, false, true).FindsWord(Units({'A', 'a', 'b'}, false)));
}

TEST(Utf16FinderTest, AgreesWithAUnitByUnitSearch) {
  // Units that are letters, their look-alikes in the other byte and the other byte order.
  const std::uint16_t alphabet[] = {'a',    'A',    'b',  'B',  0x4100, 0x6100,
                                    0x4141, 0x0141, 0xF6, 0x20, 0,      0x2000};
  // The seed is fixed and the raw generator output is used, so each run tests the same rounds and
  // a reported round can be replayed.
  std::mt19937 random(7);
  auto pick = [&](std::size_t count) {
    std::vector<std::uint16_t> units(count);
    for (std::uint16_t& unit : units) unit = alphabet[random() % std::size(alphabet)];
    return units;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::vector<std::uint16_t> haystack = pick(random() % 80);
    const std::vector<std::uint16_t> needle = pick(1 + random() % 3);
    const bool matchCase = random() % 2 == 0;
    const std::size_t from = random() % 10;
    for (const bool bigEndian : {false, true}) {
      const Utf16Finder finder(Units(needle, bigEndian), bigEndian, matchCase);
      const std::string bytes = Units(haystack, bigEndian);
      // The start counts units for the reference and bytes for the finder, hence the doubling.
      ASSERT_EQ(finder.Find(bytes, 2 * from),
                ReferenceFind(haystack, needle, from, matchCase, false))
          << round;
      ASSERT_EQ(finder.FindsWord(bytes),
                ReferenceFind(haystack, needle, 0, matchCase, true) != Utf16Finder::npos)
          << round;
    }
  }
}

}  // namespace
