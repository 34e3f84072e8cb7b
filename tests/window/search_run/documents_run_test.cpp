// A search through archives and documents, driven in the window, gives what the command line
// prints for the same search: the panes line for line and the skip counts, with the documents
// box ticked (against -D) and unticked (against no -D).
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "document_fixture.h"
#include "engine/search/skip_counts.h"
#include "form_test_support.h"
#include "pdf_fixture.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// Builds the text that is compared byte for byte with the command line's standard output, so the
// two headings and the newline after each pane line must match what it prints. An empty pane still
// gives its heading.
QByteArray PanesText(const TFormMain& form) {
  QByteArray panes = "gefunden in Dateinamen / Verzeichnisnamen:\n";
  for (int line = 0; line < form.RichEdit1->LineCount(); ++line)
    panes += QByteArray::fromStdString(form.RichEdit1->Line(line)) + "\n";
  panes += "gefunden in Dateien:\n";
  for (int line = 0; line < form.RichEdit2->LineCount(); ++line)
    panes += QByteArray::fromStdString(form.RichEdit2->Line(line)) + "\n";
  return panes;
}

// Keeps the order of the pane, so a comparison with the result checks the order of the hits as
// well as their presence.
QStringList LinesStartingWith(const TextPane* pane, const QString& start) {
  QStringList lines;
  for (int line = 0; line < pane->LineCount(); ++line) {
    const QString text = QString::fromStdString(pane->Line(line));
    if (text.startsWith(start)) lines << text;
  }
  return lines;
}

// The counts end standard error, one line per reason and the total.
QStringList SkipLines(const QByteArray& errors) {
  // The number of lines comes from a report on default counts, which works only as long as the
  // report has the same length whatever the counts are.
  const auto count = static_cast<qsizetype>(SkipReportLines(SkipCounts{}).size());
  const QStringList lines = QString::fromUtf8(errors).split('\n', Qt::SkipEmptyParts);
  // With 12 lines and a count of 10 the result starts at index 2; with fewer lines than the count
  // it starts at 0 and holds them all.
  return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

}  // namespace

// One tree serves every data row, while each row gets a window of its own.
class DocumentsRunTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void panesAndCountsAreTheCommandLines_data();
  void panesAndCountsAreTheCommandLines();

 private:
  // The parent directory has to exist before the file is written; if making it fails, nothing is
  // written and the result is false.
  bool Write(const QString& name, const std::string& bytes) {
    return MakeDirectory(QFileInfo(tree_.filePath(name)).path()) &&
           WriteFile(tree_.filePath(name), QByteArray::fromStdString(bytes));
  }

  QTemporaryDir tree_;
};

// Runs once before the rows; a failed QVERIFY here keeps them from running.
void DocumentsRunTest::initTestCase() {
  QVERIFY(tree_.isValid());
  // Built first, as bytes, because it becomes a member of daten.zip: the word then lies two
  // archives deep, and leer.txt is a member without a hit.
  const std::string inner = ZipOf({{"tief/b.txt", "nadel unten"}, {"leer.txt", "nichts"}});
  QVERIFY(Write("daten.zip", ZipOf({{"2024/notiz.txt", "eine nadel"}, {"nadeln.zip", inner}})));
  QVERIFY(Write("pakete/paket.tar.gz",
                ArchiveOf(ArchiveFormat::TarGz, {{"c.txt", "nadel im tar"}, {"d.txt", "heu"}})));
  QVERIFY(Write("log.txt.gz", GzipOf("Zeile mit nadel\n")));
  QVERIFY(Write("berichte/angebot.docx", DocxOf({"Kunde", "die nadel im Angebot"})));
  QVERIFY(Write("berichte/tabelle.xlsx", XlsxOf({{"Wert", "nadel"}, {"3", "4"}})));
  QVERIFY(Write("berichte/brief.odt", OdtOf({"eine nadel im Brief"})));
  QVERIFY(Write("buch.epub", EpubOf({"Kapitel", "nadel"})));
  QVERIFY(Write("berichte/bericht.pdf", PdfOf({"Seite eins", "die nadel auf Seite zwei"})));
  // Begins with the signature of a zip entry but has no archive behind it, which gives the one
  // damaged file expected below.
  QVERIFY(Write("kaputt.zip", "PK\x03\x04 kein zip, nadel"));
  QVERIFY(Write("geheim.zip", ZipOf({{"a.txt", "nadel"}}, "passwort")));
  QVERIFY(Write("nadel.txt", "nadel als Datei"));
}

