// Loading a file of more than 10,000,000 bytes into the viewer: the text reaches the viewer as
// it is read, with the progress bar moving and messages running, so Esc in the contents pane
// stops the load and the part read is shown, counted and coloured as the whole file, and closing
// the window stops it at once. Files over the size limit are content hits, and so reach the
// viewer, only with "in Dateien größer 25MB suchen" ticked.
//
// The files are sparse: a line with a hit at the start of every 1,000,000-byte read chunk and
// zeros between them, which the viewer drops.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"
#include "window_test.h"

namespace {

constexpr int kChunk = 1'000'000;
const QColor kCurrent(96, 204, 255);

QString Island(int chunk) {
  return QString("island %1 needle").arg(chunk);
}

// A line break first: the zeros before it count towards the viewer's line-length cut, which
// must not fall inside the island's line. Islands before firstHit hold no hit.
bool WriteIslands(const QString& path, qint64 size, int firstHit = 0) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  for (qint64 at = 0; at < size; at += kChunk) {
    const int chunk = static_cast<int>(at / kChunk);
    const QString island = chunk < firstHit ? QString("island %1").arg(chunk) : Island(chunk);
    const QByteArray line = "\n" + island.toLatin1() + "\n";
    if (!file.seek(at) || file.write(line) != line.size()) return false;
  }
  return file.resize(size);
}

}  // namespace

class ViewerLargeLoadTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void loadStopsWhereAsked_data();
  void loadStopsWhereAsked();
  void fileOverTheLimitIsLoadedOnlyWithLargeFiles_data();
  void fileOverTheLimitIsLoadedOnlyWithLargeFiles();
  void escThatStoppedALoadIsSpentOnIt();
  void lineChosenDuringALoadIsLoadedAfterIt();
  void stepAskedForDuringALoadComesAfterIt();
  void searchStartedDuringALoadRunsAfterIt();
  void searchStartedWhileTheLoadCountsRunsAfterIt();
  void escDuringTheFirstHitsLoadShowsNoBoxAndCancels();
  void escWhileTheFirstHitIsCountedShowsNoBoxAndCancels();
  void textPastTheViewersCapacityIsLeftOutAndSaidSo();

 private:
  QString Path(const QString& relative) const { return tree_.filePath(relative); }
  // A small hit "a.txt" and a large binary one "b.bin", searched; the first is in the viewer.
  void SearchSmallAndLarge();
  // Clicks the large file's line; `during` runs once, when the third chunk has been read.
  void LoadLargeDoing(const std::function<void()>& during);

  QStringList asked_;

  std::unique_ptr<QTemporaryDir> treeDir_;
  QDir tree_;
};

void ViewerLargeLoadTest::init() {
  treeDir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(treeDir_->isValid());
  tree_ = QDir(treeDir_->path());
  QVERIFY(OpenWindow([this](TFormMain& form) {
    form.SetUserAnswers([this](QMessageBox::Icon, const QString&, const QString& text,
                               QMessageBox::StandardButtons) {
      asked_.append(text);
      return QMessageBox::Yes;
    });
  }));
}

void ViewerLargeLoadTest::cleanup() {
  CloseWindow();
  asked_.clear();
  treeDir_.reset();
}

void ViewerLargeLoadTest::SearchSmallAndLarge() {
  QVERIFY(WriteFile(Path("a.txt"), "needle small"));
  QVERIFY(WriteIslands(Path("b.bin"), 10 * kChunk + kChunk / 2));
  form_->cbScanBinFile->setChecked(true);
  form_->ComboBox1->setEditText("needle");
  form_->ComboBox3->setEditText(tree_.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QCOMPARE(QString::fromStdString(form_->RichEdit2->Line(2)), QString("~/b.bin *"));
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle small"));
}

void ViewerLargeLoadTest::LoadLargeDoing(const std::function<void()>& during) {
  bool done = false;
  connect(form_->ProgressBar2, &QProgressBar::valueChanged, form_, [&](int value) {
    if (value != 3 * kChunk || done) return;
    done = true;
    during();
  });
  ClickLine(form_->RichEdit2, 2);
  disconnect(form_->ProgressBar2, nullptr, form_, nullptr);
  QVERIFY(done);
}

// The Esc's key release comes while the load runs; the next click on a line must load it.
void ViewerLargeLoadTest::escThatStoppedALoadIsSpentOnIt() {
  SearchSmallAndLarge();
  LoadLargeDoing([this] { QTest::keyClick(form_->RichEdit2, Qt::Key_Escape); });
  QCOMPARE(form_->ViewerState().Primary.Count, 3);
  QVERIFY(!form_->RunState().CancelRequested);
  ClickLine(form_->RichEdit2, 1);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle small"));
}

// The caret rests on the line chosen during the load; the viewer follows it once the load ends.
void ViewerLargeLoadTest::lineChosenDuringALoadIsLoadedAfterIt() {
  SearchSmallAndLarge();
  LoadLargeDoing([this] { ClickLine(form_->RichEdit2, 1); });
  QCOMPARE(form_->RichEdit2->CaretLine(), 1);
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("a.txt"));
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle small"));
  QCOMPARE(form_->Label13->text(), QString("(1/1)"));
}

