// The main window itself: start location, first activation, actions and their buttons, the
// re-layout after resizing and splitter moves, cursors, the status texts, and closing.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <memory>

#include "form_test_support.h"
#include "platform/german_translations.h"
#include "stand_in_programs.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"
#include "window_test.h"

namespace {

// Pairs an action with the button that runs it. Both pointers belong to the form they were read
// from, so a Command must not outlive that form.
struct Command {
  QAction* Action;
  QAbstractButton* Button;
};

// The ten commands in the order of the action list.
Command CommandOf(const TFormMain& form, int index) {
  // The table is built anew on each call because its pointers come from the form passed in. The
  // index runs from 0 to 9 and is the number in the "command" column of the data rows, so both
  // orders must change together.
  const Command commands[] = {
      {form.ActionDirSel, form.BitBtn1},         {form.ActionDirExp, form.BitBtn2},
      {form.ActionOpen, form.BitBtn3},           {form.ActionFind, form.SpeedButtonFind},
      {form.ActionFindPrev, form.SpeedButtonUp}, {form.ActionFindNext, form.SpeedButtonDown},
      {form.ActionIncr, form.SpeedButtonBig},    {form.ActionDecr, form.SpeedButtonSml},
      {form.ActionPrevRes, form.BitBtn4},        {form.ActionNextRes, form.BitBtn5},
  };
  return commands[index];
}

// Sends the move straight to the widget without moving the real pointer. sendEvent returns only
// after the widget has handled it, so the cursor can be checked on the next line.
void MoveMouseOver(QWidget* widget) {
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// No override cursor counts as the arrow here. A test that must tell "no override" from "an arrow
// set as override" has to compare overrideCursor() with nullptr itself.
Qt::CursorShape ScreenShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

// Takes 3 pixels off the window width, applies the share and rounds to the nearest pixel: width
// 1200 and share 0.6 give 1197 * 0.6 = 718.2, so 718. An exact half goes to the even number in the
// default rounding mode.
int ExpectedViewerWidth(const TFormMain& form) {
  return static_cast<int>(std::nearbyint((form.width() - 3) * form.RightSideRatio()));
}

}  // namespace

// Qt Test runs the private slots in the order declared here and calls a slot named X_data first to
// fill the rows for X. Slots without a _data partner run once.
class FormMainTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void takesStartLocationFromFirstParameter_data();
  void takesStartLocationFromFirstParameter();
  void activationResetsStatusBar_data();
  void activationResetsStatusBar();
  void statusBarHasEightFixedPanels();
  void commandsEnabledBeforeAndAfterActivation_data();
  void commandsEnabledBeforeAndAfterActivation();
  void buttonAndShortcutRunTheAction_data();
  void buttonAndShortcutRunTheAction();
  void activationIsNotRepeatedAfterMessageBox();
  void resizeKeepsViewerShare();
  void splitterMoveSetsNewShare();
  void resizeKeepsTypedLocation();
  void currentFileNameFitsItsPanel_data();
  void currentFileNameFitsItsPanel();
  void cursorFollowsPanelsAndRun();
  void showsElapsedTime_data();
  void showsElapsedTime();
  void shortensPathByWholeNames_data();
  void shortensPathByWholeNames();
  void closingIdleWindowEnds();
  void altChordsTypeNothing_data();
  void altChordsTypeNothing();
  void toolkitTextsAreGerman();

 private:
  void WaitForRelayout();
};

// Runs before each test function and again for each data row, so no row sees the window state left
// by another. If the check fails, the test function itself is skipped.
void FormMainTest::init() {
  QVERIFY(OpenWindow());
}

void FormMainTest::cleanup() {
  CloseWindow();
}

