// Moving through the result panes as a user does: keys and clicks select a result, the header
// shows its directory and file, the contents pane loads the file into the viewer, and the view
// history goes back and forth through the files shown.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"
#include "window_test.h"

class ResultPanesTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void namesPaneLinesSelectTheirResult_data();
  void namesPaneLinesSelectTheirResult();
  void firstContentHitIsLoadedWithItsCount();
  void arrowKeysLoadTheNextFileOnRelease();
  void separatorLineEmptiesTheViewer();
  void escForgetsTheFileSoTheLineLoadsAgain();
  void reloadAfterEscHasNothingToOpen();
  void reloadAfterANewSearchHasNothingToOpen();
  void fileThatCannotBeOpenedGivesTheFailureLine();
  void encodingIsNamedInPanelTwo_data();
  void encodingIsNamedInPanelTwo();
  void previousAndNextResultGoThroughTheFilesShown();
  void heldArrowKeyLoadsOnlyOnRelease();
  void previousResultAfterAResetLoadsTheEntry();
  void lineBreakInANameKeepsTheHitOnOneLine_data();
  void lineBreakInANameKeepsTheHitOnOneLine();
  void namesPaneLinesWithLineBreaksSelectTheirDirectory();
  void textFileNamedLikeABinaryHitLoadsAsItself();
  void lineOfTheShownFileIsMarked();

 private:
  // Searches the tree, or the directory start below it.
  void Search(const QString& primary, const QString& start = {});
  QString Path(const QString& relative) const { return tree_.filePath(relative); }

  std::unique_ptr<QTemporaryDir> treeDir_;
  QDir tree_;
};

void ResultPanesTest::init() {
  treeDir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(treeDir_->isValid());
  tree_ = QDir(treeDir_->path());
  QVERIFY(OpenWindow());
}

void ResultPanesTest::cleanup() {
  CloseWindow();
  treeDir_.reset();
}

void ResultPanesTest::Search(const QString& primary, const QString& start) {
  form_->ComboBox1->setEditText(primary);
  form_->ComboBox3->setEditText(start.isEmpty() ? tree_.path() : Path(start));
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
}

void ResultPanesTest::namesPaneLinesSelectTheirResult_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("directory");  // relative to the tree; "/" for the tree itself
  QTest::addColumn<QString>("file");
  // Names pane: separator, "Verzeichnis: ~/subfoo", blank, separator,
  // "Dateiname: ~/subfoo/foo.txt", blank, separator, "Dateiname: ~/foo-top.txt".
  QTest::newRow("directory hit") << 1 << "subfoo"
                                 << "-";
  QTest::newRow("blank line takes the one above") << 2 << "subfoo"
                                                  << "-";
  QTest::newRow("separator resets") << 3 << ""
                                    << "-";
  QTest::newRow("file below the start") << 4 << "subfoo"
                                        << "foo.txt";
  QTest::newRow("file in the start directory") << 7 << "/"
                                               << "foo-top.txt";
}

void ResultPanesTest::namesPaneLinesSelectTheirResult() {
  QFETCH(int, line);
  QFETCH(QString, directory);
  QFETCH(QString, file);
  QVERIFY(MakeDirectory(Path("subfoo")));
  QVERIFY(WriteFile(Path("subfoo/foo.txt"), "x"));
  QVERIFY(WriteFile(Path("foo-top.txt"), "x"));
  Search("foo");
  QCOMPARE(form_->RichEdit1->LineCount(), 8);
  ClickLine(form_->RichEdit1, line);
  const QString expected = directory.isEmpty() ? "-"
                           : directory == "/"  ? tree_.path() + "/"
                                               : Path(directory);
  QCOMPARE(form_->Label9->toolTip(), expected);
  QCOMPARE(form_->Label10->text(), file);
  QCOMPARE(form_->ActionDirExp->isEnabled(), !directory.isEmpty());
}

