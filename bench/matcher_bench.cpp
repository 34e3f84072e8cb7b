// Throughput of the occurrence matcher and the substring test on English-like text, next to a
// memmem loop over the same bytes; and the file-name test over many short names.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/count_occurrences.h"
#include "engine/text/text_matcher.h"
#include "engine/text/text_search.h"

namespace {

// Seeded random draws from this table, weighted towards its front, make up texts that are built
// once per size and shared by the matcher and memmem benchmarks, so that rows with equal size and
// word read the same bytes. The benchmarks over text choose their word by index through Word and
// label the row through WordName with that same index; setup stays ahead of the timed loop.
// Throughput is reckoned from the bytes a pass has to cover, which for a containment test end at
// the first hit. The file-name benchmark draws its names from the table without weights.
constexpr std::string_view kWords[] = {
    "the",     "of",       "and",      "to",         "in",     "is",      "was",     "that",
    "for",     "it",       "with",     "as",         "his",    "on",      "be",      "at",
    "by",      "had",      "are",      "but",        "from",   "or",      "have",    "an",
    "they",    "which",    "one",      "you",        "were",   "her",     "all",     "she",
    "there",   "would",    "their",    "we",         "him",    "been",    "has",     "when",
    "who",     "will",     "more",     "no",         "if",     "out",     "so",      "said",
    "what",    "up",       "its",      "about",      "into",   "than",    "them",    "can",
    "only",    "other",    "new",      "some",       "could",  "time",    "these",   "two",
    "may",     "then",     "do",       "first",      "any",    "my",      "now",     "such",
    "like",    "our",      "over",     "man",        "me",     "even",    "most",    "made",
    "after",   "also",     "did",      "many",       "before", "must",    "through", "back",
    "years",   "where",    "much",     "your",       "way",    "well",    "down",    "should",
    "because", "each",     "just",     "those",      "people", "how",     "too",     "little",
    "state",   "good",     "very",     "make",       "world",  "still",   "own",     "see",
    "men",     "work",     "long",     "get",        "here",   "between", "both",    "life",
    "being",   "under",    "never",    "day",        "same",   "another", "know",    "while",
    "last",    "might",    "us",       "great",      "old",    "year",    "off",     "come",
    "since",   "against",  "go",       "came",       "right",  "used",    "take",    "three",
    "himself", "few",      "house",    "use",        "during", "without", "again",   "place",
    "around",  "however",  "home",     "small",      "found",  "thought", "went",    "say",
    "part",    "once",     "general",  "high",       "upon",   "school",  "every",   "within",
    "number",  "children", "question", "government", "system", "program", "water",   "company",
};

// Rare word, a few times per megabyte; common word, about one word in twenty.
constexpr std::string_view kRareWord = "xylophone";
// Also part of "they", "there", "other" and more of the table, so the whole-word option changes
// what has to be rejected.
constexpr std::string_view kCommonWord = "the";
// Built from common letters, never in the text: the substring test has to scan everything.
constexpr std::string_view kAbsentWord = "entertainer";

// Draws words until the size is reached, then cuts to exactly size bytes, so the last word may be
// incomplete. The fixed seed repeats the same text on every run with the same standard library.
std::string MakeEnglishLikeText(std::size_t size) {
  std::mt19937 random(42);
  std::array<double, std::size(kWords)> weights;
  // The weight falls with the place in the table: 1 for "the", 1/2 for "of", 1/3 for "and".
  // Reordering the table therefore changes the text.
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = 1.0 / static_cast<double>(i + 1);
  std::discrete_distribution<std::size_t> pickWord(weights.begin(), weights.end());
  std::uniform_int_distribution<int> percent(0, 99);

  std::string text;
  // A pass starts below size and adds at most 12 bytes (a ten-letter word, a mark, a separator),
  // so the text never outgrows this.
  text.reserve(size + 32);
  bool sentenceStart = true;
  int wordsInLine = 0;
  while (text.size() < size) {
    // One draw in 10,000 gives the rare word on average; the others go through the weighted table.
    std::string word(random() % 10'000 == 0 ? kRareWord : kWords[pickWord(random)]);
    // ASCII lower to upper case, 't' (116) to 'T' (84). It needs the words to start with a
    // lower-case letter, and it makes the case option matter.
    if (sentenceStart) word[0] = static_cast<char>(word[0] - 32);
    text += word;
    // One roll decides the mark: 0 to 5 ends the sentence, 6 to 13 adds a comma, 14 to 99 adds
    // nothing.
    const int roll = percent(random);
    sentenceStart = roll < 6;
    if (sentenceStart) {
      text += '.';
    } else if (roll < 14) {
      text += ',';
    }
    if (++wordsInLine == 12) {
      text += '\n';
      wordsInLine = 0;
    } else {
      // A space or line end follows each word, so a search word cannot arise across two
      // neighbours.
      text += ' ';
    }
  }
  text.resize(size);
  return text;
}

// Builds a text on the first request for its size and keeps it for the whole run. The references
// stay valid when other sizes are added, because a std::map does not move its elements. A megabyte
// is 1,000,000 bytes here.
const std::string& Text(std::int64_t megabytes) {
  static std::map<std::int64_t, std::string> texts;
  auto [it, added] = texts.try_emplace(megabytes);
  if (added) it->second = MakeEnglishLikeText(static_cast<std::size_t>(megabytes) * 1'000'000);
  return it->second;
}

// The index is not checked: it must be 0, 1 or 2, as in the registered arguments.
std::string_view Word(std::int64_t index) {
  constexpr std::string_view words[] = {kRareWord, kCommonWord, kAbsentWord};
  return words[index];
}

// Must keep the order of the list in Word, or rows get the wrong label.
const char* WordName(std::int64_t index) {
  constexpr const char* names[] = {"rare", "common", "absent"};
  return names[index];
}

// Arguments: text size in MB, word index, match case, whole word.
void BM_CountOccurrences(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  const std::string_view word = Word(state.range(1));
  const MatchOptions options{.MatchCase = state.range(2) != 0, .WholeWord = state.range(3) != 0};
  std::int32_t searchLength = 0;
  std::int32_t hitCount = 0;
  TArrayOfInteger positions;
  std::int32_t total = 0;
  for (auto _ : state) {
    total = CountOccurrences(text, word, true, searchLength, hitCount, positions, options);
    benchmark::DoNotOptimize(total);
  }
  // Each pass is credited with the whole text, since counting has to go on to its end.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["hits"] = total;
  state.SetLabel(WordName(state.range(1)));
}
BENCHMARK(BM_CountOccurrences)
    ->ArgNames({"MB", "word", "case", "whole"})
    ->ArgsProduct({{1, 25}, {0, 1}, {0, 1}, {0, 1}});

// The same count with glibc's memmem, case-sensitive, restarting one byte after each hit.
void BM_MemmemCount(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  const std::string_view word = Word(state.range(1));
  std::int64_t total = 0;
  for (auto _ : state) {
    // Reset for each pass, so that the counter shows the hits of one pass and not their sum.
    total = 0;
    const char* from = text.data();
    const char* end = text.data() + text.size();
    while (const void* hit =
               memmem(from, static_cast<std::size_t>(end - from), word.data(), word.size())) {
      ++total;
      // Overlapping hits would count too, "aa" twice in "aaa", but neither word used here can
      // overlap itself. The remaining length shrinks with each hit until memmem returns null.
      from = static_cast<const char*>(hit) + 1;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["hits"] = static_cast<double>(total);
  state.SetLabel(WordName(state.range(1)));
}
BENCHMARK(BM_MemmemCount)->ArgNames({"MB", "word"})->ArgsProduct({{1, 25}, {0, 1}});

// A word missing from the text, so that the whole text is scanned; or the rare word, at most a
// few hundred kilobytes in.
void BM_ContainsText(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  const std::string_view word = Word(state.range(1));
  const bool matchCase = state.range(2) != 0;
  // Found once outside the timed loop, with the same case setting, to learn how far a pass has to
  // read.
  const std::size_t first = TextFinder(word, matchCase).Find(text);
  // A hit at 1,000 for the nine-letter rare word gives 1,009 bytes; crediting the whole text would
  // inflate the throughput.
  const std::size_t scanned = first == TextFinder::npos ? text.size() : first + word.size();
  for (auto _ : state) benchmark::DoNotOptimize(ContainsText(text, word, matchCase));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scanned));
  state.SetLabel(WordName(state.range(1)));
}
BENCHMARK(BM_ContainsText)
    ->ArgNames({"MB", "word", "case"})
    ->ArgsProduct({{1, 25}, {0, 2}, {0, 1}});

void BM_MemmemContains(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  const std::string_view word = Word(state.range(1));
  // std::string::find compares bytes exactly, as memmem does, so both stop at the same hit.
  const std::size_t scanned =
      text.find(word) == std::string::npos ? text.size() : text.find(word) + word.size();
  for (auto _ : state) {
    benchmark::DoNotOptimize(memmem(text.data(), text.size(), word.data(), word.size()));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scanned));
  state.SetLabel(WordName(state.range(1)));
}
BENCHMARK(BM_MemmemContains)->ArgNames({"MB", "word"})->ArgsProduct({{1, 25}, {0, 2}});

// The worst case of a matcher that compares every candidate in full: a text of one repeated
// byte, where every position starts an occurrence of a long search text of that byte (or, with
// the last byte a more common one, almost does). Arguments: search text length, match case,
// whole word.
const std::string& RepeatedText() {
  static const std::string text(8u << 20, 'a');
  return text;
}

void BM_CountRepeated(benchmark::State& state) {
  const std::string& text = RepeatedText();
  const std::string needle(static_cast<std::size_t>(state.range(0)), 'a');
  const MatchOptions options{.MatchCase = state.range(1) != 0, .WholeWord = state.range(2) != 0};
  std::int32_t searchLength = 0;
  std::int32_t hitCount = 0;
  TArrayOfInteger positions;
  std::int64_t total = 0;
  for (auto _ : state) {
    total = CountOccurrences(text, needle, true, searchLength, hitCount, positions, options);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["hits"] = static_cast<double>(total);
}
BENCHMARK(BM_CountRepeated)
    ->ArgNames({"length", "case", "whole"})
    ->ArgsProduct({{256, 4096}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_ContainsAlmostRepeated(benchmark::State& state) {
  const std::string& text = RepeatedText();
  std::string needle(static_cast<std::size_t>(state.range(0)), 'a');
  needle.back() = 'e';
  const bool matchCase = state.range(1) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(ContainsText(text, needle, matchCase));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ContainsAlmostRepeated)
    ->ArgNames({"length", "case"})
    ->ArgsProduct({{256, 4096}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The file-name test of a search over many short names, with two texts and case folded: a
// finder built for every test (arg 0), as the search did, or the texts prepared once (arg 1).
void BM_FileNameTests(benchmark::State& state) {
  // Names such as "house_water.txt", drawn evenly from the table. None holds either search text,
  // so the test without a prepared matcher has to try both texts on each name.
  std::vector<std::string> names;
  std::mt19937 random(7);
  for (int i = 0; i < 10'000; ++i)
    names.push_back(std::string(kWords[random() % std::size(kWords)]) + "_" +
                    std::string(kWords[random() % std::size(kWords)]) + ".txt");
  const bool prepared = state.range(0) != 0;
  // Built for both arguments, but outside the timed loop, so its cost appears in neither row.
  const TextMatcher matcher(kRareWord, kAbsentWord, {false, false});
  for (auto _ : state) {
    int hits = 0;
    for (const std::string& name : names) {
      hits += prepared
                  ? matcher.FileNameMatches(name)
                  : ContainsText(name, kRareWord, false) || ContainsText(name, kAbsentWord, false);
    }
    benchmark::DoNotOptimize(hits);
  }
  // One item is one name, so the rate reads as names tested per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
  state.SetLabel(prepared ? "prepared once" : "finder per name");
}
BENCHMARK(BM_FileNameTests)->ArgName("prepared")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
