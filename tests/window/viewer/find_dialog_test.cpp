// The in-file find dialog and the viewer's font size in a real main window: find down and up,
// colouring of find hits against search-text hits, F3 while the dialog has the focus, closing by
// the user and by the close requests, what the dialog keeps, and the font size's limits.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "dialogs/find_dialog.h"
#include "form_test_support.h"
#include "modal_window.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"
#include "window_test.h"

namespace {

// Which hits get this colour depends on the dialog: while it steps, those of the find text, with
// the search text's in grey; after it is closed, those of the search text again.
const QColor kCurrent(96, 204, 255);
const QColor kOther(204, 204, 204);
const QColor kWhite(255, 255, 255);

// "ab" at 0 and 6, "cd" at 3 and 9.
constexpr char kContent[] = "ab cd ab cd";

}  // namespace

// Each row starts with "ab" as the search text, its first hit selected in the viewer and the focus
// there. OpenFind then brings up the dialog for a second text, mostly "cd", and the tests follow
// how selection, counter and colours move between the two texts. Closing by request is posted, so
// those tests let events run before they look at the dialog.
class FindDialogTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void findStepsThroughTheFindText_data();
  void findStepsThroughTheFindText();
  void closingReturnsToTheSearchText();
  void f3StepsWhileTheDialogHasTheFocus();
  void openingKeysReleasedElsewhereKeepTheDialog_data();
  void openingKeysReleasedElsewhereKeepTheDialog();
  void answeredQuestionGivesTheDialogItsFocusBack_data();
  void answeredQuestionGivesTheDialogItsFocusBack();
  void closeRequests_data();
  void closeRequests();
  void dialogKeepsTextAndDirectionAndShowsGreyedOptions();
  void fontSize_data();
  void fontSize();

 private:
  void Load();
  // Ctrl+F, the text typed into the dialog and the direction chosen.
  void OpenFind(const QString& text, bool down);

  std::unique_ptr<QTemporaryDir> dir_;
  // The questions that RecordAndAnswerYes answered, in order; cleanup empties it so that rows
  // don't see each other's.
  QStringList asked_;
};

void FindDialogTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // The answers are set while the window is being opened, before Load makes it search.
  QVERIFY(OpenWindow([this](TFormMain& form) { form.SetUserAnswers(RecordAndAnswerYes(asked_)); }));
  Load();
}

void FindDialogTest::cleanup() {
  // The window goes first, since its answers write to asked_ and its file lies in the directory.
  CloseWindow();
  asked_.clear();
  dir_.reset();
}

// Leaves the selection on the "ab" at 0. From there the next "cd" downwards is at 3, and upwards
// there is none, which the rows of the find tests build on.
void FindDialogTest::Load() {
  QVERIFY(WriteFile(dir_->filePath("a.txt"), kContent));
  form_->ComboBox1->setEditText("ab");
  form_->ChooseViewerFile(dir_->filePath("a.txt").toStdString());
  form_->BitBtn3Click();
  QCOMPARE(form_->RichEdit3->SelStart(), 0);
  form_->RichEdit3->setFocus();
}

void FindDialogTest::OpenFind(const QString& text, bool down) {
  QTest::keyClick(form_, Qt::Key_F, Qt::ControlModifier);
  TFindDialog* dialog = form_->FindDialog();
  QVERIFY(dialog->isVisible());
  // Typing starts only when the dialog is the active window.
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  // The dialog keeps its text from one opening to the next, so what was there has to go before the
  // new text is typed.
  dialog->Edit->clear();
  QTest::keyClicks(dialog->Edit, text);
  (down ? dialog->DownButton : dialog->UpButton)->setChecked(true);
}

