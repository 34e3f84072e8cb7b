// Taking a huge result out of the window: "Pfad kopieren" of all lines of the contents pane and
// "Alle Ergebnisse kopieren" (50,000 and 5,000,000 files), each measured until the clipboard holds
// the text; and the directory header shortened for a directory 4,000 levels deep, as at every
// resize.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>

#include "engine/search/result_lines.h"
#include "qt_bench_main.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/results/chosen_lines.h"
#include "window/search_run/window_search_host.h"

namespace {

constexpr int kFilesPerDirectory = 100;

// A window whose contents pane holds the hits of `files` files, in groups of one directory, as a
// search writes them; the names pane holds one file-name hit per directory.
struct Fixture {
  QTemporaryDir Folder;
  TFormMain* Form = nullptr;
  explicit Fixture(int files) {
    Form = new TFormMain({}, SystemFileSystem(), Folder.filePath("settings.json"));
    Form->show();
    QApplication::processEvents();
    const std::string start = "/srv/archive/";
    Form->SetStartDirectory(start);
    WindowSearchHost host(*Form);
    for (int file = 0; file < files; ++file) {
      const std::string directory = start + "project-" +
                                    std::to_string(file / kFilesPerDirectory % 997) + "/batch-" +
                                    std::to_string(file / kFilesPerDirectory);
      if (file % kFilesPerDirectory == 0) {
        OpenGroup(host, Pane::Contents);
        OpenGroup(host, Pane::Names);
        WriteFileNameHit(host, start, directory, "needle-index.txt");
      }
      WriteContentHit(host, start, directory, "report_" + std::to_string(file) + ".txt", false);
    }
    Form->RichEdit1->FlushPending();
    Form->RichEdit2->FlushPending();
  }
  ~Fixture() { delete Form; }
};

// One window at a time: the last one asked for.
std::unique_ptr<Fixture> fixture;

TFormMain& WindowWith(int files) {
  static int filesShown = -1;
  if (filesShown != files) {
    fixture.reset();
    fixture = std::make_unique<Fixture>(files);
    filesShown = files;
  }
  return *fixture->Form;
}

// Runs copy and waits until the clipboard has taken its text.
template <typename Copy>
void CopyUntilTaken(benchmark::State& state, Copy copy) {
  for (auto _ : state) {
    QApplication::clipboard()->clear();
    QApplication::processEvents();
    copy();
    while (QApplication::clipboard()->text().isEmpty()) QApplication::processEvents();
  }
  state.counters["chars"] = static_cast<double>(QApplication::clipboard()->text().size());
}

void BM_CopyAllPaths(benchmark::State& state) {
  TFormMain& form = WindowWith(static_cast<int>(state.range(0)));
  form.RichEdit2->SetSelection(0, static_cast<std::int64_t>(form.RichEdit2->Text().size()));
  CopyUntilTaken(state, [&] { form.CopyPaths(Pane::Contents, SelectedLines(form.RichEdit2)); });
}
BENCHMARK(BM_CopyAllPaths)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(50'000)
    ->Arg(5'000'000);

void BM_CopyAllResults(benchmark::State& state) {
  TFormMain& form = WindowWith(static_cast<int>(state.range(0)));
  CopyUntilTaken(state, [&] { form.CopyAllResults(); });
}
BENCHMARK(BM_CopyAllResults)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(50'000)
    ->Arg(5'000'000);

// 12,000 bytes: 4,000 levels of names of two digits.
void BM_ShortenDeepPath(benchmark::State& state) {
  TFormMain& form = WindowWith(0);
  QString path = "/";
  for (int level = 0; level < 4000; ++level)
    path += QString("%1/").arg(level % 100, 2, 10, QLatin1Char('0'));
  path.chop(1);
  const int width = form.Panel30->width();
  for (auto _ : state) benchmark::DoNotOptimize(form.ShortenPath(path, width));
  state.counters["bytes"] = static_cast<double>(path.size());
}
BENCHMARK(BM_ShortenDeepPath)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, [] { fixture.reset(); });
}
