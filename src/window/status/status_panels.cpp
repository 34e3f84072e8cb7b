#include "window/status/status_panels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>

namespace {

constexpr int kDesignWidths[kStatusPanelCount] = {80, 50, 100, 200, 200, 200, 200, 50};
// What the panels show before the window's first activation replaces it.
const char* const kDesignTexts[kStatusPanelCount] = {
    "0: 0", "px", "", "Gesamt:", "Gesamt:", "Gefunden:", "", ""};
constexpr int kLargeFilePanel = static_cast<int>(StatusPanel::LargeFile);

// Where QStatusBar puts its items: 2 pixels from the left edge, 6 apart, and its size grip
// 1 pixel right of the last room.
constexpr int kFirstPanelLeft = 2;
constexpr int kPanelSpacing = 6;
constexpr int kGripSpacing = 1;
// A narrow bar fits each panel to its text and this much more, so that neighbouring texts never
// meet.
constexpr int kCompactTextGap = 12;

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

// The longest texts each panel shows; the large file's panel follows its text instead.
QStringList LongestTexts(StatusPanel panel, const QFontMetrics& metrics) {
  const QChar digit = WidestDigit(metrics);
  const QString count(kCountDigits, digit);
  switch (panel) {
    case StatusPanel::Caret:
      return {"  " + QString(kLineDigits, digit) + ": " + QString(kColumnDigits, digit)};
    case StatusPanel::FontSize:
      return {QString(2, digit) + "px"};
    case StatusPanel::Encoding:
      return {"UTF-8 wBOM",  "UTF-16 LE wBOM", "UTF-16 BE wBOM",
              "UTF-32 wBOM", "UTF w/o BOM",    "Windows-1252"};
    case StatusPanel::Totals:
      return {"Gesamt: " + count + " (Dir) / " + count + " (Dat)", "Gesamt: " + count + " (Dat)",
              "hohe Anzahl Dateien > Suche läuft..."};
    case StatusPanel::ToCheck:
      return {"zu prüfen: " + count + " (Dir) / " + count + " (Dat)",
              "geprüft: " + count + " (Dir)"};
    case StatusPanel::Found:
      return {"Gefunden: " + count + " (Nam) / " + count + " (Dat)",
              "Gefunden: " + count + " (Dat)"};
    case StatusPanel::Action:
      return {"zähle Dateien",        "suche in Verzeichnis(sen)",
              "suche in Verzeichnis", "lade Text",
              "zähle Treffer",        "Einfärbung",
              "Zeit: 23:59:59"};
    case StatusPanel::LargeFile:
      break;
  }
  return {};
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

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar), bar_(bar) {
  for (StatusPanel panel : kStatusPanels) {
    labels_[Index(panel)] = new QLabel(kDesignTexts[Index(panel)], bar_);
    bar_->addWidget(labels_[Index(panel)]);
  }
  Size();
}

void StatusPanels::Size() {
  for (StatusPanel panel : kStatusPanels) {
    const int index = Index(panel);
    const QFontMetrics metrics = labels_[index]->fontMetrics();
    int width = kDesignWidths[index];
    for (const QString& text : LongestTexts(panel, metrics)) {
      width = std::max(width, metrics.horizontalAdvance(text));
    }
    widths_[index] = width;
    labels_[index]->setFixedWidth(width);
  }
}

// The walk writes some panels once per directory, mostly with the text they already hold; a new
// text is measured at the next pass of the event loop, before the bar is painted, so a count
// that changes many times between two paints is measured once.
void StatusPanels::SetText(StatusPanel which, const QString& text) {
  const int index = Index(which);
  QLabel* panel = labels_[index];
  if (index == kLargeFilePanel) {
    if (text != largeFileText_) {
      largeFileText_ = text;
      Fit();
    }
    return;
  }
  if (text == panel->text()) {
    return;
  }
  panel->setText(text);
  if (changed_ == 0) {
    QMetaObject::invokeMethod(
        this, [this] { FitChanged(); }, Qt::QueuedConnection);
  }
  changed_ |= 1u << index;
}

void StatusPanels::FitChanged() {
  bool fit = compact_;
  for (int index = 0; index < kLargeFilePanel; ++index) {
    if ((changed_ & (1u << index)) == 0) {
      continue;
    }
    QLabel* panel = labels_[index];
    const int needed = panel->fontMetrics().horizontalAdvance(panel->text());
    widths_[index] = std::max(widths_[index], needed);
    fit = fit || needed + (compact_ ? kCompactTextGap : 0) > panel->width();
  }
  changed_ = 0;
  if (fit) {
    Fit();
    // Placed in this pass too: the paint that shows the new texts must not find the old places.
    QCoreApplication::sendPostedEvents(bar_, QEvent::LayoutRequest);
  }
}

// Where the bar holds every panel at the width of its longest text, they keep those widths and
// never move during a search. A narrower bar gives each panel the width of its current text
// and a gap, and panels are shown from the left while each fits whole left of the size grip. The
// large file's panel, the last, takes the width of its text within the room left, losing characters
// at the front of the name so that the size stays in view.
void StatusPanels::Fit() {
  const auto* grip = bar_->findChild<QSizeGrip*>();
  const int right = bar_->width() - (grip == nullptr ? 0 : kGripSpacing + grip->sizeHint().width());
  int allWidths = kFirstPanelLeft + kDesignWidths[kLargeFilePanel];
  for (int index = 0; index < kLargeFilePanel; ++index) {
    allWidths += widths_[index] + kPanelSpacing;
  }
  compact_ = allWidths > right;

  int left = kFirstPanelLeft;
  bool room = true;
  for (int index = 0; index < kStatusPanelCount; ++index) {
    QLabel* panel = labels_[index];
    const QFontMetrics metrics = panel->fontMetrics();
    if (index == kLargeFilePanel) {
      const QString visible = VisibleText(largeFileText_);
      const int width = std::max(kDesignWidths[index], metrics.horizontalAdvance(visible));
      const int available = std::max(kDesignWidths[index], right - left);
      panel->setFixedWidth(std::min(width, available));
      panel->setText(width <= available
                         ? largeFileText_
                         : metrics.elidedText(visible, Qt::ElideLeft, panel->width()));
    } else if (compact_) {
      panel->setFixedWidth(metrics.horizontalAdvance(panel->text()) + kCompactTextGap);
    } else {
      panel->setFixedWidth(widths_[index]);
    }
    room = room && left + panel->width() <= right;
    if (panel->isHidden() == room) {
      panel->setHidden(!room);
    }
    left += panel->width() + kPanelSpacing;
  }
}