void FindDialogTest::findStepsThroughTheFindText_data() {
  QTest::addColumn<bool>("down");
  QTest::addColumn<int>("finds");
  QTest::addColumn<int>("selStart");
  QTest::addColumn<QString>("counter");
  QTest::addColumn<QStringList>("asked");
  // From the caret at 0 the first "cd" is at 3, the first of two.
  QTest::newRow("down: the first after the caret") << true << 1 << 3 << "(1/2)" << QStringList{};
  QTest::newRow("down again: no recount, on from there")
      << true << 2 << 9 << "(2/2)" << QStringList{};
  // Nothing lies before position 0, so the question is asked; Yes goes on from the end and takes
  // the "cd" at 9.
  QTest::newRow("up at the start: the question, Yes takes the last")
      << false << 1 << 9 << "(2/2)"
      << QStringList{
             "Bestätigung: Dateianfang erreicht, soll die Suche vom Ende der Datei fortgesetzt "
             "werden?"};
  // The second step goes from 9 to 3 without passing the start again, so the list still holds just
  // one question.
  QTest::newRow("up again") << false << 2 << 3 << "(1/2)"
                            << QStringList{
                                   "Bestätigung: "
                                   "Dateianfang erreicht, "
                                   "soll die Suche vom Ende "
                                   "der Datei fortgesetzt "
                                   "werden?"};
}

void FindDialogTest::findStepsThroughTheFindText() {
  QFETCH(bool, down);
  QFETCH(int, finds);
  QFETCH(int, selStart);
  QFETCH(QString, counter);
  QFETCH(QStringList, asked);

  OpenFind("cd", down);
  for (int i = 0; i < finds; ++i) form_->FindDialog()->FindNextButton->click();
  QCOMPARE(form_->RichEdit3->SelStart(), selStart);
  QCOMPARE(form_->RichEdit3->SelLength(), 2);
  QCOMPARE(form_->Label13->text(), counter);
  QCOMPARE(asked_, asked);
  // The colours are the same in every row: both hits of "cd" are current wherever the selection
  // is, and "ab" is grey.
  QCOMPARE(form_->RichEdit3->Background(0), kOther);
  QCOMPARE(form_->RichEdit3->Background(3), kCurrent);
  QCOMPARE(form_->RichEdit3->Background(9), kCurrent);
}

// After closing, F3 looks for the search text again but goes on from where the find text left the
// selection: from the "cd" at 3 to the "ab" at 6, its second of two.
void FindDialogTest::closingReturnsToTheSearchText() {
  OpenFind("cd", true);
  form_->FindDialog()->FindNextButton->click();
  form_->FindDialog()->CancelButton->click();
  QVERIFY(!form_->FindDialog()->isVisible());
  QVERIFY(!form_->ViewerState().FindDialogShown);
  // The dialog was the active window, so the main window has to be made active before it gets
  // keys.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));
  QTest::keyClick(form_->RichEdit3, Qt::Key_F3);
  QCOMPARE(form_->RichEdit3->SelStart(), 6);
  QCOMPARE(form_->Label13->text(), QString("(2/2)"));
  QCOMPARE(form_->RichEdit3->Background(0), kCurrent);
  QCOMPARE(form_->RichEdit3->Background(3), kWhite);
  // The find text is kept after closing, though stepping no longer uses it.
  QCOMPARE(form_->ViewerState().FindText, std::string("cd"));
}

