// Throughput of the pattern finder: whether a text holds a match and counting every match with
// its length, on generated source-like text and a generated log, next to the literal finder;
// and, when GLIMMERDEX_TREE names a directory, the content test over every file of that tree,
// read into memory once and tested on as many threads as the machine has cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/text/count_occurrences.h"
#include "engine/text/pattern_finder.h"
#include "engine/text/pattern_occurrences.h"

namespace {

constexpr const char* kPatterns[] = {
    "[A-Z]+_SUSPEND",
    "\\w+_PM_\\w+",
    "(?i)error|warning",
    "\\bfoo\\d{3}\\b",
    "\\w{5}\\s+\\w{5}\\s+\\w{5}\\s+\\w{5}",
};

PatternFinder Finder(const char* pattern) {
  return std::get<PatternFinder>(PatternFinder::Compile(pattern, true));
}

// Lines like C source: identifiers, keywords, numbers and punctuation; each pattern's words
// turn up now and then.
std::string MakeSourceLikeText(std::size_t size) {
  constexpr std::string_view kTokens[] = {
      "static",   "int",  "return", "struct", "if",     "else",   "for",   "const", "void",
      "dev",      "priv", "ret",    "0",      "1",      "NULL",   "->",    "=",     "(",
      ")",        ";",    "{",      "}",      "size_t", "buffer", "count", "flags", "data",
      "unsigned", "long", "char",   "sizeof", "goto",   "out",    "&&",    "||",    "value"};
  constexpr std::string_view kRare[] = {"PMSG_SUSPEND", "CONFIG_PM_SLEEP", "error", "Warning",
                                        "foo123"};
  std::mt19937 random(5);
  std::string text;
  text.reserve(size + 64);
  while (text.size() < size) {
    text.append(1 + random() % 3, '\t');
    for (std::size_t words = 2 + random() % 9; words > 0; --words) {
      text += random() % 400 == 0 ? kRare[random() % std::size(kRare)]
                                  : kTokens[random() % std::size(kTokens)];
      text += ' ';
    }
    text.back() = '\n';
  }
  text.resize(size);
  return text;
}

// A log: a time stamp, a level, a message with numbers in each line.
std::string MakeLog(std::size_t size) {
  constexpr std::string_view kLevels[] = {"INFO", "DEBUG", "WARN", "ERROR"};
  constexpr std::string_view kMessages[] = {"request served in", "cache miss for key",
                                            "connection from port", "retrying after"};
  std::mt19937 random(9);
  std::string text;
  text.reserve(size + 128);
  char line[160];
  while (text.size() < size) {
    const int length = std::snprintf(
        line, sizeof line, "2027-01-%02u %02u:%02u:%02u.%03u %s %s %u ms\n",
        static_cast<unsigned>(1 + random() % 28), static_cast<unsigned>(random() % 24),
        static_cast<unsigned>(random() % 60), static_cast<unsigned>(random() % 60),
        static_cast<unsigned>(random() % 1000), kLevels[random() % 4].data(),
        kMessages[random() % 4].data(), static_cast<unsigned>(random() % 100000));
    text.append(line, static_cast<std::size_t>(length));
  }
  text.resize(size);
  return text;
}

const std::string& SourceText() {
  static const std::string text = MakeSourceLikeText(64'000'000);
  return text;
}

const std::string& Log(std::int64_t megabytes) {
  static std::map<std::int64_t, std::string> logs;
  auto [it, added] = logs.try_emplace(megabytes);
  if (added) it->second = MakeLog(static_cast<std::size_t>(megabytes) * 1'000'000);
  return it->second;
}

// The content test on files of 16 KB, the size most source files have.
void BM_PatternHolds(benchmark::State& state) {
  const std::string& text = SourceText();
  const PatternFinder finder = Finder(kPatterns[state.range(0)]);
  constexpr std::size_t kFile = 16 * 1024;
  std::int64_t held = 0;
  for (auto _ : state) {
    held = 0;
    for (std::size_t at = 0; at + kFile <= text.size(); at += kFile) {
      held +=
          finder.Holds(std::string_view(text).substr(at, kFile), false) == PatternOutcome::Found;
    }
    benchmark::DoNotOptimize(held);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["files held"] = static_cast<double>(held);
  state.SetLabel(kPatterns[state.range(0)]);
}
BENCHMARK(BM_PatternHolds)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);

void BM_PatternCount(benchmark::State& state) {
  const std::string& text = SourceText();
  const PatternFinder finder = Finder(kPatterns[state.range(0)]);
  std::int32_t hitCount = 0;
  TArrayOfInteger positions;
  TArrayOfInteger lengths;
  std::int64_t total = 0;
  for (auto _ : state) {
    total = CountPatternOccurrences(text, finder, false, true, hitCount, positions, lengths).Total;
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["hits"] = static_cast<double>(total);
  state.SetLabel(kPatterns[state.range(0)]);
}
BENCHMARK(BM_PatternCount)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);

// The viewer's colouring of a log: every match with its length of \d+ (arg 1) and of \d+ ms,
// which the engine runs for (arg 2), next to the literal count of "0" (arg 0).
void BM_LogDigits(benchmark::State& state) {
  constexpr const char* kLabels[] = {"literal 0", "\\d+", "\\d+ ms"};
  const std::string& text = Log(state.range(0));
  const std::int64_t kind = state.range(1);
  const PatternFinder finder = Finder(kLabels[kind == 0 ? 1 : kind]);
  std::int32_t searchLength = 0;
  std::int32_t hitCount = 0;
  TArrayOfInteger positions;
  TArrayOfInteger lengths;
  std::int64_t total = 0;
  for (auto _ : state) {
    total =
        kind != 0
            ? CountPatternOccurrences(text, finder, false, true, hitCount, positions, lengths).Total
            : CountOccurrences(text, "0", true, searchLength, hitCount, positions, {});
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["hits"] = static_cast<double>(total);
  state.SetLabel(kLabels[kind]);
}
BENCHMARK(BM_LogDigits)
    ->ArgNames({"MB", "pattern"})
    ->ArgsProduct({{300}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A runaway pattern on a line of 1 MB that it cannot match: the time until the limit ends it.
void BM_RunawayPattern(benchmark::State& state) {
  const std::string line = std::string(1'000'000, 'a') + "b";
  const PatternFinder finder = Finder("(a+)+$");
  for (auto _ : state) benchmark::DoNotOptimize(finder.Find(line));
  state.SetLabel(finder.Find(line).Outcome == PatternOutcome::TooComplex ? "too complex" : "?");
}
BENCHMARK(BM_RunawayPattern)->Unit(benchmark::kMillisecond);

// Every regular file below GLIMMERDEX_TREE, read once.
const std::vector<std::string>& TreeFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> read;
    const char* root = std::getenv("GLIMMERDEX_TREE");
    if (root == nullptr) return read;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied)) {
      if (!entry.is_regular_file() || entry.is_symlink()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      read.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return read;
  }();
  return files;
}

// The content test over the tree's files on every core, files taken in turn from one counter.
void BM_TreeHolds(benchmark::State& state) {
  const std::vector<std::string>& files = TreeFiles();
  if (files.empty()) {
    state.SkipWithError("GLIMMERDEX_TREE names no tree");
    return;
  }
  const PatternFinder finder = Finder(kPatterns[state.range(0)]);
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::int64_t bytes = 0;
  for (const std::string& file : files) bytes += static_cast<std::int64_t>(file.size());
  std::atomic<std::int64_t> held = 0;
  for (auto _ : state) {
    held = 0;
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        std::int64_t mine = 0;
        for (std::size_t i; (i = next++) < files.size();) {
          mine += finder.Holds(files[i], false) == PatternOutcome::Found;
        }
        held += mine;
      });
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["files held"] = static_cast<double>(held.load());
  state.counters["files"] = static_cast<double>(files.size());
  state.SetLabel(kPatterns[state.range(0)]);
}
BENCHMARK(BM_TreeHolds)
    ->DenseRange(0, std::size(kPatterns) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
