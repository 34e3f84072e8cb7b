// The search run as the user drives it: typing into the boxes, the start button and Enter,
// cancelling with Esc or the button, and what the panes, the status bar and message boxes show.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "form_test_support.h"
#include "held_file_system.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/search_run/window_search_host.h"
#include "window/status/status_panels.h"
#include "window_test.h"

namespace {

const QString kMissingSearchText =
    "Fehlender Suchtext bei Suche in allen Dateien:\n\nBitte entweder einen \"Suchtext\" "
    "angeben, z.B. \"Text\" in \"c:\\dateien\" oder \nzur Suche nach z.B. allen xml-Dateien "
    "\"Suchtext\" leer lassen, aber als \"Suche in\", z.B. \"c:\\dateien\\*.xml\" angeben";
// In text mode the hint names both options, whichever of them is ticked.
const QString kNothingFoundHint =
    "Der Suchtext wurde nicht gefunden\n\nBitte gegebenenfalls die Einstellungen für "
    "\"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern";
// Stands above each hit. Its length also gives the caret position expected after a run, so the
// tests compute that from this constant.
const QString kSeparator = "---------------------------------------------";

// What this process holds open below root: descriptors, and files held by a read ring (its
// descriptor's info lists them).
QStringList HeldUnder(const QString& root) {
  // An empty list means that nothing is held. The descriptors alone would not do: a file
  // registered with a ring stays open without a descriptor of its own, and shows only in the text
  // of the ring's fdinfo entry.
  QStringList held;
  // The entries are links, and those of sockets, pipes and rings lead to no file on disk;
  // QDir::System is what lists them as well.
  for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files)) {
    const QString target = fd.symLinkTarget();
    if (target.startsWith(root)) held << target;
    QFile info("/proc/self/fdinfo/" + fd.fileName());
    // An entry whose descriptor was closed after the listing cannot be opened and is passed over.
    if (info.open(QIODevice::ReadOnly) && info.readAll().contains(root.toUtf8()))
      held << "ring: " + target;
  }
  return held;
}

QStringList Lines(const TextPane* pane) {
  QStringList lines;
  for (int index = 0; index < pane->LineCount(); ++index) {
    lines << QString::fromStdString(pane->Line(index));
  }
  return lines;
}

}  // namespace

// Most tests fill tree_, set options and call Search(), whose click returns when the run is over.
// To act during a run they queue a zero timer beforehand, which fires once the run lets events
// through. A few drive a WindowSearchHost on the window directly, to check single notices of the
// walk without a search.
class SearchRunTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void rejectsInput_data();
  void rejectsInput();
  void rejectedInputKeepsPreviousResults();
  void listsDirectoryHitsAfterTheirSubdirectories();
  void listsContentHitAndSelectsIt();
  void reportsNothingFound_data();
  void reportsNothingFound();
  void cancelsRunningSearch_data();
  void cancelsRunningSearch();
  void enterInABoxStartsAndEnterAgainCancels();
  void cancelRequestedWhileIdleIsClearedByTheNextSearch();
  void escInTheContentsPaneAfterTheFirstHitCancels();
  void aLargeFileReadAheadMovesTheFileBar();
  void closingDuringSearchCancelsAndCloses();
  void fileProgressFitsTheBar_data();
  void fileProgressFitsTheBar();
  void progressBecomesPanelTexts();
  void contentHitIsOfferedOnlyToEmptyViewer();
  void leavesNothingOfTheTreeOpen_data();
  void leavesNothingOfTheTreeOpen();
  void panesHoldWhatTheCommandLinePrints_data();
  void panesHoldWhatTheCommandLinePrints();
  void optionChangedDuringSearchCountsAtOnce();
  void boxesAskThroughTheWindowsSeam_data();
  void boxesAskThroughTheWindowsSeam();

 private:
  void Search(const QString& primary, const QString& location);

  // One directory for all tests, emptied by cleanup(), so its path stays the same from row to row.
  QTemporaryDir tree_;
  // A test's own file system, for a window it opens; kept until that window is gone.
  std::unique_ptr<HeldFileSystem> held_;
};

