// The window at its design size and below it: the top row keeps its controls usable and apart,
// the status panels hold their longest texts whole and are left out rather than cut where the
// bar has no room, bold captions stay whole, and a screen too small for the design size gets a
// maximized window.
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>
#include <vector>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"
#include "window_test.h"

namespace {

constexpr int kDesignWidths[kStatusPanelCount] = {80, 50, 100, 200, 200, 200, 200, 50};

std::vector<QWidget*> SearchRowControls(const TFormMain& form) {
  return {form.Label1,       form.ComboBox1,        form.ComboBox2,   form.BitBtn4,
          form.BitBtn5,      form.Label2,           form.ComboBox3,   form.BitBtn1,
          form.cbScanSubDir, form.cbMatchCase,      form.cbWholeWord, form.cbLargeFiles,
          form.cbIgnoreZip,  form.cbSearchDocuments};
}

int TextWidth(const QLabel* panel, const QString& text) {
  return panel->fontMetrics().horizontalAdvance(text);
}

// The room a panel may take: the bar without its size grip.
int PanelRoom(const TFormMain& form) {
  const auto* grip = form.StatusBar1->findChild<QSizeGrip*>();
  return grip == nullptr ? form.StatusBar1->width() : grip->geometry().left();
}

}  // namespace

class WindowSizeTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void designSizeKeepsDesignedTopRow();
  void topRowStaysUsable_data();
  void topRowStaysUsable();
  void panelHoldsItsLongestTexts_data();
  void panelHoldsItsLongestTexts();
  void panelGrowsForLongerText();
  void largeFileNameKeepsItsSizeInView_data();
  void largeFileNameKeepsItsSizeInView();
  void narrowWindowFitsPanelsToTheirTexts_data();
  void narrowWindowFitsPanelsToTheirTexts();
  void captionInBoldStaysWhole_data();
  void captionInBoldStaysWhole();
  void smallScreenGetsMaximizedWindow();

 private:
  void ResizeTo(const QSize& size);
};

void WindowSizeTest::init() {
  QVERIFY(OpenWindow());
}

void WindowSizeTest::cleanup() {
  CloseWindow();
}

// The re-layout follows a resize on TimerResize.
void WindowSizeTest::ResizeTo(const QSize& size) {
  form_->resize(size);
  QTRY_VERIFY(!form_->TimerResize->isActive());
  QCoreApplication::processEvents();
}

void WindowSizeTest::designSizeKeepsDesignedTopRow() {
  QCOMPARE(form_->size(), QSize(1447, 775));
  QCOMPARE(form_->ComboBox3->width(), form_->Panel9->width() - 525);
  QCOMPARE(form_->ComboBox1->width(), form_->ComboBox3->width() - 197);
  QCOMPARE(form_->ComboBox2->width(), 160);
  QCOMPARE(form_->ComboBox2->x(), form_->ComboBox1->x() + form_->ComboBox1->width() + 15);
  QCOMPARE(form_->BitBtn4->x(), form_->ComboBox2->x() + 160 + 15);
  QCOMPARE(form_->BitBtn5->x(), form_->BitBtn4->x() + 30);
  QCOMPARE(form_->BitBtn1->x(), form_->ComboBox3->x() + form_->ComboBox3->width() + 15);
  QCOMPARE(form_->cbScanSubDir->x(), form_->BitBtn5->x() + form_->BitBtn5->width() + 40);
}

void WindowSizeTest::topRowStaysUsable_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("1280 x 800") << QSize(1280, 800);
  QTest::newRow("where the second text starts to give way") << QSize(1150, 720);
  QTest::newRow("1024 x 700") << QSize(1024, 700);
  QTest::newRow("800 x 600, held at the least width") << QSize(800, 600);
}

