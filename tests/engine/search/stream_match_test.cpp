#include "engine/search/stream_match.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/search/search_options.h"
#include "engine/text/text_matcher.h"

namespace {

// Feeds text in the given chunk sizes (the last chunk takes the rest), each window starting
// with the bytes the matcher asks to carry over, as the file reader does.
// markLength: the bytes of a byte-order mark the text starts with; binary: the verdict asked for
// is a binary file's, which keeps the mark.
bool Streamed(const std::string& text, const std::vector<std::size_t>& cuts,
              const std::string& primary, const std::string& second, const SearchOptions& options,
              std::size_t markLength = 0, bool binary = false) {
  const TextMatcher texts(primary, second, {options.MatchCase, options.WholeWord});
  StreamMatcher matcher(texts, markLength);
  std::string window;
  auto feed = [&](std::string_view bytes, bool last) {
    const std::size_t carried = std::min(window.size(), matcher.Carry());
    window = window.substr(window.size() - carried) + std::string(bytes);
    matcher.Feed(window, carried, last);
  };
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    const std::size_t length = std::min(cut, text.size() - at);
    feed(std::string_view(text).substr(at, length), false);
    at += length;
  }
  feed(std::string_view(text).substr(at), true);
  return matcher.Matched(binary);
}

TEST(StreamMatcher, OccurrencesAcrossChunkBoundaries) {
  SearchOptions word;
  word.WholeWord = true;
  struct Case {
    std::string text;
    std::vector<std::size_t> cuts;
    std::string primary, second;
    SearchOptions options;
    bool matched;
  } const cases[] = {
      {"xxneedlexx", {4}, "needle", "", {}, true},
      {"ab needle", {2, 1, 1}, "needle", "", word, true},
      {"ab needles", {7}, "needle", "", word, false},  // the letter after comes later
      {"needle ab", {3}, "needle", "", word, true},    // the start of the text is a boundary
      {"aneedle", {1}, "needle", "", word, false},     // the letter before came earlier
      {"foo ... bar", {3, 3}, "foo", "bar", {}, true},
      {"foo only", {2}, "foo", "bar", {}, false},
      {"", {}, "foo", "", {}, false},
      {"abc", {}, "", "", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.primary);
    EXPECT_EQ(Streamed(c.text, c.cuts, c.primary, c.second, c.options), c.matched);
  }
}

// A text file's mark is no content, a binary file's is: occurrences in it count for the binary
// verdict alone, also when the mark comes in pieces.
TEST(StreamMatcher, AByteOrderMarkCountsOnlyForABinaryFile) {
  SearchOptions word;
  word.WholeWord = true;
  const std::string text =
      "\xEF\xBB\xBF"
      "ab cd";
  struct Case {
    std::vector<std::size_t> cuts;
    std::string primary, second;
    SearchOptions options;
    bool textMatched, binaryMatched;
  } const cases[] = {
      {{}, "ab", "", {}, true, true},
      {{1, 1, 1, 1}, "ab", "", word, true, true},  // the mark is no letter before the word
      {{},
       "\xBF"
       "a",
       "",
       {},
       false,
       true},
      {{1, 1, 1, 1},
       "\xBF"
       "a",
       "",
       {},
       false,
       true},
      {{2, 2}, "\xEF\xBB\xBF", "", {}, false, true},
      {{2}, "cd", "\xBB", {}, false, true},
      {{2}, "\xBB", "cd", {}, false, true},
      {{1, 3}, "x", "", {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.primary + " / " + c.second + " in " + std::to_string(c.cuts.size() + 1));
    EXPECT_EQ(Streamed(text, c.cuts, c.primary, c.second, c.options, 3, false), c.textMatched);
    EXPECT_EQ(Streamed(text, c.cuts, c.primary, c.second, c.options, 3, true), c.binaryMatched);
  }
}

TEST(StreamMatcher, AgreesWithTheWholeText) {
  std::mt19937 random(11);
  const std::string alphabet = "aAb ._x\xBB\xFE";
  for (int round = 0; round < 20000; ++round) {
    auto pick = [&](std::size_t length) {
      std::string s;
      for (std::size_t i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
      return s;
    };
    const std::string text = pick(random() % 40);
    const std::string primary = pick(1 + random() % 4);
    const std::string second = random() % 2 ? pick(1 + random() % 3) : "";
    SearchOptions options;
    options.MatchCase = random() % 2;
    options.WholeWord = random() % 2;
    std::vector<std::size_t> cuts;
    for (std::size_t left = text.size(); left > 0;) {
      const std::size_t cut = 1 + random() % 7;
      cuts.push_back(cut);
      left -= std::min(cut, left);
    }
    const TextMatcher whole(primary, second, {options.MatchCase, options.WholeWord});
    ASSERT_EQ(Streamed(text, cuts, primary, second, options), whole.ContentMatches(text))
        << round << " [" << text << "] " << primary << " / " << second;
    // After a byte-order mark: a text file's verdict leaves it out, a binary file's keeps it.
    constexpr std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE"};
    const std::string_view mark = kMarks[random() % std::size(kMarks)];
    const std::string marked = std::string(mark) + text;
    std::vector<std::size_t> markedCuts = cuts;
    markedCuts.insert(markedCuts.begin(), 1 + random() % 3);
    for (const bool binary : {false, true}) {
      ASSERT_EQ(Streamed(marked, markedCuts, primary, second, options, mark.size(), binary),
                whole.ContentMatches(binary ? marked : text))
          << round << " [" << text << "] " << primary << " / " << second << " mark " << mark.size();
    }
  }
}

}  // namespace
