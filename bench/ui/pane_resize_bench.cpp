// A result pane holding 1,000,000 result lines, resized and repainted, as when the window's size
// changes after a long search: the cost must not grow with the lines out of view. For
// comparison, the bare QPlainTextEdit given the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <string>

#include "qt_bench_main.h"
#include "widgets/text_pane.h"

namespace {

constexpr int kLines = 1'000'000;

std::string ResultLine(int i) {
  return "~/doc/package-" + std::to_string(i % 997) + "/file_" + std::to_string(i) + ".txt";
}

template <typename Widget>
void ResizeAndRepaint(benchmark::State& state, Widget& widget) {
  widget.resize(1200, 600);
  widget.show();
  QApplication::processEvents();
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    widget.resize(wide ? 1000 : 1200, wide ? 500 : 600);
    widget.repaint();
  }
}

void BM_PaneResize(benchmark::State& state) {
  TextPane pane;
  for (int i = 0; i < kLines; ++i) pane.AppendLine(ResultLine(i));
  pane.FlushPending();
  ResizeAndRepaint(state, pane);
}
BENCHMARK(BM_PaneResize)->Unit(benchmark::kMillisecond);

void BM_BareResize(benchmark::State& state) {
  QPlainTextEdit edit;
  edit.setLineWrapMode(QPlainTextEdit::NoWrap);
  QString text;
  for (int i = 0; i < kLines; ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += QString::fromStdString(ResultLine(i));
  }
  edit.setPlainText(text);
  ResizeAndRepaint(state, edit);
}
BENCHMARK(BM_BareResize)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