void FindDialogTest::f3StepsWhileTheDialogHasTheFocus() {
  OpenFind("cd", true);
  form_->FindDialog()->FindNextButton->click();
  QCOMPARE(form_->RichEdit3->SelStart(), 3);
  // The key goes to the dialog's edit field, yet it moves the selection in the viewer: 3 to 9, and
  // back to 3 with Shift.
  QTest::keyClick(form_->FindDialog()->Edit, Qt::Key_F3);
  QCOMPARE(form_->RichEdit3->SelStart(), 9);
  QTest::keyClick(form_->FindDialog()->Edit, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(form_->RichEdit3->SelStart(), 3);
  // Stepping neither changes the text in the field nor takes the activation away from the dialog.
  QCOMPARE(form_->FindDialog()->Edit->text(), QString("cd"));
  QVERIFY(form_->FindDialog()->isActiveWindow());
}

void FindDialogTest::openingKeysReleasedElsewhereKeepTheDialog_data() {
  QTest::addColumn<bool>("letterFirst");
  QTest::newRow("F let go first") << true;
  QTest::newRow("Ctrl let go first") << false;
}

// Pressed and let go in one instant, Ctrl+F is let go before the new dialog has the focus: the
// releases reach the contents pane, whose key-up asks the dialog to close.
void FindDialogTest::openingKeysReleasedElsewhereKeepTheDialog() {
  QFETCH(bool, letterFirst);
  TextPane* contents = form_->RichEdit2;
  contents->setFocus();
  // Sent to the pane itself, wherever the focus goes when the dialog opens.
  QTest::keyPress(contents, Qt::Key_Control);
  QTest::keyPress(contents, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(form_->FindDialog()->isVisible());
  if (letterFirst) {
    // The modifiers passed are those held at that moment: Ctrl is still down when F is let go
    // first, and no longer in the other order.
    QTest::keyRelease(contents, Qt::Key_F, Qt::ControlModifier);
    QTest::keyRelease(contents, Qt::Key_Control);
  } else {
    QTest::keyRelease(contents, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(contents, Qt::Key_F);
  }
  // A wrongly posted close would arrive here. Without this the checks below would pass before it
  // had its chance.
  QCoreApplication::processEvents();
  QVERIFY(form_->ViewerState().FindDialogShown);
  QVERIFY(form_->FindDialog()->isVisible());

  // A key of the contents pane's own still closes it.
  contents->setFocus();
  // Press and release both reach the pane this time. The flag falls at once, while the dialog
  // disappears only when the posted close arrives.
  QTest::keyClick(contents, Qt::Key_Down);
  QVERIFY(!form_->ViewerState().FindDialogShown);
  QTRY_VERIFY(!form_->FindDialog()->isVisible());
}

void FindDialogTest::answeredQuestionGivesTheDialogItsFocusBack_data() {
  QTest::addColumn<bool>("byEnter");
  QTest::newRow("Enter") << true;
  QTest::newRow("a click on Ja") << false;
}

// The end-of-file question, answered Ja: the first hit is selected, the find dialog has the
// focus again, and Enter and F3 there go on stepping through the find text.
void FindDialogTest::answeredQuestionGivesTheDialogItsFocusBack() {
  QFETCH(bool, byEnter);
  // Takes away the automatic Yes from init, so that a real message box appears and the focus
  // really leaves the dialog.
  form_->SetUserAnswers(nullptr);
  OpenFind("cd", true);
  TFindDialog* dialog = form_->FindDialog();
  // Two steps, to 3 and then to 9, the last hit; the next one has to ask.
  QTest::keyClick(dialog->Edit, Qt::Key_Return);
  QTest::keyClick(dialog->Edit, Qt::Key_Return);
  QCOMPARE(form_->RichEdit3->SelStart(), 9);

  QString asked;
  // Must be prepared before the key press below, which returns only after the box has been
  // answered. That also keeps the reference to the local text valid.
  WhenModal<QMessageBox>([&asked, byEnter](QMessageBox* box) {
    asked = box->text();
    if (byEnter) {
      // Only the press: it already answers the box, and the release is sent further down to
      // whatever has the focus by then.
      QTest::keyPress(box, Qt::Key_Return);
    } else {
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    }
  });
  QTest::keyPress(dialog->Edit, Qt::Key_Return);
  QCOMPARE(asked, QString("Dateiende erreicht, soll die Suche vom Beginn der Datei fortgesetzt "
                          "werden?"));
  // The search went on from the beginning and took the first "cd".
  QCOMPARE(form_->RichEdit3->SelStart(), 3);
  // The activation may come back only after some events, so it is waited for; the focus widget is
  // meaningful only then.
  QTRY_VERIFY(dialog->isActiveWindow());
  QCOMPARE(QApplication::focusWidget(), dialog->Edit);
  // The Enter that answered is let go where the focus now is; were that the contents pane, it
  // would close the dialog.
  if (byEnter) QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
  // In both rows the contents pane also gets a release of Enter, without a press of its own, and
  // the dialog has to stay open.
  QTest::keyRelease(form_->RichEdit2, Qt::Key_Return);
  QCoreApplication::processEvents();
  QVERIFY(dialog->isVisible());

  // Sent to the focus widget rather than to the edit field by name, as a user's key would go.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(form_->RichEdit3->SelStart(), 9);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(form_->RichEdit3->SelStart(), 3);
  QCOMPARE(form_->Label13->text(), QString("(1/2)"));
  QCOMPARE(form_->RichEdit3->Background(3), kCurrent);
  QCoreApplication::processEvents();
  QVERIFY(dialog->isVisible());
  QVERIFY(form_->ViewerState().FindDialogShown);
}

void FindDialogTest::closeRequests_data() {
  QTest::addColumn<bool>("search");
  QTest::newRow("contents pane key-up") << false;
  QTest::newRow("search start") << true;
}

// The close is posted: it arrives after the request's own handling.
void FindDialogTest::closeRequests() {
  QFETCH(bool, search);
  OpenFind("cd", true);
  // The request comes from the main window, so that one is made active first.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));
  if (search) {
    form_->ComboBox3->setEditText(dir_->path());
    form_->Button1->click();
  } else {
    // The handler is called directly. It clears the flag before it returns, ahead of the dialog's
    // disappearing.
    form_->RichEdit2KeyUp(0, Qt::NoModifier);
    QVERIFY(!form_->ViewerState().FindDialogShown);
  }
  QTRY_VERIFY(!form_->FindDialog()->isVisible());
  QVERIFY(!form_->ViewerState().FindDialogShown);
  // Shows that the posted close was handled, not just requested.
  QVERIFY(form_->ViewerState().FindDialogClosed);
}

void FindDialogTest::dialogKeepsTextAndDirectionAndShowsGreyedOptions() {
  // The direction is set to up, so that it can be recognized after the dialog is opened again.
  OpenFind("cd", false);
  TFindDialog* dialog = form_->FindDialog();
  const QRect screen = dialog->screen()->availableGeometry();
  QVERIFY(screen.contains(dialog->frameGeometry()));
  QVERIFY(!dialog->MatchCaseBox->isEnabled());
  QVERIFY(!dialog->WholeWordBox->isEnabled());
  QCOMPARE(dialog->findChild<QLabel*>()->text(), QString("Suchen nach:"));
  QCOMPARE(dialog->findChild<QGroupBox*>()->title(), QString("Richtung"));
  QCOMPARE(dialog->UpButton->text(), QString("Nach oben"));
  QCOMPARE(dialog->DownButton->text(), QString("Nach unten"));
  QCOMPARE(dialog->FindNextButton->text(), QString("Weitersuchen"));
  QCOMPARE(dialog->CancelButton->text(), QString("Abbrechen"));

  // Escape hides the dialog without destroying it; the same pointer is used after the next
  // opening.
  QTest::keyClick(dialog->Edit, Qt::Key_Escape);
  QVERIFY(!dialog->isVisible());
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));
  form_->SpeedButtonFind->click();
  QVERIFY(dialog->isVisible());
  QCOMPARE(dialog->Edit->text(), QString("cd"));
  QVERIFY(!dialog->Down());
  QVERIFY(form_->ViewerState().FindDialogShown);
  // Opening again marks the find text as changed, although the field still holds the same "cd".
  QVERIFY(form_->ViewerState().FindTextChanged);
}

// The size moves by 1 for each key and stays within 1 and 30. The rows take a step in the middle,
// one onto each limit and one against it.
void FindDialogTest::fontSize_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("size");
  QTest::newRow("larger") << 13 << int(Qt::Key_G) << 14;
  QTest::newRow("larger up to 30") << 29 << int(Qt::Key_G) << 30;
  QTest::newRow("not beyond 30") << 30 << int(Qt::Key_G) << 30;
  QTest::newRow("smaller") << 13 << int(Qt::Key_K) << 12;
  QTest::newRow("smaller down to 1") << 2 << int(Qt::Key_K) << 1;
  QTest::newRow("not below 1") << 1 << int(Qt::Key_K) << 1;
}

void FindDialogTest::fontSize() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, size);
  form_->RichEdit3->SetFontSize(start);
  QTest::keyClick(form_, Qt::Key(key), Qt::AltModifier);
  QCOMPARE(form_->RichEdit3->FontSize(), size);
  // At a limit the size doesn't change, so there the panel's text is left out of the test.
  if (size != start)
    QCOMPARE(form_->StatusPanelLabel(StatusPanel::FontSize)->text(), QString::number(size) + "px");
  // The size is read from the settings only after closing, which is when the test expects it to
  // have been stored.
  QVERIFY(form_->close());
  QCOMPARE(settings_->Read().value("FontSize").toInt(), size);
}

QTEST_MAIN(FindDialogTest)
#include "find_dialog_test.moc"
