// The status bar as the user meets it: the panels' reset when a search starts, the hint over each
// panel under the mouse, and the caret position of the pane that took the focus or a key or click.
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"
#include "window_test.h"

// Each row runs in a main window of its own, opened by init and closed by cleanup. A test sends
// events to the window and then reads a panel's label or the tool tip, which the whole application
// shares. The caret panel is filled by a posted message, so the tests that expect a new position
// wait for it with QTRY_COMPARE.
class StatusBarTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void searchStartResetsPanels_data();
  void searchStartResetsPanels();
  void hintOfPanelUnderMouse_data();
  void hintOfPanelUnderMouse();
  void hintFollowsMouseAndEndsRightOfLastPanel();
  void caretPositionAfterFocus_data();
  void caretPositionAfterFocus();
  void caretPositionFollowsKeysAndClicks();
  void keyOnStartButtonShowsNamesPaneCaret();
  void caretMessageForNoPaneIsIgnored_data();
  void caretMessageForNoPaneIsIgnored();

 private:
  void MouseOverStatusBar(int x);
  TextPane* Pane(int number) const;

  // Made once for the whole test object, so unlike the window it is shared by all rows.
  QTemporaryDir tree_;
};

void StatusBarTest::init() {
  QVERIFY(tree_.isValid());
  QVERIFY(OpenWindow());
}

// Qt hides a tool tip with a short delay. Waiting for it here lets the next row start with no tip
// showing, which the rows without a hint rely on.
void StatusBarTest::cleanup() {
  QToolTip::hideText();
  QTRY_VERIFY(!QToolTip::isVisible());
  CloseWindow();
}

// Qt's own tool-tip request, as it arrives after the mouse rested at x over the bar.
void StatusBarTest::MouseOverStatusBar(int x) {
  // Only x decides which panel is meant; the height is the middle of the bar.
  const QPoint position(x, form_->StatusBar1->height() / 2);
  QHelpEvent help(QEvent::ToolTip, position, form_->StatusBar1->mapToGlobal(position));
  // sendEvent handles the event before it returns, so a hint can be checked right after this call.
  QApplication::sendEvent(form_->StatusBar1, &help);
}

// 1 is the names pane and 2 the contents pane; any other number gives the viewer.
TextPane* StatusBarTest::Pane(int number) const {
  return number == 1 ? form_->RichEdit1 : number == 2 ? form_->RichEdit2 : form_->RichEdit3;
}

void StatusBarTest::searchStartResetsPanels_data() {
  AddPanelResetRows(false);
}

// Read when the walk first lets events run, before it has handled a directory.
void StatusBarTest::searchStartResetsPanels() {
  // This column and the next are filled by AddPanelResetRows, so their names and types have to
  // match what it adds.
  QFETCH(StatusPanel, panel);
  QFETCH(QString, text);
  QVERIFY(MakeDirectory(tree_.filePath("sub")));
  // An old text in the panel makes the reset visible.
  form_->SetStatusPanel(panel, "from before");
  QString atStart;
  // The timer has to be set before the click: it fires when the search first processes events,
  // still inside the click. Reading the label after the click would show what the search left
  // there, not the state at its start.
  QTimer::singleShot(0, form_, [&] { atStart = form_->StatusPanelLabel(panel)->text(); });
  form_->ComboBox1->setEditText("absent");
  form_->ComboBox3->setEditText(tree_.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  QCOMPARE(atStart, text);
}

void StatusBarTest::hintOfPanelUnderMouse_data() {
  QTest::addColumn<StatusPanel>("panel");
  QTest::addColumn<QString>("hint");  // empty: no hint shows
  QTest::newRow("caret") << StatusPanel::Caret << "Cursorposition im (rechten) Datei-Fenster";
  QTest::newRow("font size") << StatusPanel::FontSize << "Schriftgröße der Datei-Anzeige";
  QTest::newRow("encoding") << StatusPanel::Encoding << "";
  QTest::newRow("totals") << StatusPanel::Totals << "gesamt gescannte Verzeichnisse / Dateien";
  QTest::newRow("left to check") << StatusPanel::ToCheck << "";
  QTest::newRow("found") << StatusPanel::Found
                         << "Verzeichnisse / Dateien, die den Suchtext enthalten";
  QTest::newRow("action") << StatusPanel::Action << "Aktuelle Aktion / benötigte Zeit zur Suche";
  QTest::newRow("large file") << StatusPanel::LargeFile << "";
}

void StatusBarTest::hintOfPanelUnderMouse() {
  QFETCH(StatusPanel, panel);
  QFETCH(QString, hint);
  MouseOverStatusBar(form_->StatusPanelLabel(panel)->geometry().center().x());

  // Checked without waiting: a hint shows at once, and for an empty one nothing was showing
  // before.
  QCOMPARE(QToolTip::isVisible(), !hint.isEmpty());
  if (!hint.isEmpty()) {
    QCOMPARE(QToolTip::text(), hint);
  }
}

void StatusBarTest::hintFollowsMouseAndEndsRightOfLastPanel() {
  // The left edge of a panel still counts as its own, not as the previous panel's.
  MouseOverStatusBar(form_->StatusPanelLabel(StatusPanel::Caret)->geometry().left());
  QCOMPARE(QToolTip::text(), QString("Cursorposition im (rechten) Datei-Fenster"));
  MouseOverStatusBar(form_->StatusPanelLabel(StatusPanel::FontSize)->geometry().left());
  QCOMPARE(QToolTip::text(), QString("Schriftgröße der Datei-Anzeige"));

  // QRect's right() is the last pixel inside the label, so 10 more is clearly past it.
  const int rightOfLast = form_->StatusPanelLabel(StatusPanel::LargeFile)->geometry().right() + 10;
  // The point must still lie on the bar, or the test would not be about the free space behind the
  // last panel.
  QVERIFY(rightOfLast < form_->StatusBar1->width());
  MouseOverStatusBar(rightOfLast);
  // The hint of the font size panel is still showing at this point and goes away with Qt's delay,
  // hence the wait.
  QTRY_VERIFY(!QToolTip::isVisible());
}

void StatusBarTest::caretPositionAfterFocus_data() {
  QTest::addColumn<int>("pane");
  QTest::newRow("names pane") << 1;
  QTest::newRow("contents pane") << 2;
  QTest::newRow("viewer") << 3;
}

void StatusBarTest::caretPositionAfterFocus() {
  QFETCH(int, pane);
  TextPane* shown = Pane(pane);
  shown->AppendLine("first line");
  shown->AppendLine("second line");
  shown->SetSelStart(0);

  shown->setFocus();
  // Posted: nothing changes until the focus change has been handled in full.
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Caret)->text(), QString("  0: 0"));
  QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Caret)->text(), QString("  1: 1"));
}

