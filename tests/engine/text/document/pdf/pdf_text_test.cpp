// The text of PDFs written by the test with the toolkit's PDF writer: each page's text, a PDF of
// pictures only, a locked one, broken ones, the cancel flag and the size limit; and a search
// over a tree of them, read in this process.
#include <unistd.h>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <atomic>
#include <string>

#include "engine/search/result_lines.h"
#include "engine/search/search_runner.h"
#include "engine/text/document/pdf/pdf_text.h"
#include "engine/text/document/pdf/poppler_pdf_text.h"
#include "pdf_fixture.h"
#include "recording_host.h"

namespace {

// A one-page PDF under the standard security handler whose user password is not empty: the
// check values are not those of an empty password, so nobody can open it without one.
std::string LockedPdf() {
  // Written by hand, byte by byte, because the table at the end needs the exact position of each
  // object. Anything added to the text must go in before the positions that follow it are taken.
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  // Numbers the objects in the order of the calls, starting at 1, as the position is stored before
  // the number is read. The references such as "2 0 R" in the bodies rely on this order.
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  // Sixty-four hex digits, so 32 bytes for each of the two check values.
  const std::string check(64, 'A');
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  object("<< /Filter /Standard /V 1 /R 2 /O <" + check + "> /U <" + check + "> /P -4 >>");
  // Taken before the table is appended, since startxref must point at the word "xref".
  std::size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes long, hence the padding to ten digits and the blank before
  // the line break. The first object follows the nine bytes of the header line, so its entry is
  // "0000000009 00000 n ".
  for (std::size_t offset : offsets) {
    std::string number = std::to_string(offset);
    pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
  }
  const std::string id(32, 'B');
  // The size of 5 counts the four objects and the free entry 0 at the head of the table.
  pdf += "trailer\n<< /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<" + id + "> <" + id +
         ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace

// Lets the outcome be a column of a test table, which stores its values as QVariant. It has to
// stand outside any namespace and before the first use of the type there.
Q_DECLARE_METATYPE(DocumentOutcome)

class PdfTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs the private slots as tests and finds a test's table by its name plus "_data", so
  // the two must be renamed together.
  void readsEachPage_data();
  void readsEachPage();
  void skipsWithTheReason_data();
  void skipsWithTheReason();
  void writesNothingToStandardError();
  void stopsAtTheLimitsOfTheCaller();
  void letsEventsRunBetweenPages();
  void searchesATreeOfPdfs();
};

void PdfTextTest::readsEachPage_data() {
  QTest::addColumn<QStringList>("pages");
  QTest::addColumn<QString>("expected");
  QTest::newRow("one page") << QStringList{"Hallo Welt"} << "Hallo Welt\n";
  QTest::newRow("umlauts and signs")
      << QStringList{"Grüße aus Köln & Umgebung: 5 €"} << "Grüße aus Köln & Umgebung: 5 €\n";
  QTest::newRow("a line break between pages")
      << QStringList{"erste Seite", "zweite Seite", "dritte Seite"}
      << "erste Seite\nzweite Seite\ndritte Seite\n";
  // The empty page adds no line of its own: the result is "vorne\nhinten\n", without a blank line
  // between.
  QTest::newRow("an empty page among others")
      << QStringList{"vorne", "", "hinten"} << "vorne\nhinten\n";
}

void PdfTextTest::readsEachPage() {
  QFETCH(QStringList, pages);
  QFETCH(QString, expected);
  DocumentText text = PdfText(PdfOf(pages), {});
  QCOMPARE(text.outcome, DocumentOutcome::Ok);
  QCOMPARE(QString::fromStdString(text.text), expected);
}

void PdfTextTest::skipsWithTheReason_data() {
  QTest::addColumn<QByteArray>("pdf");
  QTest::addColumn<DocumentOutcome>("outcome");
  // A readable PDF, from which the damaged rows take a piece.
  const std::string written = PdfOf({"ein Text, der abgeschnitten wird"});
  QTest::newRow("pictures only: no text layer")
      << QByteArray::fromStdString(PdfOf({"nur ein Bild", "noch eins"}, true))
      << DocumentOutcome::NoText;
  // An empty page among others does no harm, but a document whose only page is empty counts as
  // having no text.
  QTest::newRow("no pages' text at all")
      << QByteArray::fromStdString(PdfOf({""})) << DocumentOutcome::NoText;
  QTest::newRow("locked by a password")
      << QByteArray::fromStdString(LockedPdf()) << DocumentOutcome::Encrypted;
  QTest::newRow("cut in half") << QByteArray::fromStdString(written.substr(0, written.size() / 2))
                               << DocumentOutcome::Damaged;
  QTest::newRow("cut off after its header")
      << QByteArray::fromStdString(written.substr(0, 40)) << DocumentOutcome::Damaged;
  QTest::newRow("not a PDF") << QByteArray("Das ist kein PDF.") << DocumentOutcome::Damaged;
  QTest::newRow("empty") << QByteArray() << DocumentOutcome::Damaged;
}

void PdfTextTest::skipsWithTheReason() {
  QFETCH(QByteArray, pdf);
  QFETCH(DocumentOutcome, outcome);
  // Passes the length along, because the bytes of a PDF may contain zeros.
  DocumentText text = PdfText(std::string_view(pdf.constData(), pdf.size()), {});
  QCOMPARE(text.outcome, outcome);
  QCOMPARE(text.text, std::string());
}

// A tree of broken PDFs must not fill the terminal with the library's complaints.
void PdfTextTest::writesNothingToStandardError() {
  QTemporaryFile captured;
  QVERIFY(captured.open());
  // Redirects the descriptor itself, so that output is caught whichever way the library writes it.
  const int saved = dup(STDERR_FILENO);
  dup2(captured.handle(), STDERR_FILENO);
  const std::string pdf = PdfOf({"Text"});
  for (const std::string& broken :
       {pdf.substr(0, pdf.size() / 2), pdf.substr(0, 40), std::string("%PDF-1.4\n"), LockedPdf()})
    PdfText(broken, {});
  // Restored before the checks, because a failing check leaves the function at once and would
  // leave standard error redirected.
  dup2(saved, STDERR_FILENO);
  close(saved);
  // Opened anew by name, so that reading starts at the beginning; the first handle shares its
  // position with the redirected output.
  QFile written(captured.fileName());
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll(), QByteArray());
}