void ResultPanesTest::firstContentHitIsLoadedWithItsCount() {
  QVERIFY(WriteFile(Path("a.txt"), "one needle\nand a needle\rand more\r\n"));
  QVERIFY(WriteFile(Path("b.txt"), "needle"));
  Search("needle");
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("a.txt"));
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()),
           QString("one needle\r\nand a needle\r\nand more\r\n"));
  QCOMPARE(form_->Label12->text(), QString("a.txt"));
  QCOMPARE(form_->Label13->text(), QString("(1/2)"));
  QCOMPARE(form_->Label10->text(), QString("a.txt"));
  QVERIFY(form_->ActionOpen->isEnabled());
  QVERIFY(form_->ActionFindNext->isEnabled());
}

void ResultPanesTest::arrowKeysLoadTheNextFileOnRelease() {
  QVERIFY(WriteFile(Path("a.txt"), "needle a"));
  QVERIFY(WriteFile(Path("b.txt"), "needle b"));
  Search("needle");
  form_->RichEdit2->setFocus();
  QTest::keyClick(form_->RichEdit2, Qt::Key_Down);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("b.txt"));
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle b"));
  QCOMPARE(form_->Label12->text(), QString("b.txt"));
}

void ResultPanesTest::separatorLineEmptiesTheViewer() {
  QVERIFY(WriteFile(Path("a.txt"), "needle"));
  Search("needle");
  QCOMPARE(form_->RichEdit3->LineCount(), 1);
  ClickLine(form_->RichEdit2, 0);
  QCOMPARE(form_->RichEdit3->LineCount(), 0);
  QCOMPARE(form_->Label12->text(), QString("-"));
  QCOMPARE(form_->Label13->text(), QString("(0)"));
  QVERIFY(form_->CurrentFile().empty());
  QVERIFY(!form_->ActionOpen->isEnabled());
  QVERIFY(!form_->ActionFindNext->isEnabled());
  // Selecting the hit again loads it again.
  ClickLine(form_->RichEdit2, 1);
  QCOMPARE(form_->RichEdit3->LineCount(), 1);
}

void ResultPanesTest::escForgetsTheFileSoTheLineLoadsAgain() {
  QVERIFY(WriteFile(Path("a.txt"), "needle"));
  Search("needle");
  form_->RichEdit2->setFocus();
  QTest::keyClick(form_->RichEdit2, Qt::Key_Escape);
  QVERIFY(form_->CurrentFile().empty());
  QVERIFY(!form_->RunState().CancelRequested);
  QVERIFY(WriteFile(Path("a.txt"), "needle changed"));
  QTest::keyClick(form_->RichEdit2, Qt::Key_Right);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle changed"));
}

// Reload and Esc in turns: no file, so no failure line for an empty name; the line chosen again
// loads and can be reloaded.
void ResultPanesTest::reloadAfterEscHasNothingToOpen() {
  QVERIFY(WriteFile(Path("a.txt"), "needle"));
  Search("needle");
  const auto namesLines = form_->RichEdit1->LineCount();
  form_->RichEdit2->setFocus();
  QList<bool> reloadOffAfterEsc;
  for (int round = 0; round < 2; ++round) {
    QTest::keyClick(form_->RichEdit2, Qt::Key_Escape);
    reloadOffAfterEsc << (!form_->ActionOpen->isEnabled() && !form_->BitBtn3->isEnabled());
    // Its release is a key-up of the pane: the forgotten line loads again.
    QTest::keyClick(form_->RichEdit2, Qt::Key_O, Qt::AltModifier);
  }
  QCOMPARE(form_->RichEdit1->LineCount(), namesLines);
  QCOMPARE(reloadOffAfterEsc, QList<bool>({true, true}));
  QCOMPARE(form_->Label12->text(), QString("a.txt"));

  QVERIFY(form_->ActionOpen->isEnabled());
  QVERIFY(WriteFile(Path("a.txt"), "needle changed"));
  QTest::keyClick(form_->RichEdit2, Qt::Key_O, Qt::AltModifier);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle changed"));
  QCOMPARE(form_->RichEdit1->LineCount(), namesLines);
}

// A new search forgets the file shown and leaves reload as it was; with no file in the new
// results, reload opens nothing.
void ResultPanesTest::reloadAfterANewSearchHasNothingToOpen() {
  QVERIFY(WriteFile(Path("a.txt"), "needle"));
  QVERIFY(WriteFile(Path("haystack.txt"), "nothing"));
  Search("needle");
  QVERIFY(form_->ActionOpen->isEnabled());
  Search("haystack");
  QVERIFY(form_->CurrentFile().empty());
  const auto namesLines = form_->RichEdit1->LineCount();

  QTest::keyClick(form_->RichEdit1, Qt::Key_O, Qt::AltModifier);

  QCOMPARE(form_->RichEdit1->LineCount(), namesLines);
  QCOMPARE(form_->RichEdit2->LineCount(), 0);
}

