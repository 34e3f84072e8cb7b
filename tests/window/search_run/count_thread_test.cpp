// The background count as the window shows it: its totals in the status bar and as the progress
// maximum, its time limit, a failure inside it or of its start, and closing the window while it
// runs. A gate in front of the file system holds the count back, so that what runs first never
// depends on speed.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/io/forwarding_file_system.h"
#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/search_run/scan_thread.h"
#include "window/status/status_panels.h"
#include "window_test.h"

namespace {

// Listing waits until the gate is opened or the run asks the count to stop (a cancel or the time
// limit).
class GatedFileSystem : public ForwardingFileSystem {
 public:
  explicit GatedFileSystem(const SearchRunState& state)
      : ForwardingFileSystem(SystemFileSystem()), state_(state) {}

  void Open() { open_ = true; }

  DirListing ListDirectory(const std::string& path) override {
    while (!open_ && !state_.CancelRequested && !state_.CountStopRequested) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ForwardingFileSystem::ListDirectory(path);
  }

 private:
  const SearchRunState& state_;
  std::atomic<bool> open_{false};
};

// Opens the gate when a check made during the run returns, also when it failed half way, so the
// run can end.
class OpenOnExit {
 public:
  explicit OpenOnExit(GatedFileSystem& gate) : gate_(gate) {}
  ~OpenOnExit() { gate_.Open(); }

 private:
  GatedFileSystem& gate_;
};

class FailingFileSystem : public ForwardingFileSystem {
 public:
  FailingFileSystem() : ForwardingFileSystem(SystemFileSystem()) {}
  DirListing ListDirectory(const std::string&) override {
    throw std::runtime_error("Zugriff verweigert");
  }
};

// For as long as it lives, the count's thread asks for a stack smaller than any system allows,
// which QThread::start refuses as it refuses a thread the system will not make.
class RefusedThreadStart {
 public:
  RefusedThreadStart() : saved_(TScanThread::StartThread) {
    TScanThread::StartThread = [](QThread& thread, QThread::Priority priority) {
      thread.setStackSize(1);
      thread.start(priority);
    };
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^QThread::start: "));
  }
  ~RefusedThreadStart() { TScanThread::StartThread = saved_; }
  RefusedThreadStart(const RefusedThreadStart&) = delete;
  RefusedThreadStart& operator=(const RefusedThreadStart&) = delete;

 private:
  decltype(TScanThread::StartThread) saved_;
};

}  // namespace

class CountThreadTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void completeCountGivesTotalsAndProgressMaximum_data();
  void completeCountGivesTotalsAndProgressMaximum();
  void timerRunsOnlyDuringRecursiveCount_data();
  void timerRunsOnlyDuringRecursiveCount();
  void actionPanelShowsSearchPhase_data();
  void actionPanelShowsSearchPhase();
  void countStoppedAtTimeLimit();
  void failureInCountIsReportedAndSearchGoesOn_data();
  void failureInCountIsReportedAndSearchGoesOn();
  void closingDuringCountEndsCleanly();

 private:
  void Search(const QString& primary, bool recursive);

  QTemporaryDir tree_;
};

void CountThreadTest::init() {
  QVERIFY(tree_.isValid());
  QVERIFY(OpenWindow());
}

void CountThreadTest::cleanup() {
  CloseWindow();
  QDir(tree_.path()).removeRecursively();
  QVERIFY(QDir().mkpath(tree_.path()));
}

