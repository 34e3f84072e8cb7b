// What the background count costs the search it runs beside: the window's search (walk, name
// tests, content reads on one thread, no read-ahead) of a tree, once alone and once with the
// count walking the same tree on a second thread, as the window runs them.
//
// Tree: $GLIMMERDEX_BENCH_TREE, else /usr. Run warm, repeated and interleaved, e.g. with
//   --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/io/read_scratch.h"
#include "engine/search/directory_walk.h"
#include "engine/search/quiet_host.h"
#include "engine/search/search_host.h"
#include "engine/search/tree_count.h"

namespace {

// A rare word: every text file is read to its end.
constexpr char kSearchText[] = "zqxjvkwq";

std::string TreePath() {
  const char* tree = std::getenv("GLIMMERDEX_BENCH_TREE");
  std::string path = tree != nullptr ? tree : "/usr";
  if (path.back() != '/') path += '/';
  return path;
}

// Results are not kept: only the time of the walk counts.
class DiscardingHost : public QuietSearchHost {
 public:
  DiscardingHost() : QuietSearchHost(SearchOptions{}) {}
  void AppendLine(Pane, std::string_view) override {}
  std::int64_t LineCount(Pane) override { return 0; }
};

class QuietReporter : public CountReporter {
 public:
  void StartReport() override {}
  void InterimTotalReport(const std::string&) override {}
  void EndReport(CountStatus, std::int32_t, std::int32_t) override {}
  void FailureReport(const std::string&) override {}
};

void Search(SearchRunState& state) {
  DiscardingHost host;
  ReadScratch scratch;
  state.StartDirectory = TreePath();
  state.FileMask = "*.*";
  const SearchQuery query{kSearchText, "", state.FileMask, state.StartDirectory, SearchOptions{}};
  SearchContext context{SystemFileSystem(), host, state, scratch, query};
  benchmark::DoNotOptimize(ScanDirectory(context));
}

void SearchAlone(benchmark::State& timing) {
  for (auto _ : timing) {
    SearchRunState state;
    Search(state);
  }
}

void SearchWithCount(benchmark::State& timing) {
  for (auto _ : timing) {
    SearchRunState state;
    QuietReporter reporter;
    std::thread count([&] { ExecuteCount(SystemFileSystem(), state, reporter, TreePath(), true); });
    Search(state);
    count.join();
    timing.counters["counted"] = state.CountedDirs + state.CountedFiles;
  }
}

}  // namespace

BENCHMARK(SearchAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SearchWithCount)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
