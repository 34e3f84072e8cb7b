// Result lines reaching a shown pane during a search: 24,000 lines of 60 to 100 bytes, handed
// to the widget in blocks (one block per pass of the event loop), with the window painted after
// each block as the event loop would.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "qt_bench_main.h"
#include "widgets/text_pane.h"

namespace {

std::vector<std::string> ResultLines(int count) {
  std::vector<std::string> lines;
  unsigned seed = 777;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245 + 12345;
    std::string line = "~/doc/package-" + std::to_string(i % 997) + "/";
    const int length = 40 + static_cast<int>((seed >> 16) % 40);
    for (int k = 0; k < length; ++k) line += static_cast<char>('a' + (seed >> (k % 24)) % 26);
    lines.push_back(line + ".txt");
  }
  return lines;
}

void BM_AppendInBlocks(benchmark::State& state) {
  const int block = static_cast<int>(state.range(0));
  const std::vector<std::string> lines = ResultLines(24000);
  TextPane pane;
  pane.resize(1200, 300);
  pane.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    pane.ClearLines();
    int inBlock = 0;
    for (const std::string& line : lines) {
      pane.AppendLine(line);
      if (++inBlock == block) {
        inBlock = 0;
        pane.FlushPending();
        pane.repaint();
      }
    }
    pane.FlushPending();
    pane.repaint();
  }
  state.counters["us/line"] = benchmark::Counter(
      static_cast<double>(lines.size()) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendInBlocks)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
