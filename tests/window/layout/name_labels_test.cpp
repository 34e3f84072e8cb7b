// A name with a line break in the labels and panels that show one name or path on one line: each
// marks the break as the result lines do, after a search, after a resize and for a large file.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "form_test_support.h"
#include "window/form_main.h"
#include "window/search_run/window_search_host.h"
#include "window/status/status_panels.h"
#include "window_test.h"

class NameLabelsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void lineBreaksAreMarkedInEveryLabel_data();
  void lineBreaksAreMarkedInEveryLabel();
  void largeFilePanelMarksLineBreaks();

 private:
  std::unique_ptr<QTemporaryDir> tree_;
};

void NameLabelsTest::init() {
  tree_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tree_->isValid());
  QVERIFY(OpenWindow());
}

void NameLabelsTest::cleanup() {
  CloseWindow();
  tree_.reset();
}

void NameLabelsTest::lineBreaksAreMarkedInEveryLabel_data() {
  QTest::addColumn<QString>("directory");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("shownDirectory");
  QTest::addColumn<QString>("shownFile");
  QTest::newRow("LF in the file name") << "d"
                                       << "line\nbreak.txt"
                                       << "d"
                                       << "line↵break.txt";
  QTest::newRow("CR LF in the directory name") << "a\r\nb"
                                               << "plain.txt"
                                               << "a↵↵b"
                                               << "plain.txt";
}

void NameLabelsTest::lineBreaksAreMarkedInEveryLabel() {
  QFETCH(QString, directory);
  QFETCH(QString, file);
  QFETCH(QString, shownDirectory);
  QFETCH(QString, shownFile);
  const QDir tree(tree_->path());
  QVERIFY(MakeDirectory(tree.filePath(directory)));
  QVERIFY(WriteFile(tree.filePath(directory + "/" + file), "needle"));
  form_->ComboBox1->setEditText("needle");
  form_->ComboBox3->setEditText(tree.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QCOMPARE(form_->RichEdit3->Text(), std::string("needle"));

  const auto check = [&] {
    QCOMPARE(form_->Label10->text(), shownFile);
    QCOMPARE(form_->Label12->text(), shownFile);
    QVERIFY2(form_->Label9->text().endsWith(shownDirectory), qPrintable(form_->Label9->text()));
  };
  check();
  // The re-layout shows the directory and the current file again.
  form_->resize(form_->width() - 20, form_->height());
  QTRY_VERIFY(!form_->TimerResize->isActive());
  check();
}

void NameLabelsTest::largeFilePanelMarksLineBreaks() {
  WindowSearchHost host(*form_);
  host.LargeFileNamed("a\nb.log", 15728640);
  // A name short enough for the panel, so the mark shows.
  const QString shown = form_->StatusPanelLabel(StatusPanel::LargeFile)->text();
  QVERIFY2(shown.contains("a↵b.log: 15MB") && !shown.contains('\n'), qPrintable(shown));
}

QTEST_MAIN(NameLabelsTest)
#include "name_labels_test.moc"