void SearchRunTest::init() {
  QVERIFY(tree_.isValid());
  QVERIFY(OpenWindow());
}

void SearchRunTest::cleanup() {
  CloseWindow();
  // The window was given this file system by reference, so it is destroyed after CloseWindow() and
  // not before.
  held_.reset();
  QDir(tree_.path()).removeRecursively();
  QVERIFY(QDir().mkpath(tree_.path()));
}

// Leaves ComboBox2 alone; a test with a second text types it before calling this.
void SearchRunTest::Search(const QString& primary, const QString& location) {
  TypeInto(form_->ComboBox1, primary);
  TypeInto(form_->ComboBox3, location);
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
}

void SearchRunTest::rejectsInput_data() {
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("location");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("faultyBox");  // 1 or 3

  QTest::newRow("location of blanks") << "text"
                                      << "   "
                                      << "Bitte ein Suchverzeichnis angeben" << 3;
  QTest::newRow("missing directory") << "text"
                                     << "/no/such/dir"
                                     << "kann Verzeichnis nicht finden:\n\n/no/such/dir" << 3;
  // "/" exists and carries no mask, so the absent search text is the one thing left to reject, and
  // the focus goes to the first box.
  QTest::newRow("no text, no mask") << ""
                                    << "/" << kMissingSearchText << 1;
}

void SearchRunTest::rejectsInput() {
  QFETCH(QString, primary);
  QFETCH(QString, location);
  QFETCH(QString, message);
  QFETCH(int, faultyBox);

  // Set up before the click, because a box comes up while Search() is still inside it.
  MessageBoxCatcher catcher;
  Search(primary, location);

  QCOMPARE(catcher.Boxes.size(), 1);
  QCOMPARE(catcher.Boxes[0].Title, QString("Fehler"));
  QCOMPARE(catcher.Boxes[0].Text, message);
  QCOMPARE(catcher.Boxes[0].Icon, QMessageBox::Critical);
  // The message box took the activation; the window's own focus is what it gets back.
  QCOMPARE(form_->focusWidget(), faultyBox == 1 ? form_->ComboBox1 : form_->ComboBox3);
  QCOMPARE(form_->Button1->text(), QString("&Suche starten"));
  QCOMPARE(form_->LastSearchStatus(), SearchStatus::NotRun);
  // Checked beside the status to show that the count of the directories did not come to an end for
  // a rejected start either.
  QCOMPARE(form_->RunState().CountResult.load(), CountStatus::NotFinished);
  QCOMPARE(form_->ComboBox1->count(), 0);  // nothing entered into the history
}

void SearchRunTest::rejectedInputKeepsPreviousResults() {
  QVERIFY(MakeDirectory(tree_.filePath("found")));
  Search("found", tree_.path());
  const QStringList before = Lines(form_->RichEdit1);
  // Copied, as the run state may change under the next search. The "~/" lines in the pane are
  // relative to the directory of the run that wrote them, so pane and start directory have to stay
  // together.
  const std::string startDirectory = form_->RunState().StartDirectory;

  MessageBoxCatcher catcher;
  Search("found", "/no/such/dir");

  QCOMPARE(catcher.Boxes.size(), 1);
  QCOMPARE(Lines(form_->RichEdit1), before);
  QCOMPARE(form_->RunState().StartDirectory, startDirectory);
}

