// The background count's reports as the window applies them, on its own thread, in order.
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "window/form_main.h"
#include "window/status/status_panels.h"

void TFormMain::CountStartReport() {
  StartCountPhase();
  StatusBar1->repaint();
}

void TFormMain::CountInterimTotalReport(const QString& text) {
  SetStatusPanel(StatusPanel::Totals, text);
}

// A bar whose maximum equals its minimum shows Qt's busy animation instead of staying empty, so
// a total of 0 (the count stopped at its time limit) keeps a range of one step. The window is
// painted at the next pass of the event loop, at most a few milliseconds later, together with
// whatever else changed: painting it at once costs as much as the walk of a small tree.
void TFormMain::CountEndReport(bool recursive, CountStatus result, std::int32_t dirs,
                               std::int32_t files) {
  if (recursive) {
    TimerCountExceed->stop();
  }
  EndCountPhase();
  ProgressBar1->setMaximum(std::max(dirs + files, 1));
  update();
  if (result == CountStatus::TimeLimit) {
    SetStatusPanel(StatusPanel::Totals, "hohe Anzahl Dateien > Suche läuft...");
  }
}

// Message boxes break lines at "\n"; the count's texts use "\r".
void TFormMain::CountFailureReport(const QString& text) {
  EndCountPhase();
  ShowError(QString(text).replace('\r', '\n'));
}