void CountThreadTest::Search(const QString& primary, bool recursive) {
  form_->cbScanSubDir->setChecked(recursive);
  form_->cbMatchCase->setChecked(false);
  form_->cbWholeWord->setChecked(false);
  form_->cbScanTxtFile->setChecked(true);
  form_->ComboBox1->setEditText(primary);
  form_->ComboBox3->setEditText(tree_.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
}

void CountThreadTest::completeCountGivesTotalsAndProgressMaximum_data() {
  QTest::addColumn<bool>("recursive");
  QTest::addColumn<QString>("totals");
  QTest::addColumn<int>("maximum");
  // Three subdirectories (the start directory is not counted) and six files.
  QTest::newRow("subdirectories") << true << "Gesamt: 3 (Dir) / 6 (Dat)" << 9;
  // The start directory and its own two files.
  QTest::newRow("start directory only") << false << "Gesamt: 2 (Dat)" << 3;
}

void CountThreadTest::completeCountGivesTotalsAndProgressMaximum() {
  QFETCH(bool, recursive);
  QFETCH(QString, totals);
  QFETCH(int, maximum);
  for (const char* directory : {"a/b", "c"}) {
    QVERIFY(MakeDirectory(tree_.filePath(directory)));
  }
  // The mask does not apply to the count: every file counts.
  for (const char* file : {"one.txt", "two.dat", "a/three.txt", "a/b/4", "a/b/5", "a/b/6"}) {
    QVERIFY(WriteFile(tree_.filePath(file), "text"));
  }
  form_->cbScanSubDir->setChecked(recursive);
  form_->ComboBox1->setEditText("");
  form_->ComboBox3->setEditText(tree_.path() + "/*.txt");
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Totals)->text(), totals);
  QCOMPARE(form_->ProgressBar1->maximum(), maximum);
  QCOMPARE(form_->ProgressBar1->value(), 0);
  QVERIFY(!form_->TimerCountExceed->isActive());
}

void CountThreadTest::timerRunsOnlyDuringRecursiveCount_data() {
  QTest::addColumn<bool>("recursive");
  QTest::newRow("subdirectories") << true;
  QTest::newRow("start directory only") << false;
}

// Looked at while the count is held back: the walk lets events run before it reads the file.
void CountThreadTest::timerRunsOnlyDuringRecursiveCount() {
  QFETCH(bool, recursive);
  QVERIFY(WriteFile(tree_.filePath("file.txt"), "some text"));
  GatedFileSystem gate(form_->RunState());
  form_->SetCountFileSystem(&gate);
  bool checked = false;
  bool timerActive = false;
  QTimer::singleShot(0, form_, [&] {
    OpenOnExit opener(gate);
    timerActive = form_->TimerCountExceed->isActive();
    QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Action)->text(), QString("zähle Dateien"));
    checked = true;
  });
  Search("absent", recursive);

  QVERIFY(checked);
  QCOMPARE(timerActive, recursive);
  QVERIFY(!form_->TimerCountExceed->isActive());
  QCOMPARE(form_->TimerCountExceed->interval(), 120000);
}

void CountThreadTest::actionPanelShowsSearchPhase_data() {
  QTest::addColumn<bool>("recursive");
  QTest::addColumn<QString>("walking");
  QTest::newRow("subdirectories") << true << "suche in Verzeichnis(sen)";
  QTest::newRow("start directory only") << false << "suche in Verzeichnis";
}

// Panel 6 read while the count is held back, once it has ended, and while the viewer loads the
// first content hit that the walk finds after that (the load lets events run).
void CountThreadTest::actionPanelShowsSearchPhase() {
  QFETCH(bool, recursive);
  QFETCH(QString, walking);
  QVERIFY(WriteFile(tree_.filePath("hit.txt"), "a needle"));
  GatedFileSystem gate(form_->RunState());
  form_->SetCountFileSystem(&gate);
  QStringList shown;
  QTimer whileLoading;
  whileLoading.setInterval(0);
  connect(&whileLoading, &QTimer::timeout, form_, [&] {
    if (form_->ViewerIsLoading()) {
      shown << form_->StatusPanelLabel(StatusPanel::Action)->text();
      whileLoading.stop();
    }
  });
  QTimer::singleShot(0, form_, [&] {
    OpenOnExit opener(gate);
    QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Action)->text(), QString("zähle Dateien"));
    shown << form_->StatusPanelLabel(StatusPanel::Action)->text();
    gate.Open();
    QTRY_COMPARE(form_->RunState().CountResult.load(), CountStatus::Complete);
    QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Action)->text(), walking);
    shown << form_->StatusPanelLabel(StatusPanel::Action)->text();
    whileLoading.start();
  });
  Search("needle", recursive);

  QCOMPARE(shown, QStringList({"zähle Dateien", walking, walking}));
  QCOMPARE(form_->RichEdit3->LineCount(), 1);
  QVERIFY(form_->StatusPanelLabel(StatusPanel::Action)->text().startsWith("Zeit: "));
}