// While the text streams in, the counter and the commands know no hits; F3 pressed meanwhile
// steps on from the load's own first hit.
void ViewerLargeLoadTest::stepAskedForDuringALoadComesAfterIt() {
  SearchSmallAndLarge();
  QString counterDuringLoad;
  bool findDuringLoad = true;
  LoadLargeDoing([&] {
    counterDuringLoad = form_->Label13->text();
    findDuringLoad = form_->ActionFind->isEnabled();
    QTest::keyClick(form_, Qt::Key_F3);
  });
  QCOMPARE(counterDuringLoad, QString("(0)"));
  QVERIFY(!findDuringLoad);
  QCOMPARE(form_->Label13->text(), QString("(2/11)"));
  QCOMPARE(form_->RichEdit3->SelStart(), form_->ViewerState().Primary.Positions[1]);
  QVERIFY(form_->ActionFind->isEnabled());
  QVERIFY(form_->RichEdit3->updatesEnabled());
}

// The search empties the viewer: it starts once the load has ended, and the viewer then holds
// its first hit, not the rest of the file that was loading.
void ViewerLargeLoadTest::searchStartedDuringALoadRunsAfterIt() {
  SearchSmallAndLarge();
  LoadLargeDoing([this] { QTest::mouseClick(form_->Button1, Qt::LeftButton); });
  QTRY_COMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle small"));
  QTRY_COMPARE(form_->Button1->text(), QString("&Suche starten"));
  QCOMPARE(form_->Label13->text(), QString("(1/1)"));
  QCOMPARE(QString::fromStdString(form_->RichEdit2->Line(2)), QString("~/b.bin *"));
  QVERIFY(form_->RichEdit3->updatesEnabled());
}

// A large text is counted with the window answering input; a search started then runs once the
// load has ended, like one started while the text was read.
void ViewerLargeLoadTest::searchStartedWhileTheLoadCountsRunsAfterIt() {
  SearchSmallAndLarge();
  bool clicked = false;
  QTimer watch;
  connect(&watch, &QTimer::timeout, form_, [&] {
    if (clicked || form_->StatusPanelLabel(StatusPanel::Action)->text() != "zähle Treffer") return;
    clicked = true;
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
  });
  watch.start(0);
  ClickLine(form_->RichEdit2, 2);
  watch.stop();
  QVERIFY(clicked);
  QTRY_COMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("needle small"));
  QTRY_COMPARE(form_->Button1->text(), QString("&Suche starten"));
  QCOMPARE(form_->Label13->text(), QString("(1/1)"));
  QVERIFY(form_->RichEdit3->updatesEnabled());
}

// The first hit of a search loads while the search runs; Esc stops both, and the part read,
// which holds no hit, brings no message box in front of the search's end.
void ViewerLargeLoadTest::escDuringTheFirstHitsLoadShowsNoBoxAndCancels() {
  QVERIFY(WriteIslands(Path("big.bin"), 10 * kChunk + kChunk / 2, 10));
  QVERIFY(WriteFile(Path("later.txt"), "needle"));
  form_->cbScanBinFile->setChecked(true);
  form_->ComboBox1->setEditText("needle");
  form_->ComboBox3->setEditText(tree_.path());
  bool done = false;
  connect(form_->ProgressBar2, &QProgressBar::valueChanged, form_, [&](int value) {
    if (value != 3 * kChunk || done || !form_->ViewerIsLoading()) return;
    done = true;
    QTest::keyClick(form_->RichEdit2, Qt::Key_Escape);
  });
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  QVERIFY(done);
  QCOMPARE(asked_, QStringList());
  QCOMPARE(form_->Label13->text(), QString("(0)"));
  QCOMPARE(QString::fromStdString(form_->RichEdit1->Line(form_->RichEdit1->LineCount() - 1)),
           QString(">> Suche auf Wunsch abgebrochen <<"));
  QVERIFY(form_->RichEdit2->Text().find("later.txt") == std::string::npos);
}

