// Loading a 300 MB text file of about 2.9 million lines with a few hits into the viewer, with
// "in Dateien größer 25MB suchen" ticked: the time to the painted first hit and the peak memory;
// and Esc pressed into the contents pane the argument's milliseconds into the load: how long the
// key waits for the loader to look, and the time from the key to the loader's return with the
// first hit of the part read painted. For comparison, the bare widget given the same text, and
// the least any load costs: the file read in the loader's chunks through the viewer's filter.
// Once loaded, an F3 step forwards and one backwards (to the last hit, the question at the
// file's start answered Yes), with the last hit's position, which must select "needle".
//
// The file is written into a temporary folder, GLIMMERDEX_LARGE_BYTES long (300,000,000 by
// default), or taken from GLIMMERDEX_LARGE_FILE (written there first when missing). Peak memory
// (VmHWM) belongs to the whole process: run one benchmark at a time (--benchmark_filter).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <string>

#include "engine/io/read_sizes.h"
#include "engine/text/viewer_byte_filter.h"
#include "qt_bench_main.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

std::int64_t FileBytes() {
  const qint64 asked = qEnvironmentVariable("GLIMMERDEX_LARGE_BYTES").toLongLong();
  return asked > 0 ? asked : 300'000'000;
}

// Lines of 50 to 154 letters (103 on average), "needle" at the end of every 100,000th line
// from line 50 on.
void WriteLargeFile(const QString& path) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  std::string block;
  unsigned seed = 7;
  std::int64_t written = 0;
  const std::int64_t size = FileBytes();
  for (std::int64_t line = 0; written < size; ++line) {
    seed = seed * 1103515245 + 12345;
    const int length = 50 + static_cast<int>((seed >> 16) % 105);
    for (int i = 0; i < length; ++i) block += static_cast<char>('a' + (seed >> (i % 24)) % 20);
    if (line % 100'000 == 50) block += " needle";
    block += '\n';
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
    Path = qEnvironmentVariable("GLIMMERDEX_LARGE_FILE");
    if (Path.isEmpty()) Path = Folder.filePath("large.txt");
    if (!QFile::exists(Path)) WriteLargeFile(Path);
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

std::int64_t PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  }
  return 0;
}

