// The action panel during a search run: the phase the run is in. The count and the walk start at
// about the same moment; the count's text shows while it runs, the walk's once it has ended.
#include <QLabel>

#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

constexpr char kCountingText[] = "zähle Dateien";

}  // namespace

QString TFormMain::RunPhaseText() const {
  return countRunning_ ? QString(kCountingText) : walkPhase_;
}

void TFormMain::ShowRunPhase() {
  SetStatusPanel(StatusPanel::Action, RunPhaseText());
}

void TFormMain::StartWalkPhase(bool recursive) {
  walkPhase_ = recursive ? "suche in Verzeichnis(sen)" : "suche in Verzeichnis";
  ShowRunPhase();
}

void TFormMain::StartCountPhase() {
  countRunning_ = true;
  ShowRunPhase();
}

// Only the count's own text gives way: a file being loaded into the viewer meanwhile shows its
// steps and puts the phase back when it is done.
void TFormMain::EndCountPhase() {
  countRunning_ = false;
  if (StatusPanelLabel(StatusPanel::Action)->text() == kCountingText) {
    ShowRunPhase();
  }
}

void TFormMain::EndRunPhase() {
  countRunning_ = false;
  walkPhase_.clear();
}