// A resize reaches the window as an event; the re-layout follows on TimerResize.
void FormMainTest::WaitForRelayout() {
  // The start has to be seen before the end: right after resize() the timer may not be running
  // yet, and waiting only for "not active" would pass at once, before the re-layout. Both waits
  // keep events running.
  QTRY_VERIFY(form_->TimerResize->isActive());
  QTRY_VERIFY(!form_->TimerResize->isActive());
}

void FormMainTest::takesStartLocationFromFirstParameter_data() {
  QTest::addColumn<QStringList>("parameters");
  QTest::addColumn<QString>("location");
  QTest::newRow("none") << QStringList() << "/";
  // Blanks and control characters are cut only at the ends. The next row keeps the blank inside
  // "/srv/a b".
  QTest::newRow("blanks around") << QStringList({"  /srv/data  "}) << "/srv/data";
  QTest::newRow("control characters") << QStringList({"\t/srv/a b\n"}) << "/srv/a b";
  QTest::newRow("first of two") << QStringList({"/one", "/two"}) << "/one";
}

void FormMainTest::takesStartLocationFromFirstParameter() {
  QFETCH(QStringList, parameters);
  QFETCH(QString, location);
  // This form is never shown, so the location has to be in the box once the constructor is done,
  // without any activation.
  const TFormMain form(parameters, SystemFileSystem(), settings_->Path());
  QCOMPARE(form.ComboBox3->currentText(), location);
}

void FormMainTest::activationResetsStatusBar_data() {
  // The helper has to supply the columns "panel" and "text", which the test fetches by name.
  AddPanelResetRows(true);
}

void FormMainTest::activationResetsStatusBar() {
  QFETCH(StatusPanel, panel);
  QFETCH(QString, text);
  QCOMPARE(form_->StatusPanelLabel(panel)->text(), text);
  QCOMPARE(QApplication::focusWidget(), form_->ComboBox1);
}

void FormMainTest::statusBarHasEightFixedPanels() {
  const int widths[] = {80, 50, 100, 200, 200, 200, 200, 50};
  // Holds the right edge of the previous panel. Each panel must start there or later, so gaps are
  // allowed but overlaps and a changed order are not: a panel at 2 that is 80 wide puts the next
  // at 82 or beyond.
  int left = form_->StatusPanelLabel(StatusPanel::Caret)->x();
  for (int index = 0; index < kStatusPanelCount; ++index) {
    QLabel* panel = form_->StatusPanelLabel(kStatusPanels[index]);
    QCOMPARE(panel->parentWidget(), form_->StatusBar1);
    // The listed widths are lower limits in the order of kStatusPanels; a panel may be wider.
    QVERIFY(panel->width() >= widths[index]);
    QVERIFY(panel->x() >= left);
    left = panel->x() + panel->width();
  }
}

void FormMainTest::commandsEnabledBeforeAndAfterActivation_data() {
  QTest::addColumn<int>("command");
  QTest::addColumn<bool>("beforeActivation");
  QTest::addColumn<QKeySequence>("shortcut");
  QTest::newRow("ActionDirSel") << 0 << true << QKeySequence(Qt::ALT | Qt::Key_W);
  QTest::newRow("ActionDirExp") << 1 << true << QKeySequence(Qt::ALT | Qt::Key_V);
  QTest::newRow("ActionOpen") << 2 << true << QKeySequence(Qt::ALT | Qt::Key_O);
  QTest::newRow("ActionFind") << 3 << false << QKeySequence(Qt::CTRL | Qt::Key_F);
  QTest::newRow("ActionFindPrev") << 4 << false << QKeySequence(Qt::SHIFT | Qt::Key_F3);
  QTest::newRow("ActionFindNext") << 5 << false << QKeySequence(Qt::Key_F3);
  QTest::newRow("ActionIncr") << 6 << false << QKeySequence(Qt::ALT | Qt::Key_G);
  QTest::newRow("ActionDecr") << 7 << false << QKeySequence(Qt::ALT | Qt::Key_K);
  QTest::newRow("ActionPrevRes") << 8 << false << QKeySequence(Qt::ALT | Qt::Key_Left);
  QTest::newRow("ActionNextRes") << 9 << false << QKeySequence(Qt::ALT | Qt::Key_Right);
}