void SearchRunTest::listsDirectoryHitsAfterTheirSubdirectories() {
  // "xFOOx" matches without regard to case and in the middle of a name. "inner" lies below a hit
  // but is none itself, since a directory counts by its own name and not by its path.
  for (const char* directory : {"a/b", "a/xFOOx/inner", "fooB", "plain"}) {
    QVERIFY(MakeDirectory(tree_.filePath(directory)));
  }
  Search("foo", tree_.path());

  QCOMPARE(Lines(form_->RichEdit1), QStringList({kSeparator, "Verzeichnis: ~/a/xFOOx", "",
                                                 kSeparator, "Verzeichnis: ~/fooB"}));
  QCOMPARE(form_->RichEdit2->LineCount(), 0);
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Found)->text(),
           QString("Gefunden: 2 (Nam) / 0 (Dat)"));
  // The time taken varies from run to run, so only its form is compared.
  QVERIFY(QRegularExpression("^Zeit: \\d\\d:\\d\\d:\\d\\d$")
              .match(form_->StatusPanelLabel(StatusPanel::Action)->text())
              .hasMatch());
  // The line break counts as two characters, so the separator's length plus 2 is the start of the
  // second line, the first hit.
  QCOMPARE(form_->RichEdit1->SelStart(), kSeparator.size() + 2);
  QCOMPARE(form_->RichEdit1->SelLength(), 0);
  QCOMPARE(QApplication::focusWidget(), form_->RichEdit1);
  QCOMPARE(form_->Button1->text(), QString("&Suche starten"));
  // No override cursor is left, so the wait cursor set for the run was taken back.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(form_->ComboBox1->itemText(0), QString("foo"));
  QCOMPARE(form_->ComboBox3->itemText(0), tree_.path());
}

void SearchRunTest::listsContentHitAndSelectsIt() {
  // Neither file name holds "needle", so the names pane has to stay empty, without even a "nicht
  // gefunden" line, once there is a content hit.
  QVERIFY(WriteFile(tree_.filePath("notes.txt"), "one needle here"));
  QVERIFY(WriteFile(tree_.filePath("other.txt"), "nothing"));
  Search("needle", tree_.path());

  QCOMPARE(Lines(form_->RichEdit2), QStringList({kSeparator, "~/notes.txt"}));
  QCOMPARE(form_->RichEdit1->LineCount(), 0);
  QCOMPARE(form_->RichEdit2->SelStart(), kSeparator.size() + 2);
  QCOMPARE(QApplication::focusWidget(), form_->RichEdit2);
}

// The hint is expected when a text was searched for with at least one option on. The last row has
// "Groß/Kleinschreibung" ticked but no text, so there the option cannot be the reason and no box
// comes.
void SearchRunTest::reportsNothingFound_data() {
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QString>("location");  // relative to the tree; "" is the tree itself
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("wholeWord");
  QTest::addColumn<QString>("summary");
  QTest::addColumn<bool>("hintShown");

  const QString oneText = "Suchtext: \"absent\" nicht gefunden";
  QTest::newRow("plain") << "absent"
                         << ""
                         << "" << false << false << oneText << false;
  QTest::newRow("match case") << "absent"
                              << ""
                              << "" << true << false << oneText << true;
  QTest::newRow("whole word") << "absent"
                              << ""
                              << "" << false << true << oneText << true;
  QTest::newRow("two texts") << "absent"
                             << "also"
                             << "" << false << false
                             << "Suchtexte: \"absent\" mit zusätzlich \"also\" nicht gefunden"
                             << false;
  QTest::newRow("mask without text")
      << ""
      << ""
      << "/*.xml" << true << false << "keine \"*.xml\" Dateien gefunden" << false;
}

void SearchRunTest::reportsNothingFound() {
  QFETCH(QString, primary);
  QFETCH(QString, second);
  QFETCH(QString, location);
  QFETCH(bool, matchCase);
  QFETCH(bool, wholeWord);
  QFETCH(QString, summary);
  QFETCH(bool, hintShown);

  QVERIFY(WriteFile(tree_.filePath("file.txt"), "some text"));
  form_->cbMatchCase->setChecked(matchCase);
  form_->cbWholeWord->setChecked(wholeWord);
  TypeInto(form_->ComboBox2, second);
  MessageBoxCatcher catcher;
  Search(primary, tree_.path() + location);

  QCOMPARE(Lines(form_->RichEdit1), QStringList({summary}));
  QCOMPARE(form_->RichEdit2->LineCount(), 0);
  QCOMPARE(catcher.Boxes.size(), hintShown ? 1 : 0);
  if (hintShown) {
    QCOMPARE(catcher.Boxes[0].Title, QString("Information"));
    QCOMPARE(catcher.Boxes[0].Text, kNothingFoundHint);
    QCOMPARE(catcher.Boxes[0].Icon, QMessageBox::Information);
  }
  QCOMPARE(form_->focusWidget(), form_->ComboBox1);
}

