/*
 * Compares CountOccurrences with hand-written tables and with a slow reference that tries every
 * start position. Most tests go through Count, which records hits and gathers the return value and
 * the three output arguments into one struct; the tests of recording itself call the function
 * directly, to see what happens to values already in those arguments. Later tests aim at the
 * places where a fast scan can go wrong: slice ends, positions beyond 32 bits, long periodic
 * search texts and reads past the end of the text.
 */
#include "engine/text/count_occurrences.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

struct Counted {
  std::int64_t total = 0;
  // Starts at -1, which no length or count can be, so an output the function failed to set shows
  // up in the comparison.
  std::int32_t searchLength = -1;
  std::int32_t hitCount = -1;
  TArrayOfInteger positions;
};

// Always records, so positions and hitCount are filled as well as the total. The total may exceed
// hitCount, since only the first kMaxRecordedHits positions are stored.
Counted Count(std::string_view text, std::string_view search, MatchOptions options) {
  Counted result;
  result.total = CountOccurrences(text, search, true, result.searchLength, result.hitCount,
                                  result.positions, options);
  return result;
}

// Every start tested one by one: what the matcher must agree with.
TArrayOfInteger ReferencePositions(std::string_view text, std::string_view search,
                                   MatchOptions options) {
  // Folds A to Z only, by adding 32 (A is 65, a is 97). Bytes of umlauts and signs such as @ pass
  // through unchanged, which is the rule the table below expects of the matcher too.
  auto fold = [&](char c) {
    return (!options.MatchCase && c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  };
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  TArrayOfInteger positions;
  // The size test has to come first: the sizes are unsigned, so 3 - 4 would wrap to a huge number
  // and the loop would read past the text. Moving on by one byte after a hit is what counts
  // overlaps. The search text must not be empty, because this loop would then report every
  // position while CountOccurrences reports none.
  for (std::size_t p = 0; search.size() <= text.size() && p <= text.size() - search.size(); ++p) {
    bool equal = true;
    for (std::size_t i = 0; i < search.size() && equal; ++i) {
      equal = fold(text[p + i]) == fold(search[i]);
    }
    if (!equal) continue;
    const std::size_t end = p + search.size();
    // Only a letter next to the hit spoils a whole word; a digit, an underscore, a byte above 127
    // or the edge of the text does not. The edge tests guard the two reads.
    if (options.WholeWord &&
        ((p > 0 && isLetter(text[p - 1])) || (end < text.size() && isLetter(text[end])))) {
      continue;
    }
    positions.push_back(static_cast<std::int64_t>(p));
  }
  return positions;
}

// A row of the table, not to be confused with the option MatchOptions::MatchCase.
struct MatchCase {
  const char* name;
  std::string text;
  std::string search;
  MatchOptions options;
  TArrayOfInteger expected;
};

// With both options off, case is folded and hits inside words count.
constexpr MatchOptions kPlain{};
constexpr MatchOptions kExact{.MatchCase = true};
constexpr MatchOptions kWord{.WholeWord = true};
// Designated initialisers must follow the order in which the members are declared, so MatchCase
// stays before WholeWord.
constexpr MatchOptions kExactWord{.MatchCase = true, .WholeWord = true};

// In the whole-word row "aa aaa" only 0 counts: the hit at 3 is followed by an a and the one at 4
// is preceded by one. The rows with @ and ` guard against folding by the bit 32 alone, since 64 +
// 32 is 96 and 91 + 32 is 123.
TEST(CountOccurrencesTest, FindsTheOccurrencesOfTheTable) {
  // Some literals are split because a hex escape takes in every hex digit after it: \xE4 directly
  // followed by abc would be read as one oversized escape. The s suffix keeps the bytes after a
  // NUL, where a plain literal would end.
  const MatchCase cases[] = {
      {"overlapping pairs", "aaaa", "aa", kPlain, {0, 1, 2}},
      {"overlapping triples", "aaaa", "aaa", kExact, {0, 1}},
      {"periodic needle", "abababa", "aba", kPlain, {0, 2, 4}},
      {"folding finds every case", "abc aBc ABC", "ABC", kPlain, {0, 4, 8}},
      {"match case keeps case", "abc aBc ABC", "ABC", kExact, {8}},
      {"lower-case search folds too", "Hello hello", "hello", kPlain, {0, 6}},
      {"UTF-8 umlauts never fold", "\xC3\xA4", "\xC3\x84", kPlain, {}},
      {"cp1252 umlauts never fold", "\xE4\xC4", "\xC4", kPlain, {1}},
      {"accented bytes 32 apart never fold", "\xE1", "\xC1", kPlain, {}},
      {"@ is not the capital of `", "`{", "@[", kPlain, {}},
      {"` is not the small of @", "@[", "`{", kPlain, {}},
      {"word at the start", "abc def", "abc", kWord, {0}},
      {"word at the end", "def abc", "abc", kWord, {4}},
      {"letter before", "xabc", "abc", kWord, {}},
      {"letter after", "abcx", "abc", kWord, {}},
      {"digit after", "abc1", "abc", kWord, {0}},
      {"underscores", "_abc_", "abc", kWord, {1}},
      {"cp1252 umlauts are no letters",
       "\xE4"
       "abc\xF6",
       "abc",
       kWord,
       {1}},
      {"UTF-8 umlauts are no letters",
       "\xC3\xA4"
       "abc\xC3\xB6",
       "abc",
       kWord,
       {2}},
      {"Stra is a word in Strasse with sharp s",
       "Stra\xC3\x9F"
       "e",
       "Stra",
       kWord,
       {0}},
      {"folded neighbours are letters", "ABCabc abc", "abc", kWord, {7}},
      {"capital neighbour with match case", "Xabc abc", "abc", kExactWord, {5}},
      {"whole word among overlaps", "aa aaa", "aa", kWord, {0}},
      {"only the neighbours count", "a-b a-bc", "a-b", kWord, {0}},
      {"NUL in text and search", "a\0b\0a\0b"s, "\0b"s, kPlain, {1, 5}},
      {"NUL spanning search", "a\0b\0a\0b"s, "b\0a"s, kExact, {2}},
      {"NUL neighbours are no letters", "\0abc\0"s, "abc", kWord, {1}},
      {"search equals text", "abc", "abc", kWord, {0}},
      {"search longer than text", "abc", "abcd", kPlain, {}},
      {"single byte", "banana", "A", kPlain, {1, 3, 5}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Counted counted = Count(c.text, c.search, c.options);
    EXPECT_EQ(counted.total, static_cast<std::int64_t>(c.expected.size()));
    EXPECT_EQ(counted.positions, c.expected);
    EXPECT_EQ(counted.hitCount, static_cast<std::int32_t>(c.expected.size()));
    // The length is in bytes, not characters: the two-byte UTF-8 umlaut gives 2.
    EXPECT_EQ(counted.searchLength, static_cast<std::int32_t>(c.search.size()));
  }
}

// Each "ab" adds one hit, so hit i starts at 2 * i and the 500 hits past the limit appear only in
// the total.
TEST(CountOccurrencesTest, StoresTheFirst2500PositionsAndCountsAll) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "ab";
  const Counted counted = Count(text, "AB", kPlain);
  EXPECT_EQ(counted.total, 3000);
  EXPECT_EQ(counted.hitCount, kMaxRecordedHits);
  // Asserted rather than expected, because the loop below indexes the list up to this size.
  ASSERT_EQ(counted.positions.size(), static_cast<std::size_t>(kMaxRecordedHits));
  for (std::int32_t i = 0; i < kMaxRecordedHits; ++i) ASSERT_EQ(counted.positions[i], 2 * i);
}

// With recording off, the total and the search length are still delivered, while the hit count and
// the positions keep what the caller had in them.
TEST(CountOccurrencesTest, WithoutRecordingLeavesHitListAlone) {
  std::int32_t searchLength = -1;
  std::int32_t hitCount = 7;
  TArrayOfInteger positions{4, 5, 6};
  EXPECT_EQ(CountOccurrences("abcabc", "abc", false, searchLength, hitCount, positions, kPlain), 2);
  EXPECT_EQ(searchLength, 3);
  EXPECT_EQ(hitCount, 7);
  EXPECT_EQ(positions, (TArrayOfInteger{4, 5, 6}));
}

// The new hits are not appended: three old positions shrink to the single new one.
TEST(CountOccurrencesTest, RecordingReplacesAnEarlierHitList) {
  std::int32_t searchLength = -1;
  std::int32_t hitCount = 3;
  TArrayOfInteger positions{9, 9, 9};
  EXPECT_EQ(CountOccurrences("xabc", "abc", true, searchLength, hitCount, positions, kPlain), 1);
  EXPECT_EQ(hitCount, 1);
  EXPECT_EQ(positions, (TArrayOfInteger{1}));
}

// An empty search text counts as no hit, not as one at every position. Recording still clears the
// old hit list, and the search length is still set, to 0 and 3 here.
TEST(CountOccurrencesTest, EmptyTextsHaveNoOccurrences) {
  // std::pair deduces const char* for both members, so the two pairs have one type and can share a
  // braced list.
  for (const auto& [text, search] : {std::pair{"abc", ""}, std::pair{"", "abc"}}) {
    SCOPED_TRACE(std::string(text) + "|" + search);
    std::int32_t searchLength = -1;
    std::int32_t hitCount = 3;
    TArrayOfInteger positions{1, 2, 3};
    EXPECT_EQ(CountOccurrences(text, search, true, searchLength, hitCount, positions, kPlain), 0);
    EXPECT_EQ(searchLength, static_cast<std::int32_t>(std::string_view(search).size()));
    EXPECT_EQ(hitCount, 0);
    EXPECT_TRUE(positions.empty());
  }
}

// A single occurrence is found wherever it lies, near the start, across any block the scan
// may use internally, and at the very end of a long text.
TEST(CountOccurrencesTest, FindsASingleOccurrenceAtAnyOffset) {
  const std::string needle = "Needle";
  // The last offset is the last possible one: 9994 + 6 is the text's length of 10,000.
  for (std::size_t offset : {0, 1, 15, 16, 17, 31, 95, 97, 99, 100, 101, 9000, 9994}) {
    SCOPED_TRACE(offset);
    std::string text(10'000, '.');
    text.replace(offset, needle.size(), needle);
    // The needle is written in its own case and stands between dots, so all four option sets must
    // give the same single position.
    for (MatchOptions options : {kPlain, kExact, kWord, kExactWord}) {
      EXPECT_EQ(Count(text, needle, options).positions,
                TArrayOfInteger{static_cast<std::int64_t>(offset)});
    }
  }
}

// A text past 2^32 bytes: the positions and the count stay exact. The text is an anonymous
// mapping of zero pages, so only the pages written cost memory.
TEST(CountOccurrencesTest, PositionsPast4GiBAreExact) {
  // The 4096 bytes beyond 2^32 leave room for the last word, which ends at 2^32 + 1005.
  constexpr std::size_t kSize = (std::size_t{1} << 32) + 4096;
  void* mapped = mmap(nullptr, kSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // A machine that does not overcommit cannot map it; the positions are not at fault then.
  if (mapped == MAP_FAILED) GTEST_SKIP() << "no room to map " << kSize << " bytes";
  // Read through huge zero pages the scan faults once per 2 MB instead of once per 4 KB.
  madvise(mapped, kSize, MADV_HUGEPAGE);
  // munmap needs the size as well as the address, so the deleter carries it. The owner is created
  // only after the check for MAP_FAILED, which must never be unmapped.
  const std::unique_ptr<void, std::function<void(void*)>> unmap(
      mapped, [](void* at) { munmap(at, kSize); });
  char* text = static_cast<char*>(mapped);
  // The first word straddles 2^31, the second starts where a signed 32-bit position would turn
  // negative, and the third would wrap to 1000 in 32 bits.
  const std::vector<std::size_t> at = {(std::size_t{1} << 31) - 2, (std::size_t{1} << 31) + 9,
                                       (std::size_t{1} << 32) + 1000};
  for (const std::size_t start : at) std::memcpy(text + start, "Nadel", 5);

  const Counted counted = Count(std::string_view(text, kSize), "nadel", kPlain);
  EXPECT_EQ(counted.total, 3);
  EXPECT_EQ(counted.positions,
            (TArrayOfInteger{static_cast<std::int64_t>(at[0]), static_cast<std::int64_t>(at[1]),
                             static_cast<std::int64_t>(at[2])}));
}

// The text is searched slice by slice: occurrences across a slice's end are found once, whole
// words are judged by their neighbours in the next slice, and the caller hears of every slice.
TEST(CountOccurrencesTest, SlicesMissAndRepeatNothing) {
  // Three full slices and a rest of 100 bytes, hence the four calls expected below.
  std::string text(3 * kCountSlice + 100, '.');
  const std::size_t cut = kCountSlice;
  // Replaces as many bytes as it writes, so the text keeps its length and earlier placements stay
  // where they are.
  const auto put = [&](std::size_t at, std::string_view bytes) {
    text.replace(at, bytes.size(), bytes);
  };
  put(cut - 3, "needle");       // across the first cut
  put(cut + 50, "xneedle");     // no whole word
  put(2 * cut - 6, "needley");  // ends at the second cut, no word by the letter after it
  put(2 * cut + 2, "needle");   // just after it
  put(3 * cut - 2, "aaaa");     // overlapping occurrences across the third cut
  struct Case {
    MatchOptions options;
    std::string_view search;
    TArrayOfInteger expected;
  };
  // Converts explicitly, because a braced list does not allow narrowing from size_t to the signed
  // position type.
  const auto at = [](std::size_t position) { return static_cast<std::int64_t>(position); };
  // The plain search finds the needle in "xneedle" at cut + 51, one past the x. For "aa", the four
  // letters from 3 * cut - 2 give three starts: the last before the cut, one across it and one
  // right on it.
  const Case cases[] = {
      {kPlain, "needle", {at(cut - 3), at(cut + 51), at(2 * cut - 6), at(2 * cut + 2)}},
      {kWord, "needle", {at(cut - 3), at(2 * cut + 2)}},
      {kPlain, "aa", {at(3 * cut - 2), at(3 * cut - 1), at(3 * cut)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.search));
    // A plain int, so the count relies on the callback never running on two threads at once.
    int slices = 0;
    std::int32_t searchLength = 0;
    std::int32_t hitCount = 0;
    TArrayOfInteger positions;
    const std::int64_t total = CountOccurrences(text, c.search, true, searchLength, hitCount,
                                                positions, c.options, [&] { ++slices; });
    EXPECT_EQ(slices, 4);
    EXPECT_EQ(positions, c.expected);
    EXPECT_EQ(total, static_cast<std::int64_t>(c.expected.size()));
  }
}

// Slices are searched on two threads where the machine has two cores: the positions kept are
// still the text's first 2500, in order, and the total holds every slice's.
TEST(CountOccurrencesTest, TheFirstPositionsComeInTextOrderFromEverySlice) {
  // The 100 bytes after the fourth slice form a last one without hits.
  std::string text(4 * kCountSlice + 100, '.');
  TArrayOfInteger expected;
  for (std::size_t slice = 0; slice < 4; ++slice) {
    for (std::size_t i = 0; i < 1000; ++i) {
      // A slice's hits lie 16 bytes apart and end at byte 16 * 999 + 3 = 15,987. The slice must be
      // at least that long, or the next slice's hits would mix with them and expected would no
      // longer be in text order.
      const std::size_t at = slice * kCountSlice + 16 * i;
      text.replace(at, 3, "hit");
      // Fills up with all of slices 0 and 1 and the first 500 hits of slice 2, so a list kept in
      // order of completion instead of text order would differ.
      if (expected.size() < kMaxRecordedHits) expected.push_back(static_cast<std::int64_t>(at));
    }
  }
  const Counted counted = Count(text, "hit", kPlain);
  EXPECT_EQ(counted.total, 4000);
  EXPECT_EQ(counted.hitCount, kMaxRecordedHits);
  EXPECT_EQ(counted.positions, expected);
}

TEST(CountOccurrencesTest, HandlesSearchTextsOfHundredsOfBytes) {
  // The fixed seed gives the same needle on every run.
  std::mt19937 random(7);
  std::string needle(300, ' ');
  for (char& c : needle) c = static_cast<char>('a' + random() % 26);
  std::string capitals = needle;
  for (char& c : capitals) c = static_cast<char>(c - 32);
  // The needle starts at 2, then at 2 + 300 + 2 + 500 = 804 and, directly behind that, at 1104.
  // Only the first stands between blanks; the other two touch letters and drop out for whole
  // words.
  const std::string text = "x " + needle + " y" + std::string(500, 'q') + needle + needle;

  EXPECT_EQ(Count(text, capitals, kPlain).positions, (TArrayOfInteger{2, 804, 1104}));
  EXPECT_EQ(Count(text, capitals, kExact).total, 0);
  EXPECT_EQ(Count(text, needle, kWord).positions, (TArrayOfInteger{2}));

  const std::string hundred = needle.substr(0, 100);
  EXPECT_EQ(Count(std::string(50, '-') + hundred + std::string(50, '-'), hundred, kWord).positions,
            (TArrayOfInteger{50}));

  std::string periodicNeedle;
  std::string periodicText;
  for (int i = 0; i < 60; ++i) periodicNeedle += "ab";
  for (int i = 0; i < 200; ++i) periodicText += "ab";
  // The 120-byte search text fits at every second byte of the 400: (400 - 120) / 2 + 1 = 141.
  EXPECT_EQ(Count(periodicText, periodicNeedle, kExact).total, 141);
}

// Long and periodic search texts over texts where they start almost everywhere: the count and
// the positions are still those of testing every position, for every option.
TEST(CountOccurrencesTest, LongAndPeriodicSearchTextsAgreeWithTestingEveryPosition) {
  const auto repeated = [](std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  // The rows range from hits nearly everywhere to near misses: 256 letters in 20,000 give 19,745
  // overlapping hits, while 300 letters with a final b match almost fully at each start and never
  // occur. A line of 99 letters holds its own length once and 100 letters not at all.
  const struct {
    const char* name;
    std::string text;
    std::string search;
  } cases[] = {
      {"one byte repeated", std::string(20'000, 'a'), std::string(256, 'a')},
      {"one byte repeated, folded", repeated("aAAa", 5000), std::string(1000, 'A')},
      {"almost an occurrence everywhere", std::string(20'000, 'a'), std::string(300, 'a') + "b"},
      {"lines of one byte", repeated(std::string(99, 'a') + "\n", 200), std::string(99, 'a')},
      {"lines one byte short", repeated(std::string(99, 'a') + "\n", 200), std::string(100, 'a')},
      {"words of a periodic search text", repeated("abab ", 4000) + repeated("ab", 3000),
       repeated("ab", 40)},
      {"dense, then sparse", std::string(10'000, 'a') + repeated("b" + std::string(40, 'a'), 50),
       std::string(40, 'A')},
      {"overlapping words", repeated("x aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 500),
       std::string(42, 'a')},
  };
  for (const auto& c : cases) {
    for (MatchOptions options : {kPlain, kExact, kWord, kExactWord}) {
      SCOPED_TRACE(std::string(c.name) + (options.MatchCase ? " case" : "") +
                   (options.WholeWord ? " word" : ""));
      TArrayOfInteger expected = ReferencePositions(c.text, c.search, options);
      // Taken before the list is trimmed, since the total covers all hits and the positions only
      // the first 2500.
      const std::int64_t total = static_cast<std::int64_t>(expected.size());
      if (expected.size() > kMaxRecordedHits) expected.resize(kMaxRecordedHits);
      const Counted counted = Count(c.text, c.search, options);
      EXPECT_EQ(counted.total, total);
      EXPECT_EQ(counted.positions, expected);
    }
  }
}

// The matcher must agree with testing every position, for any bytes and any option. Small
// alphabets make occurrences, overlaps and word boundaries frequent; the text is copied into a
// buffer of its exact size so that a read past its end is caught by the address sanitizer.
TEST(CountOccurrencesTest, AgreesWithTestingEveryPosition) {
  // The fourth alphabet mixes a NUL with pairs that lie 32 apart without being letters of two
  // cases, \xC4 with \xE4 and @ with `, so folding too much would show.
  const std::string alphabets[] = {"ab", "aAbB", "aA b", "a\0A\xC4\xE4@`_1"s, "xyz\n"};
  std::mt19937 random(20240601);
  for (int round = 0; round < 4000; ++round) {
    const std::string& alphabet = alphabets[round % std::size(alphabets)];
    auto randomText = [&](std::size_t length) {
      std::string text(length, ' ');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      return text;
    };
    const std::string text = randomText(random() % 300);
    std::string search;
    if (!text.empty() && random() % 2 == 0) {
      // A piece of the text itself, possibly long, with its letters' case shuffled.
      const std::size_t start = random() % text.size();
      // The start lies inside the text, so at least one byte comes back; substr shortens a piece
      // that would run past the end.
      search = text.substr(start, 1 + random() % 130);
      for (char& c : search) {
        // Flipping bit 32 changes the case of a letter only; on other bytes it would yield a
        // different character, hence the test.
        if (random() % 2 == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
      }
    } else {
      search = randomText(1 + random() % 6);
    }
    // An empty text gives a zero-length array, which is allowed and is checked like any other.
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    const std::string_view exact(buffer.get(), text.size());

    for (MatchOptions options : {kPlain, kExact, kWord, kExactWord}) {
      // The text has at most 299 bytes, so the hits stay far below the recording limit and the
      // list needs no trimming here.
      const TArrayOfInteger expected = ReferencePositions(text, search, options);
      const Counted counted = Count(exact, search, options);
      ASSERT_EQ(counted.positions, expected)
          << "round " << round << " case " << options.MatchCase << " word " << options.WholeWord;
      ASSERT_EQ(counted.total, static_cast<std::int32_t>(expected.size()));
    }
  }
}

}  // namespace
