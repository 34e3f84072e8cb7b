// The window on a screen of 1024 x 768: the first start fits the screen's free area, also the
// size it returns to from maximized, and at its least size every control and status panel is
// whole, inside the window and apart from its neighbours.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "offscreen_screen.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"
#include "window_test.h"

namespace {

// The controls of the top row, each of which must show whole and touch no other one.
std::vector<QWidget*> TopRowControls(const TFormMain& form) {
  return {form.Label1,        form.ComboBox1,     form.ComboBox2,
          form.BitBtn4,       form.BitBtn5,       form.Label2,
          form.ComboBox3,     form.BitBtn1,       form.cbScanSubDir,
          form.cbMatchCase,   form.cbWholeWord,   form.cbLargeFiles,
          form.cbIgnoreZip,   form.cbRegEx,       form.Button1,
          form.cbScanTxtFile, form.cbScanBinFile, form.cbSearchDocuments,
          form.Label14};
}

QRect InWindow(const QWidget* control) {
  return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

QString Name(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control);
      button != nullptr && !button->text().isEmpty())
    return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  return control->toolTip();
}

}  // namespace

class SmallScreenTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void firstStartFitsTheScreen();
  void leastSizeKeepsEveryControlWhole_data();
  void leastSizeKeepsEveryControlWhole();

 private:
  void ResizeTo(const QSize& size);
};

void SmallScreenTest::init() {
  QVERIFY(OpenWindow());
}

void SmallScreenTest::cleanup() {
  CloseWindow();
}

void SmallScreenTest::ResizeTo(const QSize& size) {
  form_->resize(size);
  QTRY_VERIFY(!form_->TimerResize->isActive());
  QCoreApplication::processEvents();
}

// The free area holds the window as it opens and as it is when it is no longer maximized.
void SmallScreenTest::firstStartFitsTheScreen() {
  TFormMain window({}, SystemFileSystem(), settings_->Path());
  window.ShowOnScreen();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QRect room = window.screen()->availableGeometry();
  QVERIFY(room.contains(window.frameGeometry()));
  QVERIFY(room.contains(window.normalGeometry()));
  QVERIFY(window.minimumWidth() <= room.width());
  QVERIFY(window.minimumHeight() <= room.height());
}

void SmallScreenTest::leastSizeKeepsEveryControlWhole_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("the least size") << QSize(0, 0);
  QTest::newRow("700 x 400, held at the least size") << QSize(700, 400);
  QTest::newRow("the screen's width") << QSize(1024, 700);
}

void SmallScreenTest::leastSizeKeepsEveryControlWhole() {
  QFETCH(QSize, size);
  ResizeTo(size);
  QCOMPARE(form_->size(), size.expandedTo(form_->minimumSize()));
  QVERIFY(form_->minimumHeight() >= 300);
  const QRect window = form_->rect();

  const std::vector<QWidget*> row = TopRowControls(*form_);
  for (const QWidget* control : row) {
    QVERIFY2(control->isVisible(), qPrintable(Name(control)));
    QVERIFY2(InWindow(control->parentWidget()).contains(InWindow(control)),
             qPrintable(Name(control)));
    QVERIFY2(window.contains(InWindow(control)), qPrintable(Name(control)));
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QLabel*>(control))
      QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(Name(control)));
  }
  for (std::size_t one = 0; one < row.size(); ++one) {
    for (std::size_t other = one + 1; other < row.size(); ++other) {
      QVERIFY2(!InWindow(row[one]).intersects(InWindow(row[other])),
               qPrintable(Name(row[one]) + " / " + Name(row[other])));
    }
  }

  // The rest of the window: buttons, captions, value labels and panes whole inside it.
  for (const QWidget* control : std::vector<const QWidget*>{
           form_->Label3, form_->Label4, form_->Label7, form_->Label8, form_->Label11,
           form_->BitBtn2, form_->BitBtn3, form_->SpeedButtonBig, form_->SpeedButtonSml,
           form_->SpeedButtonFind, form_->SpeedButtonDown, form_->SpeedButtonUp,
           form_->ProgressBar1, form_->ProgressBar2}) {
    QVERIFY2(control->isVisible() && window.contains(InWindow(control)), qPrintable(Name(control)));
    QVERIFY2(InWindow(control->parentWidget()).contains(InWindow(control)),
             qPrintable(Name(control)));
  }
  QVERIFY(!InWindow(form_->Label13).intersects(InWindow(form_->Panel36)));
  // A pane holds a few whole lines beside its horizontal scroll bar.
  for (TextPane* pane : {form_->RichEdit1, form_->RichEdit2, form_->RichEdit3}) {
    pane->AppendLine(std::string(1000, 'x'));
  }
  QCoreApplication::processEvents();
  for (const TextPane* pane : {form_->RichEdit1, form_->RichEdit2, form_->RichEdit3}) {
    QVERIFY(window.contains(InWindow(pane)));
    QTRY_VERIFY(pane->horizontalScrollBar()->isVisible());
    QVERIFY2(pane->VisibleLineCount() >= 4, qPrintable(QString::number(pane->VisibleLineCount())));
  }

  // Every status panel shows its text whole within the bar, apart from the one before it.
  form_->SetStatusPanel(StatusPanel::Totals, "Gesamt: 4769 (Dir) / 63204 (Dat)");
  form_->SetStatusPanel(StatusPanel::Found, "Gefunden: 225 (Nam) / 17422 (Dat)");
  form_->SetStatusPanel(StatusPanel::Action, "Zeit: 00:00:12");
  QCoreApplication::processEvents();
  const auto* grip = form_->StatusBar1->findChild<QSizeGrip*>();
  const int room = grip == nullptr ? form_->StatusBar1->width() : grip->geometry().left();
  for (int index = 0; index < kStatusPanelCount; ++index) {
    const QLabel* panel = form_->StatusPanelLabel(kStatusPanels[index]);
    QVERIFY2(panel->isVisible(), qPrintable(QString::number(index)));
    QVERIFY2(panel->geometry().right() < room, qPrintable(QString::number(index)));
    QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) < panel->width(),
             qPrintable(panel->text()));
    if (index > 0) {
      QVERIFY(panel->x() > form_->StatusPanelLabel(kStatusPanels[index - 1])->geometry().right());
    }
  }
}

GLIMMERDEX_TEST_MAIN_ON_SCREEN(SmallScreenTest, 1024, 768)
#include "small_screen_test.moc"