// Only the directory chooser stays usable after the first activation.
void FormMainTest::commandsEnabledBeforeAndAfterActivation() {
  QFETCH(int, command);
  QFETCH(bool, beforeActivation);
  QFETCH(QKeySequence, shortcut);

  // Built but not shown, this form still has the state from before the first activation, while
  // form_ was opened by init. Comparing the two shows what activation changes.
  const TFormMain unshown({}, SystemFileSystem(), settings_->Path());
  const Command fresh = CommandOf(unshown, command);
  QCOMPARE(fresh.Action->isEnabled(), beforeActivation);
  QCOMPARE(fresh.Button->isEnabled(), beforeActivation);

  const Command shown = CommandOf(*form_, command);
  QCOMPARE(shown.Action->isEnabled(), command == 0);
  QCOMPARE(shown.Button->isEnabled(), command == 0);
  QCOMPARE(shown.Action->shortcut(), shortcut);
}

void FormMainTest::buttonAndShortcutRunTheAction_data() {
  // Uses the same rows; the column "beforeActivation" is simply not fetched there.
  commandsEnabledBeforeAndAfterActivation_data();
}

void FormMainTest::buttonAndShortcutRunTheAction() {
  QFETCH(int, command);
  QFETCH(QKeySequence, shortcut);
  const Command under = CommandOf(*form_, command);
  QSignalSpy triggered(under.Action, &QAction::triggered);
  // The folder commands open the chooser or report that no file manager starts (none of the
  // machine's may run here): each such window is closed as it appears.
  const StandInPrograms noPrograms;
  QTimer closer;
  // With interval 0 the timer fires whenever the event loop has nothing else to do, also in the
  // nested loop of a modal dialog. Without it the click below would block until someone closed the
  // dialog.
  closer.setInterval(0);
  connect(&closer, &QTimer::timeout, [] {
    if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) window->reject();
  });
  closer.start();

  // Activation leaves all commands but the first switched off, so the action is enabled by hand.
  // Only the action is touched: the button has to follow it, here and when it is disabled at the
  // end.
  under.Action->setEnabled(true);
  QVERIFY(under.Button->isEnabled());
  QTest::mouseClick(under.Button, Qt::LeftButton);
  QCOMPARE(triggered.count(), 1);
  // A dialog opened by the click may have taken the activation, and shortcuts work only in the
  // active window.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));
  QTest::keySequence(form_->ComboBox2, shortcut);
  // The spy adds up, so 2 means one trigger by the click and one by the keys.
  QCOMPARE(triggered.count(), 2);

  under.Action->setEnabled(false);
  QVERIFY(!under.Button->isEnabled());
}

void FormMainTest::activationIsNotRepeatedAfterMessageBox() {
  // These settings must survive the box. Activation switches ActionOpen off and moves the focus to
  // ComboBox1, so running it a second time would show up in the checks at the end.
  form_->RichEdit3->SetFontSize(14);
  form_->SetStatusPanel(StatusPanel::Found, "Gefunden: 3 (Nam) / 4 (Dat)");
  form_->ActionOpen->setEnabled(true);
  form_->ComboBox2->setFocus();

  // Must exist before the box opens, because the static call returns only when the box is closed.
  MessageBoxCatcher catcher;
  QMessageBox::information(form_, "Information", "nur ein Hinweis");
  QCOMPARE(catcher.Boxes.size(), 1);
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));

  QCOMPARE(form_->RichEdit3->FontSize(), 14);
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Found)->text(),
           QString("Gefunden: 3 (Nam) / 4 (Dat)"));
  QVERIFY(form_->ActionOpen->isEnabled());
  QCOMPARE(QApplication::focusWidget(), form_->ComboBox2);
}

