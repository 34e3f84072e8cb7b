// Where the find dialog opens and stays: over the viewer, on the screen and within the main
// window, clear of the viewer's buttons and of the current hit, at the design size.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <string>

#include "dialogs/find_dialog.h"
#include "form_test_support.h"
#include "offscreen_screen.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// Maps only the corner, as the size is the same in both systems. The result can be compared with
// the dialog's frameGeometry, which is in screen coordinates for a top-level window.
QRect OnScreen(const QWidget* widget, const QRect& rect) {
  return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
}

}  // namespace

// Each row loads a file whose first hit is selected, opens the dialog with Ctrl+F and checks its
// place. It then steps to the further hits and checks again after each step, because a new hit may
// lie where the dialog stands.
class FindDialogPlaceTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void dialogLeavesButtonsAndHitInView_data();
  void dialogLeavesButtonsAndHitInView();

 private:
  // What the dialog must not cover; the hit is the viewer's selection.
  void CheckPlace(const QString& step);

  // Held by pointer so that each row gets a new directory; cleanup removes it only after the
  // window is closed.
  std::unique_ptr<QTemporaryDir> dir_;
};

void FindDialogPlaceTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // Questions are answered Yes by this function, so none of them waits for a user.
  QVERIFY(OpenWindow([](TFormMain& form) {
    form.SetUserAnswers([](QMessageBox::Icon, const QString&, const QString&,
                           QMessageBox::StandardButtons) { return QMessageBox::Yes; });
  }));
  form_->move(60, 40);
  // A window system may carry out a move later, so the test goes on only when the frame has
  // arrived.
  QTRY_COMPARE(form_->frameGeometry().topLeft(), QPoint(60, 40));
}

void FindDialogPlaceTest::cleanup() {
  CloseWindow();
  dir_.reset();
}

// A failed check records the failure and leaves this function only; the calling test runs on.
void FindDialogPlaceTest::CheckPlace(const QString& step) {
  // The frame, not just the contents, so that the title bar may not cover anything either.
  const QRect dialog = form_->FindDialog()->frameGeometry();
  const QString where = step + ": " + QString::number(dialog.x()) + "," +
                        QString::number(dialog.y()) + " " + QString::number(dialog.width()) + "x" +
                        QString::number(dialog.height());
  QVERIFY2(form_->screen()->availableGeometry().contains(dialog), qPrintable(where));
  QVERIFY2(form_->frameGeometry().contains(dialog), qPrintable(where));
  for (const QToolButton* button :
       {form_->SpeedButtonBig, form_->SpeedButtonSml, form_->SpeedButtonFind,
        form_->SpeedButtonDown, form_->SpeedButtonUp}) {
    QVERIFY2(!dialog.intersects(OnScreen(button, button->rect())),
             qPrintable(where + " covers " + button->toolTip()));
  }
  TextPane* viewer = form_->RichEdit3;
  const std::int64_t start = viewer->SelStart();
  // The caret's rectangles at both ends of the selection, joined: for a hit within one line this
  // spans its text.
  const QRect hit =
      viewer->cursorRect(start).united(viewer->cursorRect(start + viewer->SelLength()));
  // The hit has to be scrolled into view; outside the viewport, not being covered would mean
  // nothing.
  QVERIFY2(viewer->viewport()->rect().contains(hit), qPrintable(where));
  QVERIFY2(!dialog.intersects(OnScreen(viewer->viewport(), hit)),
           qPrintable(where + " covers the hit"));
}

void FindDialogPlaceTest::dialogLeavesButtonsAndHitInView_data() {
  QTest::addColumn<QByteArray>("content");
  // Where the find steps go; the viewer counts a line break as two characters.
  QTest::addColumn<QList<int>>("hits");
  // 100 letters and a blank put "cd" at 101, far to the right in its line.
  const QByteArray right = QByteArray(100, 'x') + " cd\n";
  // 25 empty lines push the second hit down.
  QByteArray lower = QByteArray("\n").repeated(25);
  lower.append(QByteArray(100, 'x') + " cd\n");
  QTest::newRow("hit at the top left") << QByteArray("cd ab cd\n") << QList<int>{0, 6};
  QTest::newRow("hit at the top right") << right << QList<int>{101};
  QTest::newRow("hits at the top right and lower down")
      << QByteArray(right + lower) << QList<int>{101, 105 + 25 * 2 + 101};
}

void FindDialogPlaceTest::dialogLeavesButtonsAndHitInView() {
  QFETCH(QByteArray, content);
  QFETCH(QList<int>, hits);
  QVERIFY(WriteFile(dir_->filePath("a.txt"), content));
  form_->ComboBox1->setEditText("cd");
  form_->ChooseViewerFile(dir_->filePath("a.txt").toStdString());
  form_->BitBtn3Click();
  // Finding the search text has selected the first hit, which is where the dialog's own steps
  // start.
  QCOMPARE(form_->RichEdit3->SelStart(), hits.first());
  form_->RichEdit3->setFocus();

  QTest::keyClick(form_, Qt::Key_F, Qt::ControlModifier);
  TFindDialog* dialog = form_->FindDialog();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  CheckPlace("opened");
  dialog->Edit->setText("cd");
  // Starts at 1, as the first hit was already selected when the dialog opened. Rows with a single
  // hit check only the opening.
  for (qsizetype step = 1; step < hits.size(); ++step) {
    dialog->FindNextButton->click();
    QCOMPARE(form_->RichEdit3->SelStart(), hits[step]);
    CheckPlace("step " + QString::number(step));
  }
}

GLIMMERDEX_TEST_MAIN_ON_SCREEN(FindDialogPlaceTest, 1600, 900)
#include "find_dialog_place_test.moc"