void ResultPanesTest::fileThatCannotBeOpenedGivesTheFailureLine() {
  QVERIFY(WriteFile(Path("a.txt"), "needle"));
  QVERIFY(WriteFile(Path("b.txt"), "needle b"));
  Search("needle");
  QVERIFY(QFile::remove(Path("a.txt")));
  QVERIFY(MakeDirectory(Path("a.txt")));  // a directory in the file's place
  ClickLine(form_->RichEdit2, 0);
  ClickLine(form_->RichEdit2, 1);
  QCOMPARE(QString::fromStdString(form_->RichEdit1->Line(form_->RichEdit1->LineCount() - 1)),
           QString(">>> kann ~/a.txt nicht öffnen <<<"));
  QVERIFY(!form_->ViewerIsLoading());
  ClickLine(form_->RichEdit2, 2);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle b"));
}

void ResultPanesTest::encodingIsNamedInPanelTwo_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QByteArray>("shown");
  QTest::newRow("UTF-8 with mark")
      << QByteArray("\xEF\xBB\xBFneedle") << "UTF-8 wBOM" << QByteArray("needle");
  QTest::newRow("UTF-8 without mark")
      << QByteArray("needle \xC3\xA4") << "UTF w/o BOM" << QByteArray("needle \xC3\xA4");
  QTest::newRow("Windows-1252") << QByteArray("needle \xE4") << "Windows-1252"
                                << QByteArray("needle \xC3\xA4");
  QTest::newRow("UTF-16 without mark") << QByteArray("n\0e\0e\0d\0l\0e\0 \0\xE4\0", 16)
                                       << "UTF-16 LE" << QByteArray("needle \xC3\xA4");
}

void ResultPanesTest::encodingIsNamedInPanelTwo() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, label);
  QFETCH(QByteArray, shown);
  QVERIFY(WriteFile(Path("a.txt"), bytes));
  Search("needle");
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Encoding)->text(), label);
  QCOMPARE(QByteArray::fromStdString(form_->RichEdit3->Text()), shown);
}

void ResultPanesTest::previousAndNextResultGoThroughTheFilesShown() {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    QVERIFY(WriteFile(Path(name), QByteArray("needle in ") + name));
  }
  Search("needle");
  QVERIFY(!form_->ActionPrevRes->isEnabled());
  ClickLine(form_->RichEdit2, 2);
  ClickLine(form_->RichEdit2, 3);
  QVERIFY(form_->ActionPrevRes->isEnabled());
  QVERIFY(!form_->ActionNextRes->isEnabled());

  QTest::keyClick(form_, Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("b.txt"));
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle in b.txt"));
  QCOMPARE(form_->RichEdit2->CaretLine(), 2);
  QVERIFY(form_->ActionNextRes->isEnabled());
  form_->BitBtn4->click();
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("a.txt"));
  QVERIFY(!form_->ActionPrevRes->isEnabled());
  form_->BitBtn5->click();
  form_->BitBtn5->click();
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("c.txt"));
  QVERIFY(!form_->ActionNextRes->isEnabled());
}

// A held key repeats as pairs of press and release marked as repeats; only the last release,
// the real one, selects and loads.
void ResultPanesTest::heldArrowKeyLoadsOnlyOnRelease() {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    QVERIFY(WriteFile(Path(name), QByteArray("needle in ") + name));
  }
  Search("needle");
  TextPane* pane = form_->RichEdit2;
  pane->setFocus();
  QSignalSpy keyUps(pane, &TextPane::KeyUp);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QKeyEvent repeatedPress(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(pane, &press);
  QApplication::sendEvent(pane, &repeatedRelease);
  QApplication::sendEvent(pane, &repeatedPress);
  QCOMPARE(keyUps.count(), 0);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("a.txt"));
  QApplication::sendEvent(pane, &release);
  QCOMPARE(keyUps.count(), 1);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("c.txt"));
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle in c.txt"));
}