void FormMainTest::resizeKeepsViewerShare() {
  const double ratio = form_->RightSideRatio();
  QVERIFY(ratio > 0.5 && ratio < 0.7);

  for (const QSize size : {QSize(1200, 700), QSize(1600, 800)}) {
    form_->resize(size);
    WaitForRelayout();
    // The share must stay the stored one and not be worked out again from panel widths. Those are
    // whole pixels, so the share would drift a little with each resize.
    QCOMPARE(form_->RightSideRatio(), ratio);
    QCOMPARE(form_->Panel15->width(), ExpectedViewerWidth(*form_));
    // The location box gets what Panel9 leaves after 525 pixels: a panel 1200 wide gives 675.
    QCOMPARE(form_->ComboBox3->width(), form_->Panel9->width() - 525);
    QCOMPARE(form_->cbMatchCase->x(), form_->BitBtn5->x() + form_->BitBtn5->width() + 40);
  }
}

void FormMainTest::splitterMoveSetsNewShare() {
  const double ratio = form_->RightSideRatio();
  // Handle 0 of a QSplitter is always hidden; handle 1 is the one between the first two widgets.
  QWidget* handle = form_->Splitter2->handle(1);
  const QPoint grip(1, handle->height() / 2);
  QTest::mousePress(handle, Qt::LeftButton, {}, grip);
  // Positions are relative to the handle, so the target is x = 1 - 300 = -299. Dragging left
  // widens the right side, which raises the share.
  QTest::mouseMove(handle, grip - QPoint(300, 0));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(300, 0));
  QVERIFY(form_->RightSideRatio() > ratio);
  // After a drag the share is measured from the two panels alone, without the handle: 900 beside
  // 300 gives 0.75. The resize that follows must use this new value.
  QCOMPARE(form_->RightSideRatio(), static_cast<double>(form_->Panel15->width()) /
                                        (form_->Panel15->width() + form_->Panel4->width()));

  form_->resize(1300, 750);
  WaitForRelayout();
  QCOMPARE(form_->Panel15->width(), ExpectedViewerWidth(*form_));
}

void FormMainTest::resizeKeepsTypedLocation() {
  // The entry differs from the typed text, so a re-layout that fell back to the history would be
  // noticed.
  form_->AddHistoryEntry(form_->ComboBox3, "/from/history");
  form_->ComboBox3->clearEditText();
  QTest::keyClicks(form_->ComboBox3, "/typed/here");
  // Selects everything first, so the last check proves that the re-layout leaves no selection
  // behind.
  form_->ComboBox3->lineEdit()->selectAll();

  form_->resize(1250, 720);
  WaitForRelayout();

  QCOMPARE(form_->ComboBox3->currentText(), QString("/typed/here"));
  QVERIFY(!form_->ComboBox3->lineEdit()->hasSelectedText());
}

void FormMainTest::currentFileNameFitsItsPanel_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("shortened");
  QTest::newRow("short") << 12 << false;
  QTest::newRow("long") << 400 << true;
}

void FormMainTest::currentFileNameFitsItsPanel() {
  QFETCH(int, length);
  QFETCH(bool, shortened);
  const QString name = QString("n").repeated(length - 4) + ".txt";
  // Label10 holds the full name; the re-layout after the resize fits it into Label12.
  form_->Label10->setText(name);

  form_->resize(1400, 760);
  WaitForRelayout();

  const QString shown = form_->Label12->text();
  if (shortened) {
    // A long name keeps its end behind three dots. The limit, Panel35's width less 100, applies to
    // the kept part without the dots, hence mid(3).
    QVERIFY(shown.startsWith("..."));
    QVERIFY(name.endsWith(shown.mid(3)));
    QVERIFY(QFontMetrics(form_->font()).horizontalAdvance(shown.mid(3)) <=
            form_->Panel35->width() - 100);
  } else {
    QCOMPARE(shown, name);
  }
  QCOMPARE(form_->Label13->x(), form_->Label12->x() + form_->Label12->width() + 10);
}