void PdfTextTest::stopsAtTheLimitsOfTheCaller() {
  const std::string pdf = PdfOf({"eins", "zwei"});
  QCOMPARE(PdfText(pdf, {10, nullptr}).outcome, DocumentOutcome::Ok);  // "eins\nzwei\n"
  QCOMPARE(PdfText(pdf, {9, nullptr}).outcome, DocumentOutcome::ExpansionLimit);
  std::atomic<bool> cancel{true};
  QCOMPARE(PdfText(pdf, {UINT64_MAX, &cancel}).outcome, DocumentOutcome::Cancelled);
}

// The window's events run before each page, and a cancel they make stops before the next one.
void PdfTextTest::letsEventsRunBetweenPages() {
  const std::string pdf = PdfOf({"eins", "zwei", "drei"});
  std::atomic<bool> cancel{false};
  int calls = 0;
  // The flag goes up on the second call, and a third call would lower it again, so the count of 2
  // shows that the run really ended there.
  DocumentTextLimits limits{UINT64_MAX, &cancel, [&] { cancel = ++calls == 2; }};
  QCOMPARE(PdfText(pdf, limits).outcome, DocumentOutcome::Cancelled);
  QCOMPARE(calls, 2);
  // The limits still point at this flag, so it must be lowered before they are used again.
  cancel = false;
  calls = 0;
  limits.betweenPieces = [&] { ++calls; };
  QCOMPARE(PdfText(pdf, limits).outcome, DocumentOutcome::Ok);
  QCOMPARE(calls, 3);
}

void PdfTextTest::searchesATreeOfPdfs() {
  QTemporaryDir tree;
  // The file object closes at the end of the lambda, so the bytes are on disk before the search
  // starts.
  const auto write = [&](const QString& name, const std::string& bytes) {
    QFile file(tree.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  };
  // The needle is on the second page and written with a capital, while the query says "nadel"; the
  // picture-only file draws the same word but has no text to match.
  const std::string text = PdfOf({"erste Seite", "mit der Nadel"});
  write("bericht.pdf", text);
  write("leer.pdf", PdfOf({"ohne Nadel"}, true));
  write("gesperrt.pdf", LockedPdf());
  write("kaputt.pdf", text.substr(0, text.size() / 2));
  write("andere.pdf", PdfOf({"nichts"}));
  const std::string root = tree.path().toStdString() + "/";
  // The results must be the same without extra readers and with three. Host and state are made
  // anew each time, so that lines and counts do not add up over the rounds.
  for (int readers : {0, 3}) {
    RecordingHost host;
    host.Current.SearchDocuments = true;
    SearchRunState state;
    state.StartDirectory = root;
    PopplerPdfText pdf;
    SearchQuery query{"nadel", "", "*", root, host.Current};
    // The query keeps only a pointer, so the reader must outlive the run.
    query.Pdf = &pdf;
    RunSearchQuery(query, SystemFileSystem(), host, state, {readers, ProgressFiles::ReadAhead});
    QCOMPARE(host.Contents,
             (std::vector<std::string>{std::string(kSeparatorLine), "~/bericht.pdf"}));
    // Only the damaged file gets a line of its own. The locked one and the one without text show
    // up just in the counts below.
    QCOMPARE(host.Names,
             std::vector<std::string>{">>> kann ~/kaputt.pdf nicht lesen: beschädigt <<<"});
    QCOMPARE(state.Skipped.Of(FileSkip::NoText), 1);
    QCOMPARE(state.Skipped.Of(FileSkip::Encrypted), 1);
    QCOMPARE(state.Skipped.Of(FileSkip::Damaged), 1);
  }
}

QTEST_MAIN(PdfTextTest)
#include "pdf_text_test.moc"