// The separator line empties the viewer and switches its reload off; going back through the
// view history still loads the entry, and its hit comes back once.
void ResultPanesTest::previousResultAfterAResetLoadsTheEntry() {
  QVERIFY(WriteFile(Path("a.txt"), "needle 1, needle 2"));
  QVERIFY(WriteFile(Path("b.txt"), "needle 1, needle 2, needle 3, needle 4"));
  Search("needle");
  form_->SpeedButtonDownClick();
  QCOMPARE(form_->Label13->text(), QString("(2/2)"));
  ClickLine(form_->RichEdit2, 2);
  ClickLine(form_->RichEdit2, 0);
  QVERIFY(!form_->ActionOpen->isEnabled());
  QVERIFY(form_->ActionPrevRes->isEnabled());

  form_->BitBtn4->click();
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("a.txt"));
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle 1, needle 2"));
  QCOMPARE(form_->Label13->text(), QString("(2/2)"));
  QVERIFY(!form_->HistoryPlace().JumpPending);
  ClickLine(form_->RichEdit2, 2);
  QCOMPARE(form_->Label13->text(), QString("(1/4)"));
}

void ResultPanesTest::lineBreakInANameKeepsTheHitOnOneLine_data() {
  QTest::addColumn<QString>("directory");  // below the start directory; "" for the start
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("label");
  // Read back as two lines, the second would open <start>/../child: the file outside.
  QTest::newRow("LF in a directory name") << "q\nZZ.."
                                          << "child"
                                          << "~/q↵ZZ../child"
                                          << "child";
  QTest::newRow("CR in a file name") << ""
                                     << "x\rZZ"
                                     << "~/x↵ZZ"
                                     << "x↵ZZ";
  QTest::newRow("CR LF in a file name") << ""
                                        << "x\r\nZZ"
                                        << "~/x↵↵ZZ"
                                        << "x↵↵ZZ";
}

// One result, one line: the line break shows as a mark, and whichever line the caret goes to,
// only the file that made the line is opened.
void ResultPanesTest::lineBreakInANameKeepsTheHitOnOneLine() {
  QFETCH(QString, directory);
  QFETCH(QString, file);
  QFETCH(QString, line);
  QFETCH(QString, label);
  const QString start = "start";
  const QString inside = directory.isEmpty() ? start : start + "/" + directory;
  QVERIFY(MakeDirectory(Path(inside)));
  QVERIFY(WriteFile(Path(inside + "/" + file), "needle inside"));
  QVERIFY(WriteFile(Path("child"), "needle outside"));
  Search("needle", start);

  TextPane* contents = form_->RichEdit2;
  QCOMPARE(contents->LineCount(), 2);
  QCOMPARE(QString::fromStdString(contents->Line(1)), line);
  const QString path = Path(inside + "/" + file);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), path);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle inside"));
  QCOMPARE(form_->Label10->text(), label);
  QCOMPARE(QString::fromStdString(form_->ChosenDirectory()),
           directory.isEmpty() ? Path(start) + "/" : Path(inside));

  contents->setFocus();
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Down}) {
    QTest::keyClick(contents, key);
    QVERIFY(form_->CurrentFile().empty() || QString::fromStdString(form_->CurrentFile()) == path);
    QVERIFY(!QString::fromStdString(form_->RichEdit3->Text()).contains("outside"));
  }
  ClickLine(contents, 1);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), path);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle inside"));
}

// The directory hit and the file-name hit below it each hold one line and name the directory
// with its real name, which the file manager is given.
void ResultPanesTest::namesPaneLinesWithLineBreaksSelectTheirDirectory() {
  const QString directory = "start/needle\nZZ..";
  QVERIFY(MakeDirectory(Path(directory)));
  QVERIFY(WriteFile(Path(directory + "/needle.txt"), "x"));
  Search("needle", "start");

  TextPane* names = form_->RichEdit1;
  QCOMPARE(names->LineCount(), 5);
  QCOMPARE(QString::fromStdString(names->Line(1)), QString("Verzeichnis: ~/needle↵ZZ.."));
  QCOMPARE(QString::fromStdString(names->Line(4)), QString("Dateiname: ~/needle↵ZZ../needle.txt"));
  for (const int line : {1, 4}) {
    ClickLine(names, line);
    QCOMPARE(QString::fromStdString(form_->ChosenDirectory()), Path(directory));
    QCOMPARE(form_->Label9->toolTip(), Path("start/needle↵ZZ.."));
    QCOMPARE(form_->Label10->text(), line == 1 ? QString("-") : QString("needle.txt"));
    QVERIFY(form_->ActionDirExp->isEnabled());
  }
}