// Lines and columns count from 1 in the panel, and the column is that of the caret, so the end of
// a line is its length plus one.
void StatusBarTest::caretPositionFollowsKeysAndClicks() {
  TextPane* contents = form_->RichEdit2;
  contents->AppendLine("abc");
  contents->AppendLine("defghij");
  contents->AppendLine("kl");
  contents->SetSelStart(0);
  contents->setFocus();

  // From the start of "abc" to the start of "defghij", shown as 2: 1.
  QTest::keyClick(contents, Qt::Key_Down);
  QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Caret)->text(), QString("  2: 1"));
  // "defghij" has seven characters, so the caret behind the last one is in column 8.
  QTest::keyClick(contents, Qt::Key_End);
  QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Caret)->text(), QString("  2: 8"));

  // Line index 2 is "kl", and two characters on is its end. The click lands 20 pixels to the right
  // of that, in the empty space, and puts the caret at the line's end: 3: 3. The rectangle is in
  // viewport coordinates, so the viewport gets the click.
  QTest::mouseClick(contents->viewport(), Qt::LeftButton, Qt::NoModifier,
                    contents->cursorRect(contents->LinePosition(2) + 2).center() + QPoint(20, 0));
  QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Caret)->text(), QString("  3: 3"));
}

// The start button's keys go to the names pane's key handler, which shows that pane's caret.
void StatusBarTest::keyOnStartButtonShowsNamesPaneCaret() {
  form_->RichEdit1->AppendLine("one");
  form_->RichEdit1->AppendLine("two");
  form_->RichEdit1->SetSelStart(7);
  form_->Button1->setFocus();

  // Shift alone moves no caret and does not press the button, so the change of the panel comes
  // from the key handler.
  QTest::keyClick(form_->Button1, Qt::Key_Shift);
  QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Caret)->text(), QString("  2: 3"));
}

void StatusBarTest::caretMessageForNoPaneIsIgnored_data() {
  QTest::addColumn<int>("pane");
  // The panes are numbered 1 to 3; the rows take the numbers next to that range and a negative
  // one.
  QTest::newRow("0") << 0;
  QTest::newRow("4") << 4;
  QTest::newRow("-1") << -1;
}

void StatusBarTest::caretMessageForNoPaneIsIgnored() {
  QFETCH(int, pane);
  form_->PostCaretPosition(pane);
  // Delivers the posted message. Without this the panel would keep its first text merely because
  // nothing had arrived yet.
  QCoreApplication::processEvents();
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Caret)->text(), QString("  0: 0"));
}

QTEST_MAIN(StatusBarTest)
#include "status_bar_test.moc"