// Every control of the search row lies inside its panel, has room for its text, and touches no
// other one.
void WindowSizeTest::topRowStaysUsable() {
  QFETCH(QSize, size);
  QVERIFY(form_->minimumWidth() <= 1024);
  ResizeTo(size);
  QCOMPARE(form_->width(), std::max(size.width(), form_->minimumWidth()));

  const std::vector<QWidget*> controls = SearchRowControls(*form_);
  for (const QWidget* control : controls) {
    QVERIFY2(form_->Panel9->rect().contains(control->geometry()), qPrintable(control->toolTip()));
  }
  for (const QComboBox* box : {form_->ComboBox1, form_->ComboBox2, form_->ComboBox3}) {
    QVERIFY2(box->width() >= 100, qPrintable(box->toolTip()));
  }
  QVERIFY(form_->ComboBox1->width() >= 150);
  for (const QCheckBox* box : {form_->cbScanSubDir, form_->cbIgnoreZip, form_->cbSearchDocuments}) {
    QVERIFY(box->width() >= box->sizeHint().width());
  }
  for (std::size_t one = 0; one < controls.size(); ++one) {
    for (std::size_t other = one + 1; other < controls.size(); ++other) {
      QVERIFY2(!controls[one]->geometry().intersects(controls[other]->geometry()),
               qPrintable(controls[one]->toolTip() + " / " + controls[other]->toolTip()));
    }
  }
  // The location box still ends with the buttons right of the second text.
  QCOMPARE(form_->BitBtn1->x() + form_->BitBtn1->width(),
           form_->BitBtn5->x() + form_->BitBtn5->width());
}

void WindowSizeTest::panelHoldsItsLongestTexts_data() {
  QTest::addColumn<StatusPanel>("panel");
  QTest::addColumn<QString>("text");
  QTest::newRow("caret") << StatusPanel::Caret << "  1048576: 4096";
  QTest::newRow("font size") << StatusPanel::FontSize << "30px";
  QTest::newRow("encoding") << StatusPanel::Encoding << "UTF-16 wBOM";
  QTest::newRow("totals") << StatusPanel::Totals << "Gesamt: 1048576 (Dir) / 9999999 (Dat)";
  QTest::newRow("count stopped") << StatusPanel::Totals << "hohe Anzahl Dateien > Suche läuft...";
  QTest::newRow("left to check") << StatusPanel::ToCheck
                                 << "zu prüfen: 1048576 (Dir) / 8888888 (Dat)";
  QTest::newRow("checked") << StatusPanel::ToCheck << "geprüft: 8888888 (Dir)";
  QTest::newRow("found") << StatusPanel::Found << "Gefunden: 4789800 (Nam) / 2620300 (Dat)";
  QTest::newRow("walking") << StatusPanel::Action << "suche in Verzeichnis(sen)";
  QTest::newRow("elapsed") << StatusPanel::Action << "Zeit: 23:59:59";
}

// Within seven digits a figure needs no wider panel: no panel moves while a search counts.
void WindowSizeTest::panelHoldsItsLongestTexts() {
  QFETCH(StatusPanel, panel);
  QFETCH(QString, text);
  std::vector<QRect> before;
  for (int index = 0; index < kStatusPanelCount; ++index) {
    const QLabel* shown = form_->StatusPanelLabel(kStatusPanels[index]);
    QVERIFY(shown->width() >= kDesignWidths[index]);
    QVERIFY(shown->isVisible());
    before.push_back(shown->geometry());
  }

  form_->SetStatusPanel(panel, text);
  QCoreApplication::processEvents();

  const QLabel* shown = form_->StatusPanelLabel(panel);
  QCOMPARE(shown->text(), text);
  QVERIFY2(TextWidth(shown, text) <= shown->width(), qPrintable(QString::number(shown->width())));
  for (int index = 0; index < kStatusPanelCount; ++index) {
    QCOMPARE(form_->StatusPanelLabel(kStatusPanels[index])->geometry(), before[index]);
  }
  QVERIFY(form_->StatusPanelLabel(StatusPanel::LargeFile)->geometry().right() < PanelRoom(*form_));
}

