// Stepping through the hits of a 20 MB text file of about 290,000 lines in the viewer: one F3
// step forwards and one backwards (select, scroll, repaint), and a changed find text's recount
// and recolour with its step.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <string>

#include "qt_bench_main.h"
#include "viewer_text_file.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

// One window with the file loaded; the questions at the file's ends are answered Yes.
struct Fixture {
  QTemporaryDir Folder;
  TFormMain* Form = nullptr;
  Fixture() {
    const QString path = Folder.filePath("big.txt");
    WriteViewerBenchFile(path);
    Form = new TFormMain({}, SystemFileSystem(), Folder.filePath("settings.json"));
    Form->SetUserAnswers([](QMessageBox::Icon, const QString&, const QString&,
                            QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    Form->show();
    QApplication::processEvents();
    Form->ComboBox1->setEditText("needle");
    Form->ChooseViewerFile(path.toStdString());
    Form->BitBtn3Click();
    Form->RichEdit3->repaint();
    QApplication::processEvents();
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void Step(TFormMain& form, QToolButton* button) {
  button->click();
  form.RichEdit3->repaint();
  QApplication::processEvents();
}

void BM_StepForward(benchmark::State& state) {
  TFormMain& form = *TheFixture().Form;
  for (auto _ : state) Step(form, form.SpeedButtonDown);
  state.counters["hits"] = form.ViewerState().NavigationHitCount;
}
BENCHMARK(BM_StepForward)->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_StepBackward(benchmark::State& state) {
  TFormMain& form = *TheFixture().Form;
  for (auto _ : state) Step(form, form.SpeedButtonUp);
}
BENCHMARK(BM_StepBackward)->Unit(benchmark::kMillisecond)->Iterations(500);

// As the find dialog does it: a new text each time, so every step counts and colours anew.
// The other text's hits start at the same bytes (argument 0: "eedle", one byte later) or each
// overlaps a hit at both ends (1: " needl", one byte earlier), so a recolouring changes one
// or two stretches per hit.
void BM_FindTextRecountAndStep(benchmark::State& state) {
  TFormMain& form = *TheFixture().Form;
  const std::string other = state.range(0) == 0 ? "eedle" : " needl";
  bool shorter = false;
  for (auto _ : state) {
    form.TakeFindDialogText(true, shorter ? other : "needle");
    shorter = !shorter;
    Step(form, form.SpeedButtonDown);
  }
  form.TakeFindDialogText(false);
  state.counters["hits"] = form.ViewerState().Second.Count;
}
BENCHMARK(BM_FindTextRecountAndStep)
    ->ArgName("shifted")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, [] { delete TheFixture().Form; });
}
