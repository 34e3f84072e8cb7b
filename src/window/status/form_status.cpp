// The status bar's panels by name, their reset at activation and search start, their hints
// under the mouse, the caret position of the pane that took the focus, and the elapsed-time text
// of a finished search.
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolTip>
#include <cmath>
#include <cstdint>

#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

QString TwoDigits(std::int64_t number) {
  return QString::number(number).rightJustified(2, '0');
}

constexpr int kHintDisplayMs = 60000;

}  // namespace

QLabel* TFormMain::StatusPanelLabel(StatusPanel panel) const {
  return StatusBarPanels->Label(panel);
}

// The walk writes some panels once per directory, mostly with the text they already hold; the
// panels measure a new text once, before the bar is painted.
void TFormMain::SetStatusPanel(StatusPanel panel, const QString& text) {
  StatusBarPanels->SetText(panel, text);
}

void TFormMain::ResetStatusPanels() {
  SetStatusPanel(StatusPanel::Caret, "  0: 0");
  SetStatusPanel(StatusPanel::FontSize, QString::number(RichEdit3->FontSize()) + "px");
  SetStatusPanel(StatusPanel::Encoding, "");
  SetStatusPanel(StatusPanel::Totals, "Gesamt: 0 (Dir) / 0 (Dat)");
  SetStatusPanel(StatusPanel::ToCheck, "zu prüfen: 0 (Dir) / 0 (Dat)");
  SetStatusPanel(StatusPanel::Found, "Gefunden: 0 (Nam) / 0 (Dat)");
  SetStatusPanel(StatusPanel::Action, "");
  SetStatusPanel(StatusPanel::LargeFile, "");
}

// The times carry no date: a search over midnight gives a negative difference, shown by its
// absolute value.
void TFormMain::ShowElapsedTime(double startTime, double endTime) {
  constexpr std::int64_t kMillisecondsPerDay = 24 * 60 * 60 * 1000;
  const double difference = std::fabs(endTime - startTime);
  const std::int64_t milliseconds =
      std::llround(difference * kMillisecondsPerDay) % kMillisecondsPerDay;
  const std::int64_t seconds = milliseconds / 1000;
  SetStatusPanel(StatusPanel::Action, "Zeit: " + TwoDigits(seconds / 3600) + ":" +
                                          TwoDigits(seconds / 60 % 60) + ":" +
                                          TwoDigits(seconds % 60));
}

// Each hint sits over the panel whose content it describes: the totals of the count, the hits
// and the current action or elapsed time.
void TFormMain::FillPanelHints() {
  auto& hints = StatusBarPanels->PanelHints;
  hints.fill(QString());
  hints[static_cast<int>(StatusPanel::Caret)] = "Cursorposition im (rechten) Datei-Fenster";
  hints[static_cast<int>(StatusPanel::FontSize)] = "Schriftgröße der Datei-Anzeige";
  hints[static_cast<int>(StatusPanel::Totals)] = "gesamt gescannte Verzeichnisse / Dateien";
  hints[static_cast<int>(StatusPanel::Found)] =
      "Verzeichnisse / Dateien, die den Suchtext enthalten";
  hints[static_cast<int>(StatusPanel::Action)] = "Aktuelle Aktion / benötigte Zeit zur Suche";
}

// The status bar's tool-tip request, its panels' included (they have no tips of their own). The
// cursor rectangle handed to the tip has no width, so the next mouse move looks the hint up
// again and the hint follows the panel under the mouse. The bar sets its panels a few pixels
// apart: each panel's share runs from the previous panel's right edge to its own. Panels left
// out for want of room are all right of the shown ones and have no share.
bool TFormMain::ShowStatusHint(QHelpEvent* event) {
  for (StatusPanel panel : kStatusPanels) {
    const QLabel* label = StatusPanelLabel(panel);
    if (label->isHidden()) {
      break;
    }
    const int right = label->geometry().right() + 1;
    if (event->pos().x() < right) {
      QToolTip::showText(event->globalPos(), StatusBarPanels->PanelHints[static_cast<int>(panel)],
                         StatusBar1, QRect(right, 0, 0, StatusBar1->height()), kHintDisplayMs);
      return true;
    }
  }
  QToolTip::hideText();
  return true;
}

// Posted, not called: a key or click is handled by the pane first, and the caret shown is where
// it has moved to.
void TFormMain::PostCaretPosition(int pane) {
  QMetaObject::invokeMethod(
      this, [this, pane] { ShowCaretPosition(pane); }, Qt::QueuedConnection);
}

// pane: 1 names pane, 2 contents pane, 3 viewer; any other value is ignored.
void TFormMain::ShowCaretPosition(int pane) {
  if (pane < 1 || pane > 3) {
    return;
  }
  const TextPane* panes[] = {RichEdit1, RichEdit2, RichEdit3};
  const TextPane* shown = panes[pane - 1];
  SetStatusPanel(StatusPanel::Caret, "  " + QString::number(shown->CaretLine() + 1) + ": " +
                                         QString::number(shown->CaretColumn() + 1));
}