// A figure beyond the measured digits widens its panel; the panels right of it move along and
// stay apart, and the hint lookup follows them.
void WindowSizeTest::panelGrowsForLongerText() {
  const QString text = "Gefunden: 2147483647 (Nam) / 2147483647 (Dat)";
  form_->SetStatusPanel(StatusPanel::Found, text);
  QCoreApplication::processEvents();

  QVERIFY(TextWidth(form_->StatusPanelLabel(StatusPanel::Found), text) <=
          form_->StatusPanelLabel(StatusPanel::Found)->width());
  for (int index = 1; index < kStatusPanelCount; ++index) {
    const QLabel* panel = form_->StatusPanelLabel(kStatusPanels[index]);
    if (panel->isHidden()) break;
    QVERIFY(panel->x() > form_->StatusPanelLabel(kStatusPanels[index - 1])->geometry().right());
  }
  const QPoint onSix(form_->StatusPanelLabel(StatusPanel::Action)->geometry().center().x(),
                     form_->StatusBar1->height() / 2);
  QHelpEvent help(QEvent::ToolTip, onSix, form_->StatusBar1->mapToGlobal(onSix));
  QApplication::sendEvent(form_->StatusBar1, &help);
  QCOMPARE(QToolTip::text(), QString("Aktuelle Aktion / benötigte Zeit zur Suche"));
  QToolTip::hideText();
}

void WindowSizeTest::largeFileNameKeepsItsSizeInView_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("whole");
  QTest::newRow("short name") << "big.txt" << true;
  QTest::newRow("long name") << QString("x").repeated(300) + ".iso" << false;
}

// The panel ends inside the bar; a name too long for it loses its front, never the size.
void WindowSizeTest::largeFileNameKeepsItsSizeInView() {
  QFETCH(QString, name);
  QFETCH(bool, whole);
  const QString text = name + ": 286MB      ";
  QLabel* panel = form_->StatusPanelLabel(StatusPanel::LargeFile);
  form_->SetStatusPanel(StatusPanel::LargeFile, text);
  QCoreApplication::processEvents();

  QVERIFY(panel->isVisible());
  QVERIFY(panel->geometry().right() < PanelRoom(*form_));
  if (whole) {
    QCOMPARE(panel->text(), text);
  } else {
    QVERIFY(panel->text().endsWith(".iso: 286MB"));
    QVERIFY(panel->text().size() < text.size());
  }
  QVERIFY(TextWidth(panel, panel->text().trimmed()) <= panel->width());

  form_->SetStatusPanel(StatusPanel::LargeFile, "");
  QCOMPARE(panel->text(), QString());
  QCOMPARE(panel->width(), kDesignWidths[7]);
}

// A bar too narrow for every panel at its longest text fits the panels to their current texts
// and shows them from the left while each fits whole; those without room, all right of the shown
// ones, have no hint either. At 1024 pixels the usual texts leave room for every panel.
void WindowSizeTest::narrowWindowFitsPanelsToTheirTexts_data() {
  QTest::addColumn<QStringList>("texts");  // of the totals, what is left, the hits, the action
  QTest::addColumn<int>("shown");
  QTest::newRow("usual texts: all shown")
      << QStringList{"Gesamt: 4769 (Dir) / 63204 (Dat)", "zu prüfen: 0 (Dir) / 0 (Dat)",
                     "Gefunden: 225 (Nam) / 17422 (Dat)", "Zeit: 00:00:12"}
      << kStatusPanelCount;
  QTest::newRow("long texts: up to what is left to check")
      << QStringList{"hohe Anzahl Dateien > Suche läuft...",
                     "zu prüfen: 1048576 (Dir) / 8888888 (Dat)",
                     "Gefunden: 2147483647 (Nam) / 2147483647 (Dat)", "suche in Verzeichnis(sen)"}
      << 5;
}

