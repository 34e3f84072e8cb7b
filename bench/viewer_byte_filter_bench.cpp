// Throughput of the viewer's byte filter over a 20 MB file fed in chunks of 1,000,000 bytes, as the
// viewer loads it: into a new text each time, as a load does (its pages are fresh), or into one
// text whose capacity is kept, which shows the filter's own cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "engine/text/viewer_byte_filter.h"

namespace {

constexpr std::size_t kFileSize = 20'000'000;
constexpr std::size_t kChunkSize = 1'000'000;

enum class Kind { Lf, CrLf, Utf16 };

// Lines of words, 68 bytes each on average (about 290,000 lines in 20 MB), some with umlauts
// written in UTF-8 and some indented by a TAB. UTF-16 has a NUL after every ASCII byte.
std::string MakeFile(Kind kind) {
  constexpr std::string_view kWords[] = {"the", "viewer", "shows", "f\xC3\xBCr",  "line", "text",
                                         "of",  "a",      "file",  "gro\xC3\x9F", "and",  "search"};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> wordCount(0, 26);
  std::string line;
  std::string file;
  file.reserve(kFileSize + 256);
  while (file.size() < kFileSize) {
    line.clear();
    if (random() % 8 == 0) line += '\t';
    for (std::size_t n = wordCount(random); n > 0; --n) {
      line += kWords[random() % std::size(kWords)];
      line += ' ';
    }
    line += kind == Kind::Lf ? "\n" : "\r\n";
    if (kind == Kind::Utf16) {
      for (char c : line) {
        file += c;
        file += '\0';
      }
    } else {
      file += line;
    }
  }
  file.resize(kFileSize);
  return file;
}

// Arguments: file kind, whether the text keeps its capacity from the last round.
void BM_ViewerByteFilter(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const bool reuse = state.range(1) != 0;
  const std::string file = MakeFile(kind);
  const std::string_view bytes(file);
  std::string text;
  for (auto _ : state) {
    ViewerByteFilter filter;
    if (reuse) {
      text.clear();
    } else {
      std::string().swap(text);
    }
    for (std::size_t at = 0; at < bytes.size(); at += kChunkSize) {
      filter.Feed(bytes.substr(at, kChunkSize), text);
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
  state.counters["lines"] = static_cast<double>(std::count(file.begin(), file.end(), '\n'));
  state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
  constexpr const char* kNames[] = {"LF", "CR LF", "UTF-16 LE"};
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_ViewerByteFilter)
    ->ArgNames({"kind", "reuse"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
