// A 300 MB log in the viewer, its numbers counted and coloured as a pattern (\d+, every match
// with its length) next to the literal count of "0": the load of the file with the search text
// in its box, and the recount of a changed find text with its step, as the find dialog asks for
// it. Argument 0 is the literal "0", 1 the pattern.
//
// The log is written into a temporary folder, GLIMMERDEX_LARGE_BYTES long (300,000,000 by
// default), or taken from GLIMMERDEX_LARGE_LOG (written there first when missing).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "qt_bench_main.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

constexpr const char* kTexts[] = {"0", "\\d+"};

std::int64_t LogBytes() {
  const qint64 asked = qEnvironmentVariable("GLIMMERDEX_LARGE_BYTES").toLongLong();
  return asked > 0 ? asked : 300'000'000;
}

// Lines of a time stamp, a level and a message with a number, about 70 bytes each.
void WriteLog(const QString& path) {
  constexpr std::string_view kLevels[] = {"INFO", "DEBUG", "WARN", "ERROR"};
  constexpr std::string_view kMessages[] = {"request served in", "cache miss for key",
                                            "connection from port", "retrying after"};
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  std::mt19937 random(9);
  std::string block;
  char line[160];
  for (std::int64_t written = 0; written < LogBytes();) {
    const int length = std::snprintf(
        line, sizeof line, "2027-01-%02u %02u:%02u:%02u.%03u %s %s %u ms\n",
        static_cast<unsigned>(1 + random() % 28), static_cast<unsigned>(random() % 24),
        static_cast<unsigned>(random() % 60), static_cast<unsigned>(random() % 60),
        static_cast<unsigned>(random() % 1000), kLevels[random() % 4].data(),
        kMessages[random() % 4].data(), static_cast<unsigned>(random() % 100000));
    block.append(line, static_cast<std::size_t>(length));
    if (block.size() > 1'000'000) {
      written += file.write(block.data(), static_cast<qint64>(block.size()));
      block.clear();
    }
  }
  file.write(block.data(), static_cast<qint64>(block.size()));
}

struct Fixture {
  QTemporaryDir Folder;
  QString Path;
  Fixture() {
    Path = qEnvironmentVariable("GLIMMERDEX_LARGE_LOG");
    if (Path.isEmpty()) Path = Folder.filePath("large.log");
    if (!QFile::exists(Path)) WriteLog(Path);
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// A shown window with large files ticked, the search text in its box and the mode it needs.
void Prepare(TFormMain& form, std::int64_t text) {
  form.SetUserAnswers([](QMessageBox::Icon, const QString&, const QString&,
                         QMessageBox::StandardButtons) { return QMessageBox::Yes; });
  form.show();
  QApplication::processEvents();
  form.cbLargeFiles->setChecked(true);
  form.cbRegEx->setChecked(text == 1);
  form.ComboBox1->setEditText(kTexts[text]);
  form.ChooseViewerFile(TheFixture().Path.toStdString());
}

// The total as the counter shows it: beyond the recorded maximum the steps know only those.
void Report(benchmark::State& state, TFormMain& form, const HitList& hits) {
  state.counters["recorded"] = static_cast<double>(hits.Positions.size());
  state.SetLabel(std::string(kTexts[state.range(0)]) + " " + form.Label13->text().toStdString());
}

// Read, shown, counted, coloured and stepped to the first hit.
void BM_LoadLog(benchmark::State& state) {
  TFormMain form({}, SystemFileSystem(), TheFixture().Folder.filePath("settings.json"));
  Prepare(form, state.range(0));
  for (auto _ : state) {
    form.BitBtn3Click();
    form.RichEdit3->repaint();
    QApplication::processEvents();
  }
  Report(state, form, form.ViewerState().Primary);
}
BENCHMARK(BM_LoadLog)
    ->ArgName("pattern")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

// The loaded text counted and coloured anew for the find text, which is the search text again,
// then the step to its next hit.
void BM_FindTextRecount(benchmark::State& state) {
  TFormMain form({}, SystemFileSystem(), TheFixture().Folder.filePath("settings.json"));
  Prepare(form, state.range(0));
  form.BitBtn3Click();
  QApplication::processEvents();
  for (auto _ : state) {
    form.TakeFindDialogText(true, kTexts[state.range(0)]);
    form.SpeedButtonDown->click();
    form.RichEdit3->repaint();
    QApplication::processEvents();
  }
  Report(state, form, form.ViewerState().Second);
}
BENCHMARK(BM_FindTextRecount)
    ->ArgName("pattern")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