// The hand over the info label; the idle cursor over the panels around it, which during a run
// is the hourglass; the arrow over the contents pane.
void FormMainTest::cursorFollowsPanelsAndRun() {
  MoveMouseOver(form_->Label14);
  QCOMPARE(ScreenShape(), Qt::PointingHandCursor);
  MoveMouseOver(form_->Panel8);
  // ScreenShape() would report an arrow in either case, so the check for no override is made
  // directly.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  QTemporaryDir tree;
  QVERIFY(MakeDirectory(tree.filePath("sub")));
  QList<Qt::CursorShape> duringRun;
  // Queued before the click and run by the event handling inside the search. The click returns
  // only when the run is over, so the shapes have to be recorded from in here; if this never ran,
  // the list would be empty and the comparison would fail.
  QTimer::singleShot(0, form_, [this, &duringRun] {
    duringRun << ScreenShape();
    MoveMouseOver(form_->Label14);
    duringRun << ScreenShape();
    MoveMouseOver(form_->Panel23);
    duringRun << ScreenShape();
    MoveMouseOver(form_->RichEdit2->viewport());
    duringRun << ScreenShape();
  });
  form_->ComboBox1->setEditText("sub");
  form_->ComboBox3->setEditText(tree.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  QCOMPARE(duringRun, QList<Qt::CursorShape>({Qt::WaitCursor, Qt::PointingHandCursor,
                                              Qt::WaitCursor, Qt::ArrowCursor}));
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(form_->IdleScreenCursor(), kCursorDefault);
}

void FormMainTest::showsElapsedTime_data() {
  QTest::addColumn<double>("seconds");
  QTest::addColumn<QString>("text");
  QTest::newRow("0.4 s") << 0.4 << "Zeit: 00:00:00";
  // Parts of a second are cut off, not rounded.
  QTest::newRow("1.6 s") << 1.6 << "Zeit: 00:00:01";
  QTest::newRow("1 h 2 min 3.9 s") << 3723.9 << "Zeit: 01:02:03";
  // Here the end lies before the start by 82800 + 3480 = 86280 seconds, and the amount is shown
  // without its sign.
  QTest::newRow("over midnight") << -(23 * 3600.0 + 58 * 60) << "Zeit: 23:58:00";
}

void FormMainTest::showsElapsedTime() {
  QFETCH(double, seconds);
  QFETCH(QString, text);
  const double start = 0.25;
  // Times are given in days, so seconds are divided by 86400.
  form_->ShowElapsedTime(start, start + seconds / 86400.0);
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Action)->text(), text);
}

void FormMainTest::shortensPathByWholeNames_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("fitting");  // the width given is that of this text
  QTest::addColumn<int>("extra");        // pixels added to it
  QTest::addColumn<QString>("shown");
  const QString path = "/archiv/projekte/kunde/berichte/jahr.txt";
  // A text exactly as wide as the space counts as fitting.
  QTest::newRow("fits exactly") << path << path << 0 << path;
  // The leading names archiv, projekte and kunde give way to one "...".
  QTest::newRow("drops two names")
      << path << "/.../berichte/jahr.txt" << 0 << "/.../berichte/jahr.txt";
  // One pixel too few drops the file name as well. "/.../" is the shortest result, and names are
  // never cut in the middle.
  QTest::newRow("too narrow for the file name") << path << "/.../jahr.txt" << -1 << "/.../";
  // 4,000 levels: "/0000/0001/.../3999".
  QString deep;
  for (int level = 0; level < 4000; ++level)
    deep += QString("/%1").arg(level, 4, 10, QLatin1Char('0'));
  // Each level takes five characters, "/" and four digits. Leaving out one character drops the
  // first slash, so it can follow "/.../".
  const QString lastHundred = deep.right(100 * 5 - 1);  // "3900/.../3999"
  QTest::newRow("deep, fits exactly") << deep << deep << 0 << deep;
  // Only "0000" is dropped: mid(10) skips "/0000/0001", and the prefix puts "0001" back.
  QTest::newRow("deep, one name short of fitting")
      << deep << deep << -1 << "/.../0001" + deep.mid(10);
  QTest::newRow("deep, the last hundred names")
      << deep << "/.../" + lastHundred << 0 << "/.../" + lastHundred;
  // mid(5) skips "3900/", so the shown part starts at 3901.
  QTest::newRow("deep, a pixel short of the last hundred")
      << deep << "/.../" + lastHundred << -1 << "/.../" + lastHundred.mid(5);
  QTest::newRow("a last name wider than the label")
      << "/kurz/" + QString(3000, 'n') << "/.../" + QString(2999, 'n') << 0 << "/.../";
}