// Esc while the first hit's text is counted stops the search as one during the read does: the
// text, whose only hit the viewer's line cut splits, brings no message box in front of the end.
void ViewerLargeLoadTest::escWhileTheFirstHitIsCountedShowsNoBoxAndCancels() {
  QFile file(Path("big.bin"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  QVERIFY(file.write(QByteArray(998, 'x') + "needle") > 0);
  QVERIFY(file.resize(10 * kChunk + kChunk / 2));
  file.close();
  form_->cbScanBinFile->setChecked(true);
  form_->ComboBox1->setEditText("needle");
  form_->ComboBox3->setEditText(tree_.path());
  bool pressed = false;
  QTimer watch;
  connect(&watch, &QTimer::timeout, form_, [&] {
    if (pressed || !form_->ViewerIsLoading() ||
        form_->StatusPanelLabel(StatusPanel::Action)->text() != "zähle Treffer") {
      return;
    }
    pressed = true;
    QTest::keyClick(form_->RichEdit2, Qt::Key_Escape);
  });
  watch.start(0);
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  watch.stop();

  QVERIFY(pressed);
  QCOMPARE(asked_, QStringList());
  QCOMPARE(QString::fromStdString(form_->RichEdit1->Line(form_->RichEdit1->LineCount() - 1)),
           QString(">> Suche auf Wunsch abgebrochen <<"));
}

// The viewer holds whole lines up to its capacity; the names pane says the rest is left out.
void ViewerLargeLoadTest::textPastTheViewersCapacityIsLeftOutAndSaidSo() {
  QByteArray text;
  for (int line = 0; line < 2000; ++line) {
    text += QString("line %1 needle\n").arg(line, 5, 10, QChar('0')).toLatin1();
  }
  QVERIFY(WriteFile(Path("long.txt"), text));
  form_->RichEdit3->SetCapacity(20000);
  form_->ComboBox1->setEditText("needle");
  form_->ChooseViewerFile(Path("long.txt").toStdString());
  form_->ActionOpen->setEnabled(true);
  form_->BitBtn3Click();

  const std::string& shown = form_->RichEdit3->Text();
  QVERIFY(shown.size() <= 20000 && shown.size() > 19000);
  QVERIFY(shown.ends_with("needle"));
  const std::int64_t lines = form_->RichEdit3->LineCount();
  QCOMPARE(form_->ViewerState().Primary.Count, lines);
  QCOMPARE(form_->Label13->text(), QString("(1/%1)").arg(lines));
  const QString notice =
      QString::fromStdString(form_->RichEdit1->Line(form_->RichEdit1->LineCount() - 1));
  QVERIFY2(notice.startsWith(">>> ") && notice.contains("long.txt nur teilweise angezeigt"),
           qPrintable(notice));
}

void ViewerLargeLoadTest::loadStopsWhereAsked_data() {
  QTest::addColumn<QString>("action");  // done when the bar shows the third chunk read
  QTest::addColumn<int>("shown");       // chunks whose island reaches the viewer
  QTest::newRow("to the end") << "" << 11;
  QTest::newRow("Esc in the contents pane") << "Esc" << 3;
  QTest::newRow("window closed") << "close" << 3;
}

void ViewerLargeLoadTest::loadStopsWhereAsked() {
  QFETCH(QString, action);
  QFETCH(int, shown);
  const QString path = Path("large.txt");
  QVERIFY(WriteIslands(path, 10 * kChunk + kChunk / 2));
  form_->ComboBox1->setEditText("needle");
  form_->ChooseViewerFile(path.toStdString());
  form_->ActionOpen->setEnabled(true);

  QList<int> progress;
  QStringList phases;
  QString viewerDuringLoad;
  connect(form_->ProgressBar2, &QProgressBar::valueChanged, form_, [&](int value) {
    progress.append(value);
    phases.append(form_->StatusPanelLabel(StatusPanel::Action)->text());
    if (value == 2 * kChunk) viewerDuringLoad = QString::fromStdString(form_->RichEdit3->Text());
    if (value != 3 * kChunk) return;
    if (action == "Esc") QTest::keyClick(form_->RichEdit2, Qt::Key_Escape);
    if (action == "close") form_->close();
  });
  form_->RichEdit2->setFocus();
  QTest::keyClick(form_, Qt::Key_O, Qt::AltModifier);

  // The bar moved chunk by chunk while the text was loading, and the viewer held the lines read
  // so far; a stop ends the reading at once.
  QVERIFY(progress.size() >= 3);
  QCOMPARE(progress.mid(0, 3), (QList<int>{kChunk, 2 * kChunk, 3 * kChunk}));
  QCOMPARE(phases.first(), QString("lade Text"));
  QVERIFY(viewerDuringLoad.contains(Island(1)) && !viewerDuringLoad.contains(Island(2)));
  if (action == "Esc") QCOMPARE(progress, (QList<int>{kChunk, 2 * kChunk, 3 * kChunk, 0}));
  if (action == "close") QCOMPARE(progress, (QList<int>{kChunk, 2 * kChunk, 3 * kChunk}));
  const QString text = QString::fromStdString(form_->RichEdit3->Text());
  for (int chunk = 0; chunk < 11; ++chunk) {
    QCOMPARE(text.contains(Island(chunk)), chunk < shown);
  }
  if (action == "close") {
    QVERIFY(form_->Closing());
    QVERIFY(!form_->isVisible());
    return;
  }

  // The part read is counted, coloured and stepped to as the whole file would be.
  QCOMPARE(form_->ViewerState().Primary.Count, shown);
  QCOMPARE(form_->Label13->text(), QString("(1/%1)").arg(shown));
  for (int hit = 0; hit < shown; ++hit) {
    const int position = form_->ViewerState().Primary.Positions[static_cast<std::size_t>(hit)];
    QCOMPARE(QString::fromStdString(form_->RichEdit3->Text().substr(position, 6)),
             QString("needle"));
    QCOMPARE(form_->RichEdit3->Background(position), kCurrent);
  }
  QCOMPARE(form_->RichEdit3->SelStart(), form_->ViewerState().Primary.Positions[0]);
  QCOMPARE(form_->RichEdit3->SelLength(), 6);
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::Action)->text(), QString());
  QCOMPARE(form_->ProgressBar2->value(), 0);
  QVERIFY(form_->StatusPanelLabel(StatusPanel::LargeFile)->text().startsWith("large.txt: 10MB"));
  QVERIFY(!form_->ViewerIsLoading());

  // The next load of the same file goes to the end again.
  disconnect(form_->ProgressBar2, nullptr, form_, nullptr);
  QTest::keyClick(form_, Qt::Key_O, Qt::AltModifier);
  QCOMPARE(form_->ViewerState().Primary.Count, 11);
  QCOMPARE(form_->Label13->text(), QString("(1/11)"));
}

