// The status bar's panels by index, their reset at activation and search start, and the
// elapsed-time text of a finished search.
#include <QLabel>
#include <cmath>
#include <cstdint>

#include "app/form_main.h"
#include "app/text_pane.h"

namespace {

QString TwoDigits(std::int64_t number) {
  return QString::number(number).rightJustified(2, '0');
}

}  // namespace

QLabel* TFormMain::StatusPanel(int index) const {
  return statusPanels_[index];
}

void TFormMain::SetStatusPanel(int index, const QString& text) {
  statusPanels_[index]->setText(text);
}

void TFormMain::ResetStatusPanels() {
  SetStatusPanel(0, "  0: 0");
  SetStatusPanel(1, QString::number(RichEdit3->font().pointSize()) + "px");
  SetStatusPanel(2, "");
  SetStatusPanel(3, "Gesamt: 0 (Dir) / 0 (Dat)");
  SetStatusPanel(4, "zu prüfen: 0 (Dir) / 0 (Dat)");
  SetStatusPanel(5, "Gefunden: 0 (Nam) / 0 (Dat)");
  SetStatusPanel(6, "");
  SetStatusPanel(7, "");
}

// The times carry no date: a search over midnight gives a negative difference, shown by its
// absolute value.
void TFormMain::ShowElapsedTime(double startTime, double endTime) {
  constexpr std::int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;
  const double difference = std::fabs(endTime - startTime);
  const std::int64_t milliseconds =
      std::llround(difference * kMillisecondsPerDay) % kMillisecondsPerDay;
  const std::int64_t seconds = milliseconds / 1000;
  SetStatusPanel(6, "Zeit: " + TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) +
                        ":" + TwoDigits(seconds % 60));
}