void FormMainTest::shortensPathByWholeNames() {
  QFETCH(QString, path);
  QFETCH(QString, fitting);
  QFETCH(int, extra);
  QFETCH(QString, shown);
  // Widths are measured in the label's own font instead of being fixed numbers, so the rows hold
  // for whatever font the machine uses.
  const int width = QFontMetrics(form_->Label9->font()).horizontalAdvance(fitting) + extra;
  QCOMPARE(form_->ShortenPath(path, width), shown);
}

void FormMainTest::closingIdleWindowEnds() {
  QVERIFY(form_->close());
  // The form object is still there after close(); closing hides it and sets the flag, and cleanup
  // follows.
  QVERIFY(form_->Closing());
  QVERIFY(!form_->isVisible());
}

// Alt with a letter is a command's key; one that no command takes (switched off, or none has
// it) is not typed into the box. Plain letters and AltGr characters are.
void FormMainTest::altChordsTypeNothing_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("typed");
  QTest::newRow("Alt+O, its command off") << int(Qt::Key_O) << int(Qt::AltModifier) << "o"
                                          << "nadel";
  QTest::newRow("Alt+Q, no command") << int(Qt::Key_Q) << int(Qt::AltModifier) << "q"
                                     << "nadel";
  QTest::newRow("plain letter") << int(Qt::Key_O) << int(Qt::NoModifier) << "o"
                                << "nadelo";
  // Ctrl and Alt together stand for AltGr, so a check for Alt alone would swallow characters such
  // as "@".
  QTest::newRow("AltGr as Ctrl+Alt")
      << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@"
      << "nadel@";
}

void FormMainTest::altChordsTypeNothing() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, text);
  QFETCH(QString, typed);
  // Precondition for the Alt+O row, which is about a command that is switched off.
  QVERIFY(!form_->ActionOpen->isEnabled());
  QLineEdit* edit = form_->ComboBox1->lineEdit();
  edit->setFocus();
  QTest::keyClicks(edit, "nadel");
  QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
  // Sent directly to the edit, the key press skips the shortcut lookup and arrives as one that no
  // command has taken.
  QApplication::sendEvent(edit, &press);
  QCOMPARE(form_->ComboBox1->currentText(), typed);
}

void FormMainTest::toolkitTextsAreGerman() {
  QVERIFY(InstallGermanTranslations(*qApp));
  // The menu is created after the translations are installed, because its texts are looked up at
  // creation.
  std::unique_ptr<QMenu> menu(form_->RichEdit3->createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    // Removes the mnemonic mark and the shortcut after the tab: "&Kopieren\tStrg+C" becomes
    // "Kopieren".
    if (!action->isSeparator()) texts.append(action->text().remove('&').section('\t', 0, 0));
  }
  QVERIFY2(texts.contains("Kopieren") && texts.contains("Alles auswählen"),
           qPrintable(texts.join(", ")));
}

QTEST_MAIN(FormMainTest)
#include "form_main_test.moc"