void SearchRunTest::cancelsRunningSearch_data() {
  QTest::addColumn<bool>("byButton");
  QTest::newRow("Esc on the start button") << false;
  QTest::newRow("start button clicked again") << true;
}

// The cancel arrives when the walk first lets events run, before any directory is handled.
void SearchRunTest::cancelsRunningSearch() {
  QFETCH(bool, byButton);
  // "hit" would be listed if the walk went on, so a pane with nothing but the cancel line shows
  // that it stopped in time.
  QVERIFY(MakeDirectory(tree_.filePath("hit/below")));
  // Queued before Search(), which does not return until the run is over. The button or key event
  // thus arrives nested inside the handler of the first click.
  QTimer::singleShot(0, form_, [this, byButton] {
    QCOMPARE(form_->Button1->text(), QString("Abbrechen"));
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    if (byButton) {
      QTest::mouseClick(form_->Button1, Qt::LeftButton);
    } else {
      QTest::keyClick(form_->Button1, Qt::Key_Escape);
    }
  });
  Search("hit", tree_.path());

  QCOMPARE(Lines(form_->RichEdit1), QStringList({"", "", ">> Suche auf Wunsch abgebrochen <<"}));
  // The request is used up by the run it stopped, so it cannot stop the next one.
  QCOMPARE(form_->RunState().CancelRequested.load(), false);
  QCOMPARE(form_->Button1->text(), QString("&Suche starten"));
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void SearchRunTest::enterInABoxStartsAndEnterAgainCancels() {
  QVERIFY(MakeDirectory(tree_.filePath("hit")));
  TypeInto(form_->ComboBox3, tree_.path());
  form_->ComboBox1->setFocus();
  TypeInto(form_->ComboBox1, "hit");
  bool ranDuringSearch = false;
  // The flag is taken before Enter is sent, as Enter ends the run and changes the button's text
  // back. It proves that the second Enter met a running search and did not start a new one.
  QTimer::singleShot(0, form_, [this, &ranDuringSearch] {
    ranDuringSearch = form_->Button1->text() == "Abbrechen";
    QTest::keyClick(form_->ComboBox1, Qt::Key_Return);
  });
  QTest::keyClick(form_->ComboBox1, Qt::Key_Return);

  QVERIFY(ranDuringSearch);
  QCOMPARE(Lines(form_->RichEdit1).last(), QString(">> Suche auf Wunsch abgebrochen <<"));
  QCOMPARE(form_->ComboBox1->currentText(), QString("hit"));
  QCOMPARE(form_->ComboBox1->count(), 1);  // the history entry, not one added by Enter
}

void SearchRunTest::cancelRequestedWhileIdleIsClearedByTheNextSearch() {
  QVERIFY(MakeDirectory(tree_.filePath("hit")));
  QTest::keyClick(form_->ComboBox1, Qt::Key_Escape);
  // With no run to stop, the request stays set. The next search has to clear it at its start, or
  // it would end at once with the cancel line instead of the hit.
  QVERIFY(form_->RunState().CancelRequested);

  Search("hit", tree_.path());

  QCOMPARE(Lines(form_->RichEdit1), QStringList({kSeparator, "Verzeichnis: ~/hit"}));
}

// The first hit's load gives the contents pane the focus while the search goes on; Esc there
// must still stop the search, not be taken back by the key's release. The walk waits at a file
// it handles after the hit's directory until Esc has been pressed.
void SearchRunTest::escInTheContentsPaneAfterTheFirstHitCancels() {
  QVERIFY(MakeDirectory(tree_.filePath("a")));
  QVERIFY(WriteFile(tree_.filePath("a/hit.txt"), "needle"));
  QVERIFY(WriteFile(tree_.filePath("late.txt"), "x"));
  held_ = std::make_unique<HeldFileSystem>("late.txt");
  // Opens the window anew with the holding file system in place of the one init() gave it. held_
  // is a member so that it lasts until cleanup() has closed this window.
  QVERIFY(OpenWindow({}, *held_));
  bool pressed = false;
  QTimer poll;
  connect(&poll, &QTimer::timeout, form_, [&] {
    // The timer repeats until three things hold together: the walk waits at late.txt, the viewer
    // has finished loading, and its pane has text. Only then has the first hit taken the focus
    // with the search still going on.
    if (pressed || !held_->Waiting() || form_->ViewerIsLoading() ||
        form_->RichEdit3->Text().empty())
      return;
    // Set before the key is sent, so that later passes of the timer do not press Esc again.
    pressed = true;
    QTest::keyClick(form_->RichEdit2, Qt::Key_Escape);
    // Released only after Esc; otherwise the walk could finish before the key arrives and nothing
    // would be left to cancel.
    held_->Release();
  });
  poll.start(0);
  Search("needle", tree_.path());

  QVERIFY(pressed);
  QCOMPARE(Lines(form_->RichEdit2), QStringList({kSeparator, "~/a/hit.txt"}));
  QVERIFY(Lines(form_->RichEdit1).contains(">> Suche auf Wunsch abgebrochen <<"));
  QVERIFY(!form_->RunState().CancelRequested);
}

// Large files are read by the readers; the window's thread follows the reader's progress in the
// file bar, from the first step to the end.
void SearchRunTest::aLargeFileReadAheadMovesTheFileBar() {
  // The word is in the last 6 of 12,000,000 bytes, so the reader has to go through the whole file
  // and the bar has to reach its end.
  QByteArray large(12'000'000, 'x');
  large.replace(large.size() - 6, 6, "needle");
  QVERIFY(WriteFile(tree_.filePath("large.txt"), large));
  QList<int> values;
  connect(form_->ProgressBar2, &QProgressBar::valueChanged, form_,
          [&](int value) { values.append(value); });
  Search("needle", tree_.path());
  // The lambda writes to the local list, while the window lives on until cleanup(); the connection
  // has to be cut before this function returns.
  disconnect(form_->ProgressBar2, nullptr, form_, nullptr);

  QCOMPARE(Lines(form_->RichEdit2), QStringList({kSeparator, "~/large.txt"}));
  QVERIFY(!values.isEmpty());
  // The list is known not to be empty here, which max_element needs for its result to be read. The
  // highest value is the full bar, and the last one is the reset to 0.
  QCOMPARE(*std::max_element(values.begin(), values.end()), form_->ProgressBar2->maximum());
  QCOMPARE(values.last(), 0);
}

void SearchRunTest::closingDuringSearchCancelsAndCloses() {
  QVERIFY(MakeDirectory(tree_.filePath("hit")));
  bool stillOpenDuringSearch = false;
  QTimer::singleShot(0, form_, [this, &stillOpenDuringSearch] {
    // While a search runs, close() only asks it to stop: the window is still visible right after
    // the call and goes when the run has ended.
    form_->close();
    stillOpenDuringSearch = form_->isVisible();
  });
  Search("hit", tree_.path());

  QVERIFY(stillOpenDuringSearch);
  QVERIFY(!form_->isVisible());
  QVERIFY(form_->Closing());
  QCOMPARE(Lines(form_->RichEdit1).last(), QString(">> Suche auf Wunsch abgebrochen <<"));
}

// The bar takes int values, up to 2147483647. 25500000 fits and is used as it is. 5000000000 is
// divided by 3, which gives 1666666666, and one block of 1000000 bytes then counts 333333.
void SearchRunTest::fileProgressFitsTheBar_data() {
  QTest::addColumn<qint64>("size");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("afterOneBlock");
  QTest::newRow("fits an int") << qint64(25500000) << 25500000 << 1000000;
  QTest::newRow("beyond an int") << qint64(5000000000) << 1666666666 << 333333;
}

void SearchRunTest::fileProgressFitsTheBar() {
  QFETCH(qint64, size);
  QFETCH(int, maximum);
  QFETCH(int, afterOneBlock);
  WindowSearchHost host(*form_);
  QProgressBar* bar = form_->ProgressBar2;

  host.StartFileProgress(size);
  QCOMPARE(bar->maximum(), maximum);
  QCOMPARE(bar->value(), 0);
  host.AdvanceFileProgress();
  QCOMPARE(bar->value(), afterOneBlock);
  // Starts at 1000000 because one block has been told already. For 25500000 bytes this makes 26
  // blocks, or 26000000, so the bar has to stop at its maximum. For 5000000000 it makes 5000
  // blocks; adding up 333333 each time would end at 1666665000, short of the maximum, so the bytes
  // read have to be summed before they are divided.
  for (qint64 read = 1000000; read < size; read += 1000000) {
    host.AdvanceFileProgress();
  }
  QCOMPARE(bar->value(), maximum);
  host.EndFileProgress();
  QCOMPARE(bar->value(), 0);
}

// The walk tells its progress as figures; the window shows them in the panels they belong to.
void SearchRunTest::progressBecomesPanelTexts() {
  // The order of the cases matters: the large file is named before it is cleared, so the empty
  // text at the end is a change and not the panel's first state. 15728640 bytes are 15 times
  // 1048576, hence "15MB", and the file name is given as Latin-1 bytes.
  WindowSearchHost host(*form_);
  struct Case {
    std::function<void()> tell;
    StatusPanel panel;
    QString text;
  } const cases[] = {
      {[&] { host.HitsCounted(3, 12); }, StatusPanel::Found, "Gefunden: 3 (Nam) / 12 (Dat)"},
      {[&] { host.ContentHitsCounted(7); }, StatusPanel::Found, "Gefunden: 7 (Dat)"},
      {[&] { host.RemainderCounted(-20, 5); }, StatusPanel::ToCheck,
       "zu prüfen: -20 (Dir) / 5 (Dat)"},
      {[&] { host.DirectoriesChecked(40); }, StatusPanel::ToCheck, "geprüft: 40 (Dir)"},
      {[&] { host.LargeFileNamed("gro\xdf.log", 15728640); }, StatusPanel::LargeFile,
       QString::fromLatin1("gro\xdf.log: 15MB      ")},
      {[&] { host.LargeFileCleared(); }, StatusPanel::LargeFile, ""},
  };
  for (const auto& c : cases) {
    c.tell();
    QCOMPARE(form_->StatusPanelLabel(c.panel)->text(), c.text);
  }
}

void SearchRunTest::contentHitIsOfferedOnlyToEmptyViewer() {
  WindowSearchHost host(*form_);
  // The pane is filled by hand as a search would leave it, and the caret put at 0 so that a move
  // can be seen.
  form_->RichEdit2->AppendLine(kSeparator.toStdString());
  form_->RichEdit2->AppendLine("~/first.txt");
  form_->RichEdit2->SetSelStart(0);

  // Any text in the viewer counts as a shown file, so the caret stays. The call after ClearLines()
  // is the same, which leaves the state of the viewer as the only difference.
  form_->RichEdit3->AppendLine("shown file");
  host.ContentHitWritten("", "");
  QCOMPARE(form_->RichEdit2->SelStart(), 0);

  form_->RichEdit3->ClearLines();
  host.ContentHitWritten("", "");
  QCOMPARE(form_->RichEdit2->SelStart(), kSeparator.size() + 2);
  QCOMPARE(form_->RichEdit2->SelLength(), 0);
}

void SearchRunTest::leavesNothingOfTheTreeOpen_data() {
  QTest::addColumn<bool>("cancel");
  QTest::newRow("finished") << false;
  QTest::newRow("cancelled") << true;
}

void SearchRunTest::leavesNothingOfTheTreeOpen() {
  QFETCH(bool, cancel);
  // More files than one batch of read-ahead, in two directories.
  QVERIFY(MakeDirectory(tree_.filePath("d0")));
  QVERIFY(MakeDirectory(tree_.filePath("d1")));
  for (int i = 0; i < 40; ++i) {
    // i % 2 deals the 40 files out to the two directories, 20 each.
    QVERIFY(WriteFile(tree_.filePath(QString("d%1/f%2.txt").arg(i % 2).arg(i)), "a needle"));
  }
  if (cancel) {
    QTimer::singleShot(0, form_, [this] { QTest::keyClick(form_->Button1, Qt::Key_Escape); });
  }
  Search("needle", tree_.path());
  QCOMPARE(form_->Button1->text(), QString("&Suche starten"));
  // The run is over at this point, so files opened ahead have to be closed again, also those that
  // a cancelled walk did not come to.
  QCOMPARE(HeldUnder(tree_.path()), QStringList());
}

void SearchRunTest::panesHoldWhatTheCommandLinePrints_data() {
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("second");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("binary");
  QTest::newRow("one text") << "needle"
                            << "" << false << false;
  QTest::newRow("two texts, binary files") << "needle"
                                           << "hay" << false << true;
  QTest::newRow("match case") << "Needle"
                              << "" << true << false;
  QTest::newRow("nothing found") << "absent"
                                 << "" << false << false;
}

// Many directories and files, so that the search runs through several passes of the event loop
// with contents checked ahead; a file that cannot be read (as a normal user) gives its failure
// line in order.
void SearchRunTest::panesHoldWhatTheCommandLinePrints() {
  QFETCH(QString, primary);
  QFETCH(QString, second);
  QFETCH(bool, matchCase);
  QFETCH(bool, binary);
  for (int d = 0; d < 40; ++d) {
    for (int f = 0; f < 30; ++f) {
      const QString name = QString("dir%1/needle%2").arg(d).arg(f);
      QVERIFY(MakeDirectory(tree_.filePath(QString("dir%1").arg(d))));
      // Per directory, 20 of the 30 files hold "hay and Needle"; the rest, with f divisible by 3,
      // hold "needle" for odd f and "hay" for even f. Each row thus has files that match and files
      // that do not.
      QVERIFY(WriteFile(tree_.filePath(name + ".txt"),
                        f % 3 ? "hay and Needle" : (f % 2 ? "needle" : "hay")));
      if (f % 5 == 0)
        QVERIFY(WriteFile(tree_.filePath(name + ".bin"), QByteArray("needle\0hay", 10)));
    }
  }
  QVERIFY(WriteFile(tree_.filePath("dir7/locked.txt"), "needle"));
  // An account that may read everything can still open this file. The comparison holds either way,
  // since window and command line run under the same account.
  QFile::setPermissions(tree_.filePath("dir7/locked.txt"), QFileDevice::Permissions());
  form_->cbMatchCase->setChecked(matchCase);
  form_->cbScanBinFile->setChecked(binary);
  TypeInto(form_->ComboBox2, second);
  MessageBoxCatcher catcher;
  Search(primary, tree_.path());

  // The same options as in the boxes, as switches, with the search text and the location last.
  QStringList arguments;
  if (!second.isEmpty()) arguments << "-2" << second;
  if (matchCase) arguments << "-c";
  if (binary) arguments << "-b";
  QProcess cli;
  cli.start(GLIMMERDEX_CLI, arguments << primary << tree_.path());
  QVERIFY(cli.waitForFinished(60000));
  // The two headings are printed by the command line only, so they are added here around the
  // panes. All bytes are then compared, which covers the order of the hits as well as their
  // number.
  QByteArray panes = "gefunden in Dateinamen / Verzeichnisnamen:\n";
  for (const QString& line : Lines(form_->RichEdit1)) panes += line.toUtf8() + "\n";
  panes += "gefunden in Dateien:\n";
  for (const QString& line : Lines(form_->RichEdit2)) panes += line.toUtf8() + "\n";
  QCOMPARE(panes, cli.readAllStandardOutput());
}

// The prefetch works with the options of the start; the box changed at the first pass of the
// event loop, before any file is read, counts for every file.
void SearchRunTest::optionChangedDuringSearchCountsAtOnce() {
  for (int d = 0; d < 20; ++d) {
    QVERIFY(MakeDirectory(tree_.filePath(QString("d%1").arg(d))));
    QVERIFY(WriteFile(tree_.filePath(QString("d%1/lower.txt").arg(d)), "a needle"));
    QVERIFY(WriteFile(tree_.filePath(QString("d%1/upper.txt").arg(d)), "a NEEDLE"));
  }
  form_->cbMatchCase->setChecked(false);
  // A caseless search would give 40 hits, two per directory. With the box ticked in time only the
  // 20 lower.txt files are left.
  QTimer::singleShot(0, form_, [this] { form_->cbMatchCase->setChecked(true); });
  Search("needle", tree_.path());

  const QStringList hits = Lines(form_->RichEdit2).filter("~/");
  QCOMPARE(hits.size(), 20);
  for (int d = 0; d < 20; ++d) QVERIFY(hits.contains(QString("~/d%1/lower.txt").arg(d)));
}

// The window's boxes are all asked through one seam: answered there, no modal box appears.
void SearchRunTest::boxesAskThroughTheWindowsSeam_data() {
  QTest::addColumn<QString>("location");  // relative to the tree, or absolute
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QMessageBox::Icon>("icon");

  QTest::newRow("input rejected") << "/no/such/dir" << false << "Fehler"
                                  << "kann Verzeichnis nicht finden:\n\n/no/such/dir"
                                  << QMessageBox::Critical;
  QTest::newRow("nothing found with options")
      << "" << true << "Information" << kNothingFoundHint << QMessageBox::Information;
}

void SearchRunTest::boxesAskThroughTheWindowsSeam() {
  QFETCH(QString, location);
  QFETCH(bool, matchCase);
  QFETCH(QString, title);
  QFETCH(QString, text);
  QFETCH(QMessageBox::Icon, icon);

  QVERIFY(WriteFile(tree_.filePath("file.txt"), "some text"));
  form_->cbMatchCase->setChecked(matchCase);
  QList<MessageBoxCatcher::Box> asked;
  form_->SetUserAnswers([&asked](QMessageBox::Icon shown, const QString& boxTitle,
                                 const QString& boxText, QMessageBox::StandardButtons) {
    // The fields of the catcher's Box are title, text, icon, while the handler is given the icon
    // first.
    asked.append({boxTitle, boxText, shown});
    return QMessageBox::Ok;
  });
  // Catches a box that would go past the handler; it has to stay empty while asked gets exactly
  // one.
  MessageBoxCatcher modalBoxes;
  // A location with a leading slash is used as it stands; "" is appended to the tree's path and so
  // means the tree.
  Search("absent", location.startsWith('/') ? location : tree_.path() + location);

  QCOMPARE(asked.size(), 1);
  QCOMPARE(asked[0].Title, title);
  QCOMPARE(asked[0].Text, text);
  QCOMPARE(asked[0].Icon, icon);
  QVERIFY(modalBoxes.Boxes.isEmpty());
}

QTEST_MAIN(SearchRunTest)

#include "search_run_test.moc"