void ViewerLargeLoadTest::fileOverTheLimitIsLoadedOnlyWithLargeFiles_data() {
  QTest::addColumn<bool>("largeFiles");
  QTest::newRow("not ticked") << false;
  QTest::newRow("ticked") << true;
}

void ViewerLargeLoadTest::fileOverTheLimitIsLoadedOnlyWithLargeFiles() {
  QFETCH(bool, largeFiles);
  // One byte over the limit; its zeros make it a binary file.
  QVERIFY(WriteIslands(Path("big.txt"), 25'600'001));
  form_->cbLargeFiles->setChecked(largeFiles);
  form_->cbScanBinFile->setChecked(true);
  form_->ComboBox1->setEditText("needle");
  form_->ComboBox3->setEditText(tree_.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  const QString contents = QString::fromStdString(form_->RichEdit2->Text());
  QCOMPARE(contents.contains("big.txt"), largeFiles);
  if (!largeFiles) {
    QCOMPARE(form_->RichEdit3->LineCount(), 0);
    QVERIFY(form_->CurrentFile().empty());
    return;
  }
  QCOMPARE(QString::fromStdString(form_->CurrentFile()), Path("big.txt") + " *");
  const QString text = QString::fromStdString(form_->RichEdit3->Text());
  QVERIFY(text.contains(Island(0)) && text.contains(Island(25)));
  QCOMPARE(form_->ViewerState().Primary.Count, 26);
  QCOMPARE(form_->Label13->text(), QString("(1/26)"));
}

QTEST_MAIN(ViewerLargeLoadTest)
#include "viewer_large_load_test.moc"