void ReportLoad(benchmark::State& state, TFormMain& form) {
  state.counters["lines"] = form.RichEdit3->LineCount();
  state.counters["hits"] = form.ViewerState().Primary.Count;
  state.counters["peak_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024;
}

// A shown window about to load the large file, with large files ticked.
void PrepareLoad(TFormMain& form) {
  form.show();
  QApplication::processEvents();
  form.cbLargeFiles->setChecked(true);
  form.ComboBox1->setEditText("needle");
  form.ChooseViewerFile(TheFixture().Path.toStdString());
}

// Also the longest stretch in which the window could not answer input: a timer due every
// 10 ms notes the longest wait between its calls.
void BM_LargeLoad(benchmark::State& state) {
  TFormMain form({}, SystemFileSystem(), TheFixture().Folder.filePath("settings.json"));
  PrepareLoad(form);
  QElapsedTimer sinceTick;
  qint64 longestWait = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longestWait = std::max(longestWait, sinceTick.elapsed());
    sinceTick.start();
  });
  for (auto _ : state) {
    sinceTick.start();
    tick.start(10);
    form.BitBtn3Click();
    form.RichEdit3->repaint();
    longestWait = std::max(longestWait, sinceTick.elapsed());
    tick.stop();
  }
  state.counters["longest_stall_ms"] = static_cast<double>(longestWait);
  ReportLoad(state, form);
}
BENCHMARK(BM_LargeLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The bare widget given the same text, read whole, for the memory and time a load costs anyway.
void BM_BareSetPlainText(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  QPlainTextEdit edit;
  edit.setLineWrapMode(QPlainTextEdit::NoWrap);
  edit.resize(800, 600);
  edit.show();
  QApplication::processEvents();
  for (auto _ : state) {
    QFile file(fixture.Path);
    file.open(QIODevice::ReadOnly);
    edit.setPlainText(QString::fromLatin1(file.readAll()));
    edit.repaint();
  }
  state.counters["peak_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024;
}
BENCHMARK(BM_BareSetPlainText)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// What every load of the file costs at the least: its chunks read and filtered, each into the
// same piece, as the loader does before the pane takes them.
void BM_ReadAndFilter(benchmark::State& state) {
  std::int64_t shown = 0;
  for (auto _ : state) {
    QFile file(TheFixture().Path);
    file.open(QIODevice::ReadOnly);
    std::string chunk(kReadChunk, '\0');
    std::string piece;
    ViewerByteFilter filter;
    shown = 0;
    for (qint64 read; (read = file.read(chunk.data(), kReadChunk)) > 0;) {
      piece.clear();
      filter.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(read)), piece);
      shown += static_cast<std::int64_t>(piece.size());
    }
  }
  state.counters["text_MB"] = static_cast<double>(shown) / 1e6;
}
BENCHMARK(BM_ReadAndFilter)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// F3 forwards and backwards through the loaded file's hits.
void BM_LargeSteps(benchmark::State& state) {
  TFormMain form({}, SystemFileSystem(), TheFixture().Folder.filePath("settings.json"));
  form.SetUserAnswers([](QMessageBox::Icon, const QString&, const QString&,
                         QMessageBox::StandardButtons) { return QMessageBox::Yes; });
  PrepareLoad(form);
  form.BitBtn3Click();
  form.RichEdit3->repaint();
  QApplication::processEvents();
  const auto step = [&](QToolButton* button) {
    QElapsedTimer timer;
    timer.start();
    button->click();
    form.RichEdit3->repaint();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
  };
  double forwards = 0;
  double backwards = 0;
  for (auto _ : state) {
    form.RichEdit3->SetSelStart(0);
    forwards = step(form.SpeedButtonDown);
    backwards = step(form.SpeedButtonUp);  // past the first hit: the last one
  }
  const std::int64_t last = form.RichEdit3->SelStart();
  if (form.RichEdit3->Text().substr(static_cast<std::size_t>(last), 6) != "needle") {
    state.SkipWithError("the last hit does not select the search text");
  }
  state.counters["forward_ms"] = forwards;
  state.counters["backward_ms"] = backwards;
  state.counters["last_hit_at"] = static_cast<double>(last);
  ReportLoad(state, form);
}
BENCHMARK(BM_LargeSteps)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Esc goes to the contents pane, which has the focus after a click on a result.
void BM_LargeLoadEsc(benchmark::State& state) {
  TFormMain form({}, SystemFileSystem(), TheFixture().Folder.filePath("settings.json"));
  PrepareLoad(form);
  // The key is pressed at the argument's time; it waits in the queue until the loader lets
  // messages run.
  QElapsedTimer sinceLoad;
  qint64 handled = -1;
  QTimer esc;
  esc.setSingleShot(true);
  esc.setTimerType(Qt::PreciseTimer);
  QObject::connect(&esc, &QTimer::timeout, [&] {
    handled = sinceLoad.elapsed();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(form.RichEdit2, &key);
    }
  });
  qint64 stopped = 0;
  for (auto _ : state) {
    sinceLoad.start();
    esc.start(static_cast<int>(state.range(0)));
    form.BitBtn3Click();
    form.RichEdit3->repaint();
    stopped = sinceLoad.elapsed();
  }
  if (handled >= 0) {
    state.counters["esc_wait_ms"] = static_cast<double>(handled - state.range(0));
    state.counters["esc_to_stop_ms"] = static_cast<double>(stopped - state.range(0));
  }
  ReportLoad(state, form);
}
BENCHMARK(BM_LargeLoadEsc)
    ->ArgName("esc_ms")
    ->Arg(2'000)
    ->Arg(8'000)
    ->Arg(15'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
