// Layout arithmetic of the main window: the creation handler, the delayed re-layout after a
// resize or a splitter move, and the viewer side's share of the width.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "engine/search/search_location.h"
#include "widgets/alt_chord_filter.h"
#include "widgets/form_widgets.h"
#include "widgets/label_text.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

constexpr int kDesignWidth = 1447;
constexpr int kDesignHeight = 775;
constexpr int kDesignViewerWidth = 700;
constexpr int kDesignNamesHeight = 290;

// Below the width where the designed arithmetic leaves the search text this much room, the
// second text's box gives up its width first; the window is never narrower than the row with
// both at their least.
constexpr int kLeastPrimaryTextWidth = 150;
constexpr int kLeastSecondTextWidth = 100;
constexpr int kDesignSecondTextWidth = 160;
constexpr int kOptionBoxesRightMargin = 8;

int RoundHalfEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

int LeftWidth(const QSplitter* splitter) {
  return splitter->sizes().at(0);
}

int RightWidth(const QSplitter* splitter) {
  return splitter->sizes().at(1);
}

void SetRightWidth(QSplitter* splitter, int width) {
  const int both = LeftWidth(splitter) + RightWidth(splitter);
  splitter->setSizes({both - width, width});
}

}  // namespace

void TFormMain::FormCreate(const QStringList& parameters) {
  const QString parameter = parameters.isEmpty() ? QString("/") : parameters.first();
  ComboBox3->setEditText(QString::fromStdString(TrimControl(parameter.toStdString())));
  SelectedDirectory = Label9->text().toStdString();
  LayOutDesignSize();
  PlaceTopRow();
  SetRightWidth(Splitter2, RoundHalfEven((LeftWidth(Splitter2) + RightWidth(Splitter2)) / 3.0) * 2);
  WidthRatio =
      static_cast<double>(RightWidth(Splitter2)) / (RightWidth(Splitter2) + LeftWidth(Splitter2));
  PlaceOptionBoxes();
  setMinimumWidth(TopRowLeastWidth());
  InstallF3Hook();
  qApp->installEventFilter(new AltChordFilter(this));
}

// Gives every panel its design size before the window is shown, so that the creation arithmetic
// works on real widths. Hidden widgets get no resize events, so each layout is run by hand, outer
// ones first.
void TFormMain::LayOutDesignSize() {
  resize(kDesignWidth, kDesignHeight);
  layout()->activate();
  centralWidget()->layout()->activate();
  Splitter2->setSizes(
      {Splitter2->width() - Splitter2->handleWidth() - kDesignViewerWidth, kDesignViewerWidth});
  for (QWidget* widget : centralWidget()->findChildren<QWidget*>()) {
    if (widget->layout() != nullptr) {
      widget->layout()->activate();
    }
    if (widget == Splitter1) {
      Splitter1->setSizes({kDesignNamesHeight,
                           Splitter1->height() - Splitter1->handleWidth() - kDesignNamesHeight});
    }
  }
}

// The location box ends where the buttons right of the second text end, also when a narrow
// window shortens the text boxes.
void TFormMain::PlaceTopRow() {
  int location = Panel9->width() - 525;
  int primary = location - 197;
  int second = kDesignSecondTextWidth;
  if (primary < kLeastPrimaryTextWidth) {
    second = std::max(kLeastSecondTextWidth, second - (kLeastPrimaryTextWidth - primary));
    primary = kLeastPrimaryTextWidth;
    location = primary + 197 - (kDesignSecondTextWidth - second);
  }
  SetWidth(ComboBox3, location);
  SetWidth(ComboBox1, primary);
  SetWidth(ComboBox2, second);
  SetLeft(ComboBox2, ComboBox1->x() + ComboBox1->width() + 15);
  SetLeft(BitBtn1, ComboBox3->x() + ComboBox3->width() + 15);
  SetLeft(BitBtn4, ComboBox2->x() + ComboBox2->width() + 15);
  SetLeft(BitBtn5, BitBtn4->x() + 30);
}

// The window's width when both text boxes have their least width and the widest option box
// still ends inside the top row.
int TFormMain::TopRowLeastWidth() const {
  int widestOption = 0;
  for (const QCheckBox* box :
       {cbScanSubDir, cbMatchCase, cbWholeWord, cbLargeFiles, cbIgnoreZip, cbSearchDocuments}) {
    widestOption = std::max(widestOption, box->sizeHint().width());
  }
  const int optionLeft = ComboBox1->x() + kLeastPrimaryTextWidth + 15 + kLeastSecondTextWidth + 15 +
                         30 + BitBtn5->width() + 40;
  const int row = optionLeft + widestOption + kOptionBoxesRightMargin;
  return row + Panel1->width() - Panel9->width();
}

void TFormMain::PlaceOptionBoxes() {
  const int left = BitBtn5->x() + BitBtn5->width() + 40;
  for (QCheckBox* box :
       {cbScanSubDir, cbMatchCase, cbWholeWord, cbLargeFiles, cbIgnoreZip, cbSearchDocuments}) {
    SetLeft(box, left);
  }
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Where no window manager holds the window at its least size, a smaller size given from outside
  // is put back, once: a window manager that insists on its size keeps it.
  const bool belowLeast = width() < minimumWidth() || height() < minimumHeight();
  if (belowLeast && !leastSizeRestored_) {
    QMetaObject::invokeMethod(
        this, [this] { resize(size().expandedTo(minimumSize())); }, Qt::QueuedConnection);
  }
  leastSizeRestored_ = belowLeast;
  StatusBarPanels->Fit();
  FormResize();
}

// Resize events come in bursts while the user drags; the timer folds them into one re-layout.
void TFormMain::FormResize() {
  if (!TimerResize->isActive()) {
    TimerResize->start();
  }
}

void TFormMain::TimerResizeTimer() {
  TimerResize->stop();
  PlaceTopRow();
  for (QComboBox* box : {ComboBox3, ComboBox2, ComboBox1}) {
    box->lineEdit()->deselect();
  }
  SetRightWidth(Splitter2, RoundHalfEven((width() - Splitter2->handleWidth()) * WidthRatio));
  PlaceOptionBoxes();
  Label9->setText(ShortenPath(LabelText(SelectedDirectory), Panel30->width()));
  Label9->adjustSize();
  FitCurrentFileLabel();
  update();
}

// A long current-file name loses characters at its front until it fits, shown with "...".
void TFormMain::FitCurrentFileLabel() {
  if (Label10->text() == "-") {
    return;
  }
  ShowCurrentFileName(Label10->text());
}

void TFormMain::ShowCurrentFileName(const QString& fullName) {
  const QFontMetrics metrics(font());
  const int maxWidth = Panel35->width() - 100;
  QString name = fullName;
  if (metrics.horizontalAdvance(name) > maxWidth) {
    while (!name.isEmpty() && metrics.horizontalAdvance(name) > maxWidth) {
      name.remove(0, 1);
    }
    Label12->setText("..." + name);
  } else {
    Label12->setText(name);
  }
  PlaceHitCounter();
}

// Label12 sizes itself to its text; the hit counter follows it at 10 pixels.
void TFormMain::PlaceHitCounter() {
  Label12->adjustSize();
  Label13->adjustSize();
  SetLeft(Label13, Label12->x() + Label12->width() + 10);
}

void TFormMain::Splitter1Moved() {
  FormResize();
}

void TFormMain::Splitter2Moved() {
  WidthRatio =
      static_cast<double>(RightWidth(Splitter2)) / (RightWidth(Splitter2) + LeftWidth(Splitter2));
  FormResize();
}