void DocumentsRunTest::init() {
  QVERIFY(OpenWindow());
}

void DocumentsRunTest::cleanup() {
  CloseWindow();
}

// The pattern n.del matches nadel, so the third row expects the same hits as the first.
void DocumentsRunTest::panesAndCountsAreTheCommandLines_data() {
  QTest::addColumn<bool>("documents");
  QTest::addColumn<bool>("regex");
  QTest::addColumn<QString>("primary");
  QTest::newRow("documents") << true << false << "nadel";
  QTest::newRow("no documents") << false << false << "nadel";
  QTest::newRow("documents, regular expression") << true << true << "n.del";
}

void DocumentsRunTest::panesAndCountsAreTheCommandLines() {
  QFETCH(bool, documents);
  QFETCH(bool, regex);
  QFETCH(QString, primary);
  form_->cbSearchDocuments->setChecked(documents);
  form_->cbRegEx->setChecked(regex);
  TypeInto(form_->ComboBox1, primary);
  TypeInto(form_->ComboBox3, tree_.path());
  // The panes are read right after this click, so the search must have ended when it returns.
  QTest::mouseClick(form_->Button1, Qt::LeftButton);

  QStringList arguments = {"--stats"};
  if (documents) arguments << "-D";
  if (regex) arguments << "-E";
  QProcess cli;
  cli.start(GLIMMERDEX_CLI, arguments << primary << tree_.path());
  QVERIFY(cli.waitForFinished(60000));
  const QByteArray printed = cli.readAllStandardOutput();
  QCOMPARE(PanesText(*form_), printed);
  QCOMPARE(form_->SkippedHint()->toolTip().split('\n'), SkipLines(cli.readAllStandardError()));
  // A hit in every format when they are opened, only the plain file's when not; the damaged and
  // the encrypted archive are counted.
  const QStringList opened = {"~/berichte/angebot.docx",
                              "~/berichte/bericht.pdf",
                              "~/berichte/brief.odt",
                              "~/berichte/tabelle.xlsx",
                              "~/pakete/paket.tar.gz \u00BB c.txt",
                              "~/buch.epub",
                              "~/daten.zip \u00BB 2024/notiz.txt",
                              "~/daten.zip \u00BB nadeln.zip \u00BB tief/b.txt",
                              "~/log.txt.gz",
                              "~/nadel.txt"};
  // Files in subdirectories come before those of the start directory, and each archive level adds
  // a » and the member's name.
  QCOMPARE(LinesStartingWith(form_->RichEdit2, "~/"),
           documents ? opened : QStringList({"~/nadel.txt"}));
  // A member that is an archive has a name like any file.
  QStringList named = {"Dateiname: ~/nadel.txt"};
  // Goes in front because daten.zip is reached before nadel.txt.
  if (documents) named.prepend("Dateiname: ~/daten.zip \u00BB nadeln.zip");
  QCOMPARE(LinesStartingWith(form_->RichEdit1, "Dateiname: "), named);
  const QStringList skips = form_->SkippedHint()->toolTip().split('\n');
  // Compares whole lines: with documents the count must be exactly 1, without them that line must
  // be absent.
  QCOMPARE(skips.contains("besch\u00E4digt: 1"), documents);
  QCOMPARE(skips.contains("verschl\u00FCsselt: 1"), documents);
}

QTEST_MAIN(DocumentsRunTest)

#include "documents_run_test.moc"
