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
#include <QtTest>
#include <memory>

#include "app/form_main.h"
#include "app/text_pane.h"
#include "form_test_support.h"
#include "window_test.h"

namespace {

constexpr int kChunk = 1'000'000;
const QColor kCurrent(96, 204, 255);

QString Island(int chunk) {
  return QString("island %1 needle").arg(chunk);
}

// A line break first: the zeros before it count towards the viewer's line-length cut, which
// must not fall inside the island's line.
bool WriteIslands(const QString& path, qint64 size) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  for (qint64 at = 0; at < size; at += kChunk) {
    const QByteArray line = "\n" + Island(static_cast<int>(at / kChunk)).toLatin1() + "\n";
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

 private:
  QString Path(const QString& relative) const { return tree_.filePath(relative); }

  std::unique_ptr<QTemporaryDir> treeDir_;
  QDir tree_;
};

void ViewerLargeLoadTest::init() {
  treeDir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(treeDir_->isValid());
  tree_ = QDir(treeDir_->path());
  QVERIFY(OpenWindow());
}

void ViewerLargeLoadTest::cleanup() {
  CloseWindow();
  treeDir_.reset();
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
  form_->CurrentFilePath = path.toStdString();
  form_->ActionOpen->setEnabled(true);

  QList<int> progress;
  QStringList phases;
  QString viewerDuringLoad;
  connect(form_->ProgressBar2, &QProgressBar::valueChanged, form_, [&](int value) {
    progress.append(value);
    phases.append(form_->StatusPanel(6)->text());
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
    QVERIFY(form_->FormClosing);
    QVERIFY(!form_->isVisible());
    return;
  }

  // The part read is counted, coloured and stepped to as the whole file would be.
  QCOMPARE(form_->PrimaryHitCount, shown);
  QCOMPARE(form_->Label13->text(), QString("(1/%1)").arg(shown));
  for (int hit = 0; hit < shown; ++hit) {
    const int position = form_->PrimaryHits[static_cast<std::size_t>(hit)];
    QCOMPARE(QString::fromStdString(form_->RichEdit3->Text().substr(position, 6)),
             QString("needle"));
    QCOMPARE(form_->RichEdit3->Background(position), kCurrent);
  }
  QCOMPARE(form_->RichEdit3->SelStart(), form_->PrimaryHits[0]);
  QCOMPARE(form_->RichEdit3->SelLength(), 6);
  QCOMPARE(form_->StatusPanel(6)->text(), QString());
  QCOMPARE(form_->ProgressBar2->value(), 0);
  QVERIFY(form_->StatusPanel(7)->text().startsWith("large.txt: 10MB"));
  QVERIFY(!form_->ViewerLoading);

  // The next load of the same file goes to the end again.
  disconnect(form_->ProgressBar2, nullptr, form_, nullptr);
  QTest::keyClick(form_, Qt::Key_O, Qt::AltModifier);
  QCOMPARE(form_->PrimaryHitCount, 11);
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
    QVERIFY(form_->CurrentFilePath.empty());
    return;
  }
  QCOMPARE(QString::fromStdString(form_->CurrentFilePath), Path("big.txt") + " *");
  const QString text = QString::fromStdString(form_->RichEdit3->Text());
  QVERIFY(text.contains(Island(0)) && text.contains(Island(25)));
  QCOMPARE(form_->PrimaryHitCount, 26);
  QCOMPARE(form_->Label13->text(), QString("(1/26)"));
}

QTEST_MAIN(ViewerLargeLoadTest)
#include "viewer_large_load_test.moc"
