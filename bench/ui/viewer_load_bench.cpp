// Loading a 20 MB text file of about 290,000 lines with 2,499 hits into the viewer, from the
// load command to the coloured first hit painted, against the bare widget given the same text.
// Peak memory: run each benchmark alone (--benchmark_filter) under /usr/bin/time -v.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "qt_bench_main.h"
#include "viewer_text_file.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

struct Fixture {
  QTemporaryDir Folder;
  QString Path = Folder.filePath("big.txt");
  Fixture() { WriteViewerBenchFile(Path); }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_BareSetPlainText(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  QPlainTextEdit edit;
  edit.resize(800, 600);
  edit.show();
  QApplication::processEvents();
  for (auto _ : state) {
    QFile file(fixture.Path);
    file.open(QIODevice::ReadOnly);
    edit.setPlainText(QString::fromLatin1(file.readAll()));
    edit.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_BareSetPlainText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ViewerLoad(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  TFormMain form({}, SystemFileSystem(), fixture.Folder.filePath("settings.json"));
  form.show();
  QApplication::processEvents();
  form.ComboBox1->setEditText("needle");
  form.ChooseViewerFile(fixture.Path.toStdString());
  form.ActionOpen->setEnabled(true);
  for (auto _ : state) {
    form.BitBtn3Click();
    form.RichEdit3->repaint();
    QApplication::processEvents();
  }
  state.counters["hits"] = form.ViewerState().Primary.Count;
}
BENCHMARK(BM_ViewerLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
