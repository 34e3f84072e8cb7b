// The status panels' widths and their room in the bar: each panel is at least as wide as
// designed and wide enough for the longest text it shows in the bar's font; a text longer still
// widens its panel when it comes. A narrow bar fits the panels to their current texts, and
// panels it has no room for are left out, never cut.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>

#include "window/form_main.h"

namespace {

constexpr int kDesignWidths[kStatusPanelCount] = {80, 50, 100, 200, 200, 200, 200, 50};
constexpr int kLargeFilePanel = 7;

// Where QStatusBar puts its items: 2 pixels from the left edge, 6 apart, and its size grip
// 1 pixel right of the last room.
constexpr int kFirstPanelLeft = 2;
constexpr int kPanelSpacing = 6;
constexpr int kGripSpacing = 1;

// Counts are measured at seven digits: a tree of ten million files shows its figures whole
// without a panel moving during the search.
constexpr int kCountDigits = 7;
constexpr int kLineDigits = 7;
constexpr int kColumnDigits = 4;

QChar WidestDigit(const QFontMetrics& metrics) {
  QChar widest = '0';
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) {
      widest = QChar(digit);
    }
  }
  return widest;
}

// The longest texts each panel shows; panel 7 (the large file's name) follows its text instead.
QStringList LongestTexts(int panel, const QFontMetrics& metrics) {
  const QChar digit = WidestDigit(metrics);
  const QString count(kCountDigits, digit);
  switch (panel) {
    case 0:
      return {"  " + QString(kLineDigits, digit) + ": " + QString(kColumnDigits, digit)};
    case 1:
      return {QString(2, digit) + "px"};
    case 2:
      return {"UTF-8 wBOM", "UTF-16 wBOM", "UTF-32 wBOM", "UTF w/o BOM"};
    case 3:
      return {"Gesamt: " + count + " (Dir) / " + count + " (Dat)", "Gesamt: " + count + " (Dat)",
              "hohe Anzahl Dateien > Suche läuft..."};
    case 4:
      return {"zu prüfen: " + count + " (Dir) / " + count + " (Dat)",
              "geprüft: " + count + " (Dir)"};
    case 5:
      return {"Gefunden: " + count + " (Nam) / " + count + " (Dat)",
              "Gefunden: " + count + " (Dat)"};
    case 6:
      return {"zähle Dateien",        "suche in Verzeichnis(sen)",
              "suche in Verzeichnis", "lade Text",
              "zähle Treffer",        "Einfärbung",
              "Zeit: 23:59:59"};
    default:
      return {};
  }
}

// The large file's text ends in blanks, which need no room.
QString VisibleText(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == ' ') {
    --end;
  }
  return text.left(end);
}

}  // namespace

void TFormMain::SizeStatusPanels() {
  for (int index = 0; index < kStatusPanelCount; ++index) {
    const QFontMetrics metrics = statusPanels_[index]->fontMetrics();
    int width = kDesignWidths[index];
    for (const QString& text : LongestTexts(index, metrics)) {
      width = std::max(width, metrics.horizontalAdvance(text));
    }
    statusPanelWidths_[index] = width;
    statusPanels_[index]->setFixedWidth(width);
  }
}

// The walk writes some panels once per directory, mostly with the text they already hold; a new
// text is measured at the next pass of the event loop, before the bar is painted, so a count
// that changes many times between two paints is measured once.
void TFormMain::SetStatusPanel(int index, const QString& text) {
  QLabel* panel = statusPanels_[index];
  if (index == kLargeFilePanel) {
    if (text != largeFileText_) {
      largeFileText_ = text;
      FitStatusPanels();
    }
    return;
  }
  if (text == panel->text()) {
    return;
  }
  panel->setText(text);
  if (changedStatusPanels_ == 0) {
    QMetaObject::invokeMethod(
        this, [this] { FitChangedStatusPanels(); }, Qt::QueuedConnection);
  }
  changedStatusPanels_ |= 1u << index;
}

void TFormMain::FitChangedStatusPanels() {
  bool fit = statusPanelsCompact_;
  for (int index = 0; index < kLargeFilePanel; ++index) {
    if ((changedStatusPanels_ & (1u << index)) == 0) {
      continue;
    }
    QLabel* panel = statusPanels_[index];
    const int needed = panel->fontMetrics().horizontalAdvance(panel->text());
    statusPanelWidths_[index] = std::max(statusPanelWidths_[index], needed);
    fit = fit || needed > panel->width();
  }
  changedStatusPanels_ = 0;
  if (fit) {
    FitStatusPanels();
    // Placed in this pass too: the paint that shows the new texts must not find the old places.
    QCoreApplication::sendPostedEvents(StatusBar1, QEvent::LayoutRequest);
  }
}

// Where the bar holds every panel at the width of its longest text, they keep those widths and
// never move during a search. A narrower bar gives each panel the width of its current text
// (at least the designed width), and panels are shown from the left while each fits whole left
// of the size grip. The large file's panel, the last, takes the width of its text within the
// room left, losing characters at the front of the name so that the size stays in view.
void TFormMain::FitStatusPanels() {
  const auto* grip = StatusBar1->findChild<QSizeGrip*>();
  const int right =
      StatusBar1->width() - (grip == nullptr ? 0 : kGripSpacing + grip->sizeHint().width());
  int allWidths = kFirstPanelLeft + kDesignWidths[kLargeFilePanel];
  for (int index = 0; index < kLargeFilePanel; ++index) {
    allWidths += statusPanelWidths_[index] + kPanelSpacing;
  }
  statusPanelsCompact_ = allWidths > right;

  int left = kFirstPanelLeft;
  bool room = true;
  for (int index = 0; index < kStatusPanelCount; ++index) {
    QLabel* panel = statusPanels_[index];
    const QFontMetrics metrics = panel->fontMetrics();
    if (index == kLargeFilePanel) {
      const QString visible = VisibleText(largeFileText_);
      const int width = std::max(kDesignWidths[index], metrics.horizontalAdvance(visible));
      const int available = std::max(kDesignWidths[index], right - left);
      panel->setFixedWidth(std::min(width, available));
      panel->setText(width <= available
                         ? largeFileText_
                         : metrics.elidedText(visible, Qt::ElideLeft, panel->width()));
    } else if (statusPanelsCompact_) {
      panel->setFixedWidth(
          std::max(kDesignWidths[index], metrics.horizontalAdvance(panel->text())));
    } else {
      panel->setFixedWidth(statusPanelWidths_[index]);
    }
    room = room && left + panel->width() <= right;
    if (panel->isHidden() == room) {
      panel->setHidden(!room);
    }
    left += panel->width() + kPanelSpacing;
  }
}
