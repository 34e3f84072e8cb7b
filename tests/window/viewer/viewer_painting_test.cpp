// The viewer paints again after every load, whatever the steps before it found: a load whose
// step finds no hit leaves the viewer's update bracket open, and the next load must not stack a
// second suspension on it that no step ever ends.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "form_test_support.h"
#include "paint_counter.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

class ViewerPaintingTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void viewerPaintsAfterALoadThatFoundNothing_data();
  void viewerPaintsAfterALoadThatFoundNothing();

 private:
  std::unique_ptr<QTemporaryDir> treeDir_;
  QStringList asked_;
};

void ViewerPaintingTest::init() {
  treeDir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(treeDir_->isValid());
  QVERIFY(OpenWindow([this](TFormMain& form) {
    form.SetUserAnswers([this](QMessageBox::Icon, const QString&, const QString& text,
                               QMessageBox::StandardButtons) {
      asked_.append(text);
      return QMessageBox::Ok;
    });
  }));
}

void ViewerPaintingTest::cleanup() {
  CloseWindow();
  asked_.clear();
  treeDir_.reset();
}

void ViewerPaintingTest::viewerPaintsAfterALoadThatFoundNothing_data() {
  QTest::addColumn<QByteArray>("second");  // b.txt, a content hit of "needle"
  QTest::addColumn<QString>("textAfter");  // the search text when b.txt is clicked
  // The search text changed after the search, and b.txt lacks the new one.
  QTest::newRow("search text changed") << QByteArray("needle") << "thread";
  // The viewer cuts b.txt's single line inside its only hit.
  QTest::newRow("hit cut by the line length") << QByteArray(998, 'x') + "needle"
                                              << "needle";
}

void ViewerPaintingTest::viewerPaintsAfterALoadThatFoundNothing() {
  QFETCH(QByteArray, second);
  QFETCH(QString, textAfter);
  const QDir tree(treeDir_->path());
  QVERIFY(WriteFile(tree.filePath("a.txt"), "needle and thread\n"));
  QVERIFY(WriteFile(tree.filePath("b.txt"), second));
  form_->ComboBox1->setEditText("needle");
  form_->ComboBox3->setEditText(tree.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QCOMPARE(form_->Label12->text(), QString("a.txt"));
  form_->ComboBox1->setEditText(textAfter);

  ClickLine(form_->RichEdit2, 2);
  QCOMPARE(form_->Label12->text(), QString("b.txt"));
  QCOMPARE(asked_, QStringList{"Der Suchtext wurde nicht gefunden"});
  ClickLine(form_->RichEdit2, 1);
  QCOMPARE(form_->Label12->text(), QString("a.txt"));
  QCOMPARE(form_->Label13->text(), QString("(1/1)"));

  // The new text reaches the screen.
  QVERIFY(form_->RichEdit3->updatesEnabled());
  const PaintCounter paints(form_->RichEdit3->viewport());
  form_->RichEdit3->viewport()->update();
  QTRY_VERIFY(paints.Count > 0);
}

QTEST_MAIN(ViewerPaintingTest)
#include "viewer_painting_test.moc"