// "x" read as a binary file and the text file "x *" show the same line; each line opens its own
// file, also when the caret moves from one to the other and through the view history.
void ResultPanesTest::textFileNamedLikeABinaryHitLoadsAsItself() {
  QVERIFY(WriteFile(Path("x"), QByteArray("needle\0binary", 13)));
  QVERIFY(WriteFile(Path("x *"), "needle text"));
  form_->cbScanBinFile->setChecked(true);
  Search("needle");

  TextPane* contents = form_->RichEdit2;
  QCOMPARE(contents->LineCount(), 3);
  QCOMPARE(QString::fromStdString(contents->Line(1)), QString("~/x *"));
  QCOMPARE(QString::fromStdString(contents->Line(2)), QString("~/x *"));
  const auto viewer = [this] { return QString::fromStdString(form_->RichEdit3->Text()); };
  QVERIFY(viewer().contains("binary"));

  contents->setFocus();
  QTest::keyClick(contents, Qt::Key_Down);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("x *"));
  QCOMPARE(viewer(), QString("needle text"));
  QCOMPARE(form_->Label10->text(), QString("x *"));
  QCOMPARE(form_->Label12->text(), QString("x *"));

  QTest::keyClick(contents, Qt::Key_Up);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("x *"));
  QVERIFY(viewer().contains("binary"));
  QCOMPARE(form_->Label12->text(), QString("x"));

  QTest::keyClick(form_, Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(viewer(), QString("needle text"));
  QTest::keyClick(form_, Qt::Key_Left, Qt::AltModifier);
  QVERIFY(viewer().contains("binary"));
}

// The contents pane marks the line of the file the viewer shows: after a click, after a key's
// release, after a jump through the view history. Names pane lines load nothing and take no
// mark; an emptied viewer and a new search leave none.
void ResultPanesTest::lineOfTheShownFileIsMarked() {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    QVERIFY(WriteFile(Path(name), "needle"));
  }
  QVERIFY(WriteFile(Path("needle-other.txt"), "x"));
  Search("needle");
  TextPane* names = form_->RichEdit1;
  TextPane* contents = form_->RichEdit2;
  QCOMPARE(QString::fromStdString(contents->Line(1)), QString("~/a.txt"));
  QCOMPARE(contents->MarkedLine(), 1);
  QCOMPARE(names->MarkedLine(), -1);

  ClickLine(contents, 3);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("c.txt"));
  QCOMPARE(contents->MarkedLine(), 3);
  ClickLine(names, 1);
  QCOMPARE(form_->Label10->text(), QString("needle-other.txt"));
  QCOMPARE(names->MarkedLine(), -1);
  QCOMPARE(contents->MarkedLine(), 3);

  contents->setFocus();
  QTest::keyPress(contents, Qt::Key_Up);
  QCOMPARE(contents->MarkedLine(), 3);
  QTest::keyRelease(contents, Qt::Key_Up);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("b.txt"));
  QCOMPARE(contents->MarkedLine(), 2);

  form_->BitBtn4->click();  // back to c.txt, shown before b.txt
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("c.txt"));
  QCOMPARE(contents->MarkedLine(), 3);

  ClickLine(contents, 0);
  QCOMPARE(form_->RichEdit3->LineCount(), 0);
  QCOMPARE(contents->MarkedLine(), -1);
  ClickLine(contents, 1);
  QCOMPARE(contents->MarkedLine(), 1);
  Search("other");
  QCOMPARE(contents->LineCount(), 0);
  QCOMPARE(names->MarkedLine(), -1);
  QCOMPARE(contents->MarkedLine(), -1);
}

QTEST_MAIN(ResultPanesTest)
#include "result_panes_test.moc"
