// What a run left out, as the window shows it after the run and as glimmerdex-cli --stats prints
// it for the same tree and options: one file or directory of each reason the machine lets a test
// make.
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "engine/search/skip_counts.h"
#include "form_test_support.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// A file the test's user cannot read: for root, a write-only attribute of the kernel, which
// refuses every reader.
QString MakeUnreadable(const QString& path) {
  if (::geteuid() != 0) {
    if (!WriteFile(path, "nadel") || !QFile::setPermissions(path, QFile::WriteOwner)) return {};
    return path;
  }
  const QString writeOnly = "/sys/bus/pci/rescan";
  if (QFile(writeOnly).open(QIODevice::ReadOnly) || !QFile::link(writeOnly, path)) return {};
  return path;
}

QStringList LastLines(const QByteArray& text, int count) {
  QStringList lines = QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
  return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

}  // namespace

class SkippedTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void windowAndCommandLineCountTheSame_data();
  void windowAndCommandLineCountTheSame();

 private:
  QString Path(const QString& relative) const { return tree_->filePath(relative); }
  std::unique_ptr<QTemporaryDir> tree_;
  QString unreadable_;
};

void SkippedTest::init() {
  tree_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tree_->isValid());
  QVERIFY(WriteFile(Path("text.txt"), "nadel"));
  QVERIFY(WriteFile(Path("nul.bin"), QByteArray("nadel\0", 6)));
  QVERIFY(WriteFile(Path("big.txt"), "nadel"));
  QVERIFY(QFile::resize(Path("big.txt"), 25600001));  // over the limit, sparse
  QVERIFY(WriteFile(Path("pack.zip"), "nadel"));
  QVERIFY(MakeDirectory(Path("sub")));
  QVERIFY(WriteFile(Path("sub/inner.txt"), "nadel"));
  QVERIFY(QFile::link(Path("sub"), Path("zlink")));  // entered before, through a link
  QVERIFY(QFile::link("/proc", Path("proc")));       // a virtual file system
  unreadable_ = MakeUnreadable(Path("locked.txt"));
  QVERIFY(OpenWindow());
}

void SkippedTest::cleanup() {
  CloseWindow();
  tree_.reset();
}

void SkippedTest::windowAndCommandLineCountTheSame_data() {
  QTest::addColumn<bool>("textFiles");
  QTest::addColumn<bool>("binaryFiles");
  QTest::newRow("first-start options") << true << false;
  QTest::newRow("binary files, no text files") << false << true;
}

void SkippedTest::windowAndCommandLineCountTheSame() {
  QFETCH(bool, textFiles);
  QFETCH(bool, binaryFiles);
  form_->cbScanTxtFile->setChecked(textFiles);
  form_->cbScanBinFile->setChecked(binaryFiles);
  form_->ComboBox1->setEditText("nadel");
  form_->ComboBox3->setEditText(tree_->path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  QStringList arguments = {"--stats"};
  if (!textFiles) arguments << "-T";
  if (binaryFiles) arguments << "-b";
  QProcess cli;
  cli.start(GLIMMERDEX_CLI, arguments << "nadel" << tree_->path());
  QVERIFY(cli.waitForFinished(60000));
  // The counts end standard error, one line per reason and the total.
  const QStringList printed =
      LastLines(cli.readAllStandardError(), static_cast<int>(SkipReportLines(SkipCounts{}).size()));

  QVERIFY(form_->SkippedHint()->isVisible());
  QCOMPARE(form_->SkippedHint()->toolTip().split('\n'), printed);
  const QString total = printed.last().section(": ", 1);
  QCOMPARE(form_->SkippedHint()->text(), "<a href=\"skipped\">übersprungen: " + total + "</a>");
  // Each reason this tree holds is counted.
  const QStringList expected = {textFiles ? "Binärdateien (Binärdateien nicht durchsucht): 1"
                                          : "Textdateien (Textdateien nicht durchsucht): 2",
                                "Dateien über 25600000 Bytes: 1", "Archiv- und Office-Dateien: 1",
                                "Verzeichnisse auf virtuellen Dateisystemen: 1",
                                "schon betretene Verzeichnisse (Verknüpfungen): 1"};
  for (const QString& line : expected) QVERIFY2(printed.contains(line), qPrintable(line));
  if (unreadable_.isEmpty()) QSKIP("no file this user cannot read");
  QVERIFY(printed.contains("nicht lesbare oder verschwundene Dateien: 1"));

  // A click shows the counts with the path of the file that could not be read.
  QString shown;
  QTimer::singleShot(0, this, [&] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    shown = window->findChild<QPlainTextEdit*>()->toPlainText();
    window->reject();
  });
  QTest::mouseClick(form_->SkippedHint(), Qt::LeftButton, {},
                    form_->SkippedHint()->rect().center());
  QCOMPARE(shown, printed.join('\n') + "\n\nnicht lesbar:\n" + unreadable_);
}

QTEST_MAIN(SkippedTest)
#include "skipped_test.moc"