// The limit is one millisecond, and the count cannot list anything before it has passed.
void CountThreadTest::countStoppedAtTimeLimit() {
  QVERIFY(OpenWindow());
  QCOMPARE(form_->TimerCountExceed->interval(), TFormMain::kCountLimitMs);
  form_->TimerCountExceed->setInterval(1);
  for (int index = 0; index < 21; ++index) {
    QVERIFY(MakeDirectory(tree_.filePath(QString("dir%1").arg(index))));
  }
  GatedFileSystem gate(form_->RunState());
  form_->SetCountFileSystem(&gate);
  bool checked = false;
  int maximumAfterStop = -1;
  QTimer::singleShot(0, form_, [&] {
    OpenOnExit opener(gate);
    QTRY_VERIFY(form_->RunState().CountIncomplete);
    QTRY_COMPARE(form_->StatusPanelLabel(StatusPanel::Totals)->text(),
                 QString("hohe Anzahl Dateien > Suche läuft..."));
    QVERIFY(!form_->TimerCountExceed->isActive());
    maximumAfterStop = form_->ProgressBar1->maximum();
    checked = true;
  });
  Search("absent", true);

  QVERIFY(checked);
  QVERIFY(maximumAfterStop <= 1);  // the bar stays empty: 0, or a range of one step
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::ToCheck)->text(), QString("geprüft: 20 (Dir)"));
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Totals)->text(),
           QString("Gesamt: 0 (Dir) / 0 (Dat)"));
  QCOMPARE(form_->ProgressBar1->value(), 0);
  QVERIFY(!form_->RunState().CountStopRequested);
}

void CountThreadTest::failureInCountIsReportedAndSearchGoesOn_data() {
  QTest::addColumn<bool>("threadStarts");
  QTest::addColumn<QString>("reason");
  QTest::newRow("error while counting") << true << "Zugriff verweigert";
  QTest::newRow("no thread to count on") << false << "Thread creation error";
}

// Without a count, the totals panel keeps the empty totals of the run's start.
void CountThreadTest::failureInCountIsReportedAndSearchGoesOn() {
  QFETCH(bool, threadStarts);
  QFETCH(QString, reason);
  QVERIFY(MakeDirectory(tree_.filePath("hit")));
  // Also where no thread is to start: one that ran anyway would give the listing's reason.
  FailingFileSystem failing;
  form_->SetCountFileSystem(&failing);
  std::optional<RefusedThreadStart> refused;
  if (!threadStarts) refused.emplace();
  MessageBoxCatcher catcher;
  Search("hit", true);

  QCOMPARE(catcher.Boxes.size(), 1);
  QCOMPARE(catcher.Boxes[0].Title, QString("Fehler"));
  QCOMPARE(catcher.Boxes[0].Text, "problem in creating counting thread:\n" + reason);
  QCOMPARE(catcher.Boxes[0].Icon, QMessageBox::Critical);
  QCOMPARE(form_->RichEdit1->Line(1), std::string("Verzeichnis: ~/hit"));
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Totals)->text(),
           QString("Gesamt: 0 (Dir) / 0 (Dat)"));
}

// The close cancels the run; the held-back count sees the cancel, ends, and is waited for.
void CountThreadTest::closingDuringCountEndsCleanly() {
  QVERIFY(MakeDirectory(tree_.filePath("hit/below")));
  GatedFileSystem gate(form_->RunState());
  form_->SetCountFileSystem(&gate);
  bool stillOpenDuringSearch = false;
  QTimer::singleShot(0, form_, [&] {
    form_->close();
    stillOpenDuringSearch = form_->isVisible();
  });
  Search("hit", true);

  QVERIFY(stillOpenDuringSearch);
  QVERIFY(!form_->isVisible());
  QVERIFY(form_->Closing());
  QCOMPARE(form_->RichEdit1->Line(form_->RichEdit1->LineCount() - 1),
           std::string(">> Suche auf Wunsch abgebrochen <<"));
  delete form_;
  form_ = nullptr;
  QCoreApplication::processEvents();
}

QTEST_MAIN(CountThreadTest)
#include "count_thread_test.moc"
