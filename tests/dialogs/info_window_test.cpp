// The information window: opened from the "info" label, its texts and cursors, and which browser
// a click on a link starts, with stand-in browsers as the only programs on PATH.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "dialogs/form_info.h"
#include "form_test_support.h"
#include "modal_window.h"
#include "stand_in_programs.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// Made when asked: SiteAddress is set up by another file's initialisation.
QString NoBrowserMessage() {
  const QString address = QString::fromStdString("http://" + SiteAddress);
  // The address stands in the text twice. The whole string is compared with the caught box, so one
  // changed word or line break fails the rows without a browser.
  return "Konnte keinen Internet Browser finden!\ngeprüfte Browser: Internet Explorer / Chrome / "
         "Firefox / Opera\n\nDie Seite " +
         address +
         " konnte nicht geladen werden!\nFalls Sie einen anderen Browser benutzen, starten Sie "
         "diesen bitte manuell und laden dann die Seite " +
         address;
}

// Sends the move event straight to the widget and returns once it is handled, so the tests need no
// real pointer. The event carries the same point twice, in the widget's coordinates and in the
// screen's; the default lies just inside the top left corner.
void MoveMouseOver(QWidget* widget, QPoint at = QPoint(2, 2)) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

Qt::CursorShape ScreenShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  // With no override cursor set, Qt returns null here, which counts as the arrow. A set arrow and
  // no override therefore look alike; where that matters the test asks for overrideCursor()
  // itself.
  return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

// Installs "name" or, written "name:unstartable" / "name:not-executable", a program that fails.
void Install(StandInPrograms& programs, const QStringList& names) {
  for (const QString& entry : names) {
    // For "opera:unstartable" the two sections are "opera" and "unstartable". Without a colon the
    // second is empty and the program becomes a recording one, as it does for a suffix that
    // matches neither word.
    const QString name = entry.section(':', 0, 0);
    const QString how = entry.section(':', 1);
    programs.Add(name, how == "unstartable"      ? StandInPrograms::Kind::Unstartable
                       : how == "not-executable" ? StandInPrograms::Kind::NotExecutable
                                                 : StandInPrograms::Kind::Recording);
  }
}

}  // namespace

class InfoWindowTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  // Qt Test runs this before each test function, and for a data-driven one before each row, with
  // cleanup() after it, so no row sees the window of the row before.
  void init();
  void cleanup();

  void label14OpensAFreshModalWindowEachTime();
  void showsItsTextsInsideTheWindow();
  void linkStartsTheFirstBrowserThatStarts_data();
  void linkStartsTheFirstBrowserThatStarts();
  void cursorIsTheHandOverTheLinks();

 private:
};

void InfoWindowTest::initTestCase() {
  // Set before the first window is opened; showsItsTextsInsideTheWindow() expects it in the
  // heading as "v1.5".
  AppVersion = "1.5";
}

void InfoWindowTest::init() {
  QVERIFY(OpenWindow());
}

void InfoWindowTest::cleanup() {
  CloseWindow();
}