void WindowSizeTest::narrowWindowFitsPanelsToTheirTexts() {
  QFETCH(QStringList, texts);
  QFETCH(int, shown);
  ResizeTo(QSize(1024, 700));
  const StatusPanel panels[] = {StatusPanel::Totals, StatusPanel::ToCheck, StatusPanel::Found,
                                StatusPanel::Action};
  for (int index = 0; index < 4; ++index) form_->SetStatusPanel(panels[index], texts[index]);
  QCoreApplication::processEvents();

  const int room = PanelRoom(*form_);
  for (int index = 0; index < shown; ++index) {
    const QLabel* panel = form_->StatusPanelLabel(kStatusPanels[index]);
    QVERIFY2(panel->isVisible(), qPrintable(QString::number(index)));
    if (index != 7) QVERIFY(panel->width() > TextWidth(panel, panel->text()));
    QVERIFY(panel->geometry().right() < room);
    if (index > 0)
      QVERIFY(panel->x() > form_->StatusPanelLabel(kStatusPanels[index - 1])->geometry().right());
  }
  for (int index = shown; index < kStatusPanelCount; ++index) {
    QVERIFY(form_->StatusPanelLabel(kStatusPanels[index])->isHidden());
  }
  if (shown == kStatusPanelCount) return;
  const QPoint rightOfShown(
      form_->StatusPanelLabel(kStatusPanels[shown - 1])->geometry().right() + 10,
      form_->StatusBar1->height() / 2);
  QHelpEvent help(QEvent::ToolTip, rightOfShown, form_->StatusBar1->mapToGlobal(rightOfShown));
  QApplication::sendEvent(form_->StatusBar1, &help);
  QTRY_VERIFY(!QToolTip::isVisible());

  // Back at the design size every panel shows again, at the width of its longest text.
  std::vector<int> designed;
  ResizeTo(QSize(1447, 775));
  for (int index = 0; index < kStatusPanelCount; ++index) {
    QVERIFY(form_->StatusPanelLabel(kStatusPanels[index])->isVisible());
    designed.push_back(form_->StatusPanelLabel(kStatusPanels[index])->width());
  }
  form_->SetStatusPanel(StatusPanel::ToCheck, "zu prüfen: 1 (Dir) / 2 (Dat)");
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::ToCheck)->width(), designed[4]);
}

void WindowSizeTest::captionInBoldStaysWhole_data() {
  QTest::addColumn<int>("pane");
  QTest::newRow("names pane") << 1;
  QTest::newRow("contents pane") << 2;
  QTest::newRow("viewer") << 3;
}

// The caption of the pane that has the focus turns bold and must not lose its last letters.
void WindowSizeTest::captionInBoldStaysWhole() {
  QFETCH(int, pane);
  QWidget* panes[] = {form_->RichEdit1, form_->RichEdit2, form_->RichEdit3};
  QLabel* captions[] = {form_->Label3, form_->Label4, form_->Label11};
  QLabel* caption = captions[pane - 1];
  panes[pane - 1]->setFocus();
  QTRY_VERIFY(caption->font().bold());

  const QString text = caption->text().remove('&');
  QVERIFY(caption->width() >= QFontMetrics(caption->font()).horizontalAdvance(text));
  QVERIFY(caption->parentWidget()->rect().contains(caption->geometry()));
  for (const QWidget* sibling :
       caption->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (sibling != caption && sibling->isVisible()) {
      QVERIFY(!sibling->geometry().intersects(caption->geometry()));
    }
  }
}

void WindowSizeTest::smallScreenGetsMaximizedWindow() {
  const QSize room = form_->screen()->availableGeometry().size();
  TFormMain window({}, SystemFileSystem(), settings_->Path());
  window.ShowOnScreen();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const bool fits = room.width() >= 1447 && room.height() >= 775;
  QCOMPARE(window.isMaximized(), !fits);
  if (!fits) {
    QTRY_VERIFY(!window.TimerResize->isActive());
    QVERIFY(window.ComboBox1->width() >= 150);
  }
}

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