// Each window looks the browsers up when it is made: a browser installed after the first window
// closed is found by the second. A closed window is gone.
void InfoWindowTest::label14OpensAFreshModalWindowEachTime() {
  StandInPrograms programs;
  MessageBoxCatcher catcher;
  for (int round = 0; round < 2; ++round) {
    bool shown = false;
    // Registered before the click on Label14, because it has to act while the window is up.
    // Button1 comes last: it closes the window, and the link must be clicked before that.
    WhenModal<TFormInfo>([&shown](TFormInfo* info) {
      shown = info->isModal() && info->isVisible();
      QTest::mouseClick(info->Label3, Qt::LeftButton);
      QTest::mouseClick(info->Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form_->Label14, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(shown);
    // The search covers the main window's children at any depth, so a window merely hidden on
    // closing would still be found and fail here.
    QVERIFY(form_->findChildren<TFormInfo*>().isEmpty());
    if (round == 0) programs.Add("firefox");
  }
  // One box over both rounds: the first had no browser to start, the second started firefox and
  // showed none.
  QCOMPARE(catcher.Boxes.size(), 1);
  // The record is polled for, since a started program writes it in its own time. The expected
  // bytes are the address and one closing zero byte; anything further, such as a second argument,
  // would fail.
  QTRY_COMPARE(programs.Record("firefox"), QByteArray::fromStdString(SiteAddress + '\0'));
}

void InfoWindowTest::showsItsTextsInsideTheWindow() {
  // Never shown: texts, fonts and positions have to be in place once the constructor is done.
  const TFormInfo info(form_);
  QCOMPARE(info.windowTitle(), QString("Information"));
  QCOMPARE(info.Label1->text(), QString("Glimmerdex v1.5"));
  QCOMPARE(info.Label2->text(), QString("Freeware-Tool für Dateisuche"));
  QCOMPARE(info.Label3->text(), QString::fromStdString(SiteAddress));
  QCOMPARE(info.Button1->text(), QString("&schließen"));
  const struct {
    QWidget* control;
    int pixels;
  } controls[] = {{info.Label1, 21}, {info.Label2, 16}, {info.Label3, 13},
                  {info.Label5, 11}, {info.Label4, 11}, {info.Button1, 11}};
  for (const auto& [control, pixels] : controls) {
    QCOMPARE(control->font().family(), QString("Verdana"));
    QCOMPARE(control->font().pixelSize(), pixels);
    QVERIFY(info.rect().contains(control->geometry()));
  }
  QCOMPARE(info.Label3->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QCOMPARE(info.Label4->palette().color(QPalette::WindowText), QColor(Qt::black));
  QVERIFY(!info.Label1->geometry().intersects(info.Label2->geometry()));
  QVERIFY(!info.Label3->geometry().intersects(info.Label5->geometry()));
  QVERIFY(!info.Label5->geometry().intersects(info.Bevel1->geometry()));
  QVERIFY(!info.Button1->geometry().intersects(info.Label4->geometry()));
}

void InfoWindowTest::linkStartsTheFirstBrowserThatStarts_data() {
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<bool>("onLabel5");
  QTest::addColumn<QString>("started");  // empty: none starts and the message is shown

  QTest::newRow("firefox") << QStringList{"firefox"} << false << "firefox";
  QTest::newRow("firefox-esr by the maker's name")
      << QStringList{"firefox-esr"} << true << "firefox-esr";
  // The browser expected is the second one installed, so the window's own order decides and not
  // the order of installation.
  QTest::newRow("chromium before firefox")
      << QStringList{"firefox", "chromium"} << false << "chromium";
  QTest::newRow("google-chrome before chromium")
      << QStringList{"chromium", "google-chrome"} << false << "google-chrome";
  QTest::newRow("chromium-browser")
      << QStringList{"chromium-browser"} << false << "chromium-browser";
  QTest::newRow("firefox before opera") << QStringList{"opera", "firefox"} << false << "firefox";
  QTest::newRow("opera last") << QStringList{"opera"} << true << "opera";
  QTest::newRow("unstartable chrome passed over")
      << QStringList{"google-chrome:unstartable", "opera"} << false << "opera";
  QTest::newRow("firefox that may not run passed over")
      << QStringList{"firefox:not-executable", "opera"} << false << "opera";
  QTest::newRow("windows names not looked up")
      << QStringList{"iexplore", "iexplore.exe", "netscape", "chrome", "firefox.exe"} << false
      << "";
  QTest::newRow("only an unstartable browser")
      << QStringList{"chromium:unstartable"} << false << "";
  QTest::newRow("no browser") << QStringList{} << true << "";
}

void InfoWindowTest::linkStartsTheFirstBrowserThatStarts() {
  QFETCH(QStringList, installed);
  QFETCH(bool, onLabel5);
  QFETCH(QString, started);
  StandInPrograms programs;
  Install(programs, installed);
  MessageBoxCatcher catcher;

  TFormInfo info(form_);
  QTest::mouseClick(onLabel5 ? info.Label5 : info.Label3, Qt::LeftButton);

  if (started.isEmpty()) {
    QCOMPARE(catcher.Boxes.size(), 1);
    QCOMPARE(catcher.Boxes[0].Title, QString("Information"));
    QCOMPARE(catcher.Boxes[0].Icon, QMessageBox::Information);
    QCOMPARE(catcher.Boxes[0].Text, NoBrowserMessage());
    return;
  }
  QTRY_COMPARE(programs.Record(started), QByteArray::fromStdString(SiteAddress + '\0'));
  QVERIFY(catcher.Boxes.isEmpty());
  for (const QString& entry : installed) {
    // The suffix is cut off because the records go by the plain name. Passed-over browsers must
    // have left nothing, which is checked only after the started one has written its record.
    const QString name = entry.section(':', 0, 0);
    if (name != started) QCOMPARE(programs.Record(name), QByteArray());
  }
}

// The window sets the main window's screen cursor, so leaving it leaves no hand behind.
void InfoWindowTest::cursorIsTheHandOverTheLinks() {
  TFormInfo info(form_);
  info.show();
  QVERIFY(QTest::qWaitForWindowExposed(&info));
  const QPoint freeArea(info.width() / 2, info.height() - 4);

  MoveMouseOver(info.Label3);
  QCOMPARE(ScreenShape(), Qt::PointingHandCursor);
  MoveMouseOver(&info, freeArea);
  // Asks for no override at all rather than for an arrow: an arrow left on the cursor stack would
  // pass ScreenShape() but still cover the cursors of other widgets.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  MoveMouseOver(info.Label5);
  QCOMPARE(ScreenShape(), Qt::PointingHandCursor);
  MoveMouseOver(&info, freeArea);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(ScreenCursor(), kCursorDefault);
}

QTEST_MAIN(InfoWindowTest)
#include "info_window_test.moc"
