// Documents and archive members in the viewer of a real main window: the text of each format with
// its name in the encoding panel, its hits counted and stepped through with F3, a damaged or
// hostile container told in the names pane, and "Pfad kopieren" of a member's line.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "dragged_uris.h"
#include "engine/io/forwarding_file_system.h"
#include "engine/search/result_lines.h"
#include "form_test_support.h"
#include "menu_chooser.h"
#include "pdf_fixture.h"
#include "stand_in_programs.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/search_run/window_search_host.h"
#include "window_test.h"

using Chain = std::vector<std::string>;
// Lets a chain travel through the QVariant columns that addColumn and QFETCH use. A chain runs
// from the outside in, {"innen.tar.gz", "tief/notiz.txt"} being a file within an archive within
// the loaded file; an empty chain means the loaded file itself.
Q_DECLARE_METATYPE(Chain)

namespace {

// The machine's file system, but the file of the given name is told as large, and its first read
// waits until the test lets it go, on whichever thread it comes (a minute at the most, which only
// ends a test that never lets it go).
class HeldContainerFiles : public ForwardingFileSystem {
 public:
  // The slash put before the name makes Held() match a whole last path component: "gross.zip"
  // matches "/tmp/x/gross.zip" but not "/tmp/x/sehrgross.zip".
  explicit HeldContainerFiles(std::string name)
      : ForwardingFileSystem(SystemFileSystem()), name_("/" + std::move(name)) {}

  // Reads an atomic without taking the mutex, so the test can poll from the window's thread while
  // another thread sits in Wait().
  bool Waiting() const { return waiting_; }
  void Release() {
    // The flag is set under the mutex that Wait() checks it under, so a release cannot slip in
    // between that check and the sleep. It is never set back, so later reads, such as those of a
    // second load, pass without waiting.
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

  std::int64_t FileSize(const std::string& path) override {
    // Only the question by path gets the made-up size; Reader::Size() still tells the real one.
    return Held(path) ? 12'000'000 : Inner().FileSize(path);
  }
  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    std::unique_ptr<FileReader> reader = Inner().OpenRead(path);
    // A failed open goes back as null, so a Reader never wraps a missing inner reader.
    if (!Held(path) || !reader) return reader;
    return std::make_unique<Reader>(*this, std::move(reader));
  }

 private:
  // Keeps a reference to the file system that made it and must not outlive it.
  class Reader : public FileReader {
   public:
    Reader(HeldContainerFiles& files, std::unique_ptr<FileReader> inner)
        : files_(files), inner_(std::move(inner)) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      files_.Wait();
      return inner_->Read(buffer, size);
    }
    std::int64_t Size() override { return inner_->Size(); }

   private:
    HeldContainerFiles& files_;
    std::unique_ptr<FileReader> inner_;
  };

  bool Held(const std::string& path) const { return path.ends_with(name_); }
  void Wait() {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    // The wait gives the mutex up while it sleeps, which lets Release() take it. The predicate
    // covers waking without cause and a release that came before the wait. After the minute the
    // result is ignored and the read simply goes on.
    changed_.wait_for(lock, std::chrono::minutes(1), [this] { return released_; });
    waiting_ = false;
  }

  const std::string name_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  std::atomic<bool> waiting_ = false;
};

QByteArray Bytes(const std::string& bytes) {
  // The length is passed along because archive bytes contain zeros, at which a conversion from a
  // plain C string would end.
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class ViewerDocumentsTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Qt Test runs init() before and cleanup() after each test function, and for a test with a data
  // table around each row, so no row sees the window, directory or answers of another.
  void init();
  void cleanup();

  void showsTheTextAndNamesTheFormat_data();
  void showsTheTextAndNamesTheFormat();
  void f3StepsThroughTheHitsOfADocument();
  void documentIsShownAsBytesWhileDocumentsAreNotSearched();
  void damagedContainerIsToldInTheNamesPane_data();
  void damagedContainerIsToldInTheNamesPane();
  void memberLineLoadsItsMemberAndCopiesItsListedPath();
  void memberLineOpensAndDragsTheArchive();
  void escStopsTheTakeOutOfALargeContainer();

 private:
  // Writes the file, puts the search text into its box and loads the file, or its member, into
  // the viewer.
  void Load(const QString& name, const QByteArray& bytes, const Chain& members,
            const QString& primary);
  QString Path(const QString& name) const { return dir_->filePath(name); }
  // Writes an archive with two members, the second inside an archive in it, and their lines as
  // a search writes them into the contents pane.
  void WriteMemberLines();
  QString EncodingPanel() const { return form_->StatusPanelLabel(StatusPanel::Encoding)->text(); }

  std::unique_ptr<QTemporaryDir> dir_;
  // The texts of the questions the window put to the user; a test that expects no message box
  // checks that this is empty.
  QStringList asked_;
};

void ViewerDocumentsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(OpenWindow([this](TFormMain& form) { form.SetUserAnswers(RecordAndAnswerYes(asked_)); }));
  // Ticked for every test here; the one that wants the raw bytes unticks it again before loading.
  form_->cbSearchDocuments->setChecked(true);
}

void ViewerDocumentsTest::cleanup() {
  // The window goes first, while the directory it works on and the list its answers are recorded
  // in still stand.
  CloseWindow();
  asked_.clear();
  dir_.reset();
}

void ViewerDocumentsTest::Load(const QString& name, const QByteArray& bytes, const Chain& members,
                               const QString& primary) {
  // A failing QVERIFY leaves only this helper, not the test that called it, which then goes on to
  // its own checks.
  QVERIFY(WriteFile(Path(name), bytes));
  form_->SetStartDirectory(dir_->path().toStdString() + "/");
  // The search text has to be in place before the load, since the load counts and selects its hits
  // by it.
  form_->ComboBox1->setEditText(primary);
  form_->ChooseViewerFile(Path(name).toStdString(), members);
  // No result line was clicked to choose the file, so the action is enabled by hand. The load is
  // over when the click handler returns, which is why the tests can check the panes straight after
  // Load().
  form_->ActionOpen->setEnabled(true);
  form_->BitBtn3Click();
  form_->RichEdit3->setFocus();
}

void ViewerDocumentsTest::showsTheTextAndNamesTheFormat_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<Chain>("members");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("format");

  const std::string inner = ArchiveOf(ArchiveFormat::TarGz, {{"tief/notiz.txt", "Nadel tief"}});
  // UTF-16 little endian by hand: the byte order mark, then each ASCII character followed by a
  // zero byte. The 12 characters of "Nadel UTF-16" become 2 + 24 = 26 bytes.
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("Nadel UTF-16")) {
    utf16 += c;
    utf16 += '\0';
  }
  // Each paragraph ends in a line break in the extracted text, the last one too; text taken from
  // an archive member, further down, stays as it is.
  QTest::newRow("docx") << "bericht.docx" << Bytes(DocxOf({"Nadel im", "Bericht"})) << Chain{}
                        << "Nadel im\r\nBericht\r\n"
                        << "DOCX";
  QTest::newRow("xlsx") << "zahlen.xlsx" << Bytes(XlsxOf({{"Nadel", "42"}})) << Chain{}
                        << "Nadel\t42\r\n"
                        << "XLSX";
  QTest::newRow("odt") << "brief.odt" << Bytes(OdtOf({"Eine Nadel"})) << Chain{} << "Eine Nadel\r\n"
                       << "ODT";
  QTest::newRow("epub") << "roman.epub" << Bytes(EpubOf({"Nadel und Faden"})) << Chain{}
                        << "Nadel und Faden\r\n"
                        << "EPUB";
  QTest::newRow("pdf") << "scan.pdf" << Bytes(PdfOf({"Nadel auf Seite eins"})) << Chain{}
                       << "Nadel auf Seite eins\r\n"
                       << "PDF";
  // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
  // and the "e" of "Grüße" would become part of it. The panel puts the archive's format before the
  // member's encoding.
  QTest::newRow("zip member") << "daten.zip"
                              << Bytes(ArchiveOf(ArchiveFormat::Zip, {{"a.txt", "anderes"},
                                                                      {"2024/notiz.txt",
                                                                       "Gr\xC3\xBC\xC3\x9F"
                                                                       "e Nadel"}}))
                              << Chain{"2024/notiz.txt"} << "Grüße Nadel"
                              << "zip: UTF w/o BOM";
  QTest::newRow("tar.gz member") << "daten.tar.gz"
                                 << Bytes(ArchiveOf(ArchiveFormat::TarGz, {{"u.txt", utf16}}))
                                 << Chain{"u.txt"} << "Nadel UTF-16"
                                 << "tar.gz: UTF-16 LE wBOM";
  // The panel names the innermost archive, tar.gz and not zip. The member is plain ASCII, so no
  // encoding follows the format.
  QTest::newRow("member of an archive inside the archive")
      << "daten.zip" << Bytes(ArchiveOf(ArchiveFormat::Zip, {{"innen.tar.gz", inner}}))
      << Chain{"innen.tar.gz", "tief/notiz.txt"} << "Nadel tief"
      << "tar.gz";
}

void ViewerDocumentsTest::showsTheTextAndNamesTheFormat() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(Chain, members);
  QFETCH(QString, text);
  QFETCH(QString, format);

  Load(name, bytes, members, "Nadel");

  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), text);
  QCOMPARE(EncodingPanel(), format);
  QCOMPARE(form_->Label13->text(), QString("(1/1)"));
  QCOMPARE(form_->RichEdit3->SelLength(), 5);
  // Positions count UTF-8 bytes, not characters: in "Grüße Nadel" the hit starts at 8, as ü and ß
  // take two bytes each. Searching the std::string gives the same count.
  QCOMPARE(form_->RichEdit3->SelStart(), text.toStdString().find("Nadel"));
  QCOMPARE(form_->RichEdit1->LineCount(), 0);
  QVERIFY(asked_.isEmpty());
}

void ViewerDocumentsTest::f3StepsThroughTheHitsOfADocument() {
  Load("bericht.docx", Bytes(DocxOf({"erste Nadel", "keine", "zweite Nadel und Nadel"})), {},
       "Nadel");
  // "erste Nadel\r\nkeine\r\nzweite Nadel und Nadel\r\n"
  QCOMPARE(form_->Label13->text(), QString("(1/3)"));
  // The line breaks count as two: "erste " puts the first hit at 6. The third line starts at 13 +
  // 7 = 20, so "zweite " puts the second at 27, and "Nadel und " the third at 37.
  QCOMPARE(form_->RichEdit3->SelStart(), 6);
  QTest::keyClick(form_->RichEdit3, Qt::Key_F3);
  QCOMPARE(form_->RichEdit3->SelStart(), 27);
  QCOMPARE(form_->Label13->text(), QString("(2/3)"));
  QTest::keyClick(form_->RichEdit3, Qt::Key_F3);
  QCOMPARE(form_->RichEdit3->SelStart(), 37);
  QCOMPARE(form_->Label13->text(), QString("(3/3)"));
  QTest::keyClick(form_->RichEdit3, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(form_->RichEdit3->SelStart(), 27);
  QVERIFY(asked_.isEmpty());
}

// With the option off a document is a file like any other, as before the option came.
void ViewerDocumentsTest::documentIsShownAsBytesWhileDocumentsAreNotSearched() {
  form_->cbSearchDocuments->setChecked(false);
  Load("bericht.docx", Bytes(DocxOf({"Nadel"})), {}, "Nadel");
  // A DOCX file is a ZIP package, and "PK" is how the ZIP signature begins, so this text is the
  // raw file and not the paragraph in it.
  QVERIFY(QString::fromStdString(form_->RichEdit3->Text()).startsWith("PK"));
  QVERIFY(EncodingPanel() != "DOCX");
}

void ViewerDocumentsTest::damagedContainerIsToldInTheNamesPane_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<Chain>("members");
  QTest::addColumn<QString>("reason");

  std::string nested = ArchiveOf(ArchiveFormat::Zip, {{"unten.txt", "Nadel"}});
  // Three wrappings around the first archive make four ZIP levels. The outermost is daten.zip
  // itself, so the chain names stufe.zip three times before unten.txt.
  for (int level = 1; level < 4; ++level)
    nested = ArchiveOf(ArchiveFormat::Zip, {{"stufe.zip", nested}});
  QTest::newRow("no zip at all") << "daten.zip" << QByteArray("kein Archiv") << Chain{"a.txt"}
                                 << "beschädigt";
  QTest::newRow("damaged docx") << "bericht.docx" << QByteArray("PK kaputt") << Chain{}
                                << "beschädigt";
  QTest::newRow("damaged pdf") << "scan.pdf" << QByteArray("%PDF-1.4 kaputt") << Chain{}
                               << "beschädigt";
  QTest::newRow("encrypted member") << "daten.zip" << Bytes(ZipOf({{"a.txt", "Nadel"}}, "kennwort"))
                                    << Chain{"a.txt"} << "verschlüsselt";
  QTest::newRow("too deep") << "daten.zip" << Bytes(nested)
                            << Chain{"stufe.zip", "stufe.zip", "stufe.zip", "unten.txt"}
                            << "zu tief verschachtelt";
  // The archive is intact and only the member is missing, which has to be told apart from damage.
  QTest::newRow("member gone") << "daten.zip"
                               << Bytes(ArchiveOf(ArchiveFormat::Zip, {{"a.txt", "Nadel"}}))
                               << Chain{"b.txt"} << "nicht gefunden";
}

void ViewerDocumentsTest::damagedContainerIsToldInTheNamesPane() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(Chain, members);
  QFETCH(QString, reason);

  Load(name, bytes, members, "Nadel");

  QString shown = "~/" + name;
  // Builds the path as the pane shows it, for example "~/daten.zip » stufe.zip » stufe.zip »
  // stufe.zip » unten.txt".
  for (const std::string& member : members) shown += " » " + QString::fromStdString(member);
  QCOMPARE(form_->RichEdit1->LineCount(), 1);
  QCOMPARE(QString::fromStdString(form_->RichEdit1->Text()),
           ">>> kann " + shown + " nicht lesen: " + reason + " <<<");
  QCOMPARE(form_->RichEdit3->LineCount(), 0);
  // A load that failed must also have ended, or the window would go on taking itself for busy.
  QVERIFY(!form_->ViewerIsLoading());
  QVERIFY(asked_.isEmpty());
}

void ViewerDocumentsTest::WriteMemberLines() {
  QVERIFY(WriteFile(Path("daten.zip"),
                    Bytes(ArchiveOf(ArchiveFormat::Zip,
                                    {{"2024/notiz.txt", "erste Nadel"},
                                     {"innen.zip", ArchiveOf(ArchiveFormat::Zip,
                                                             {{"b.txt", "zweite Nadel"}})}}))));
  const std::string directory = dir_->path().toStdString() + "/";
  form_->SetStartDirectory(directory);
  form_->ComboBox1->setEditText("Nadel");
  // The lines go in through the host a search writes with, so no search has to run, yet each line
  // carries its hit and a click finds the file and its chain.
  WindowSearchHost host(*form_);
  const std::vector<Chain> chains = {{"2024/notiz.txt"}, {"innen.zip", "b.txt"}};
  for (const Chain& chain : chains) {
    ResultHit hit{HitKind::Content, directory, "daten.zip"};
    hit.Members = chain;
    // The fixed " » b.txt" holds for these two chains only: the one with more than one member ends
    // in that name.
    host.AppendHitLine(Pane::Contents,
                       "~/daten.zip » " + chain.front() + (chain.size() > 1 ? " » b.txt" : ""),
                       hit);
  }
}

// A member's line: the archive's path is the line's file, and the chain tells which member of it
// the viewer shows and the copied path names.
void ViewerDocumentsTest::memberLineLoadsItsMemberAndCopiesItsListedPath() {
  WriteMemberLines();

  ClickLine(form_->RichEdit2, 1);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("zweite Nadel"));
  QCOMPARE(form_->Label10->text(), QString("daten.zip » innen.zip » b.txt"));
  ClickLine(form_->RichEdit2, 0);
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("erste Nadel"));
  QCOMPARE(EncodingPanel(), QString("zip"));

  for (int line = 0; line < 2; ++line) {
    // Emptied before each copy, so that a path left from the round before cannot pass for this
    // one's.
    QApplication::clipboard()->clear();
    ClickLine(form_->RichEdit2, line);
    MenuChooser chooser("Pfad kopieren");
    QTest::keyClick(form_->RichEdit2, Qt::Key_Menu);
    // The copied form is the archive's path with the chain in braces, its members parted by
    // colons: daten.zip{innen.zip:b.txt}.
    QCOMPARE(QApplication::clipboard()->text(),
             Path("daten.zip") + (line == 0 ? "{2024/notiz.txt}" : "{innen.zip:b.txt}"));
  }
  // Both lines chosen: each member once, in line order.
  QApplication::clipboard()->clear();
  form_->RichEdit2->SetSelection(0, static_cast<int>(form_->RichEdit2->Text().size()));
  MenuChooser chooser("Pfad kopieren");
  QTest::keyClick(form_->RichEdit2, Qt::Key_Menu);
  QCOMPARE(QApplication::clipboard()->text(),
           Path("daten.zip") + "{2024/notiz.txt}\n" + Path("daten.zip") + "{innen.zip:b.txt}");
}

// The programs and the drag get the archive itself: a member is no file of its own.
void ViewerDocumentsTest::memberLineOpensAndDragsTheArchive() {
  WriteMemberLines();
  StandInPrograms programs;
  programs.Add("xdg-open");
  ClickLine(form_->RichEdit2, 1);
  MenuChooser chooser("Datei öffnen");
  QTest::keyClick(form_->RichEdit2, Qt::Key_Menu);
  QTRY_COMPARE(programs.Record("xdg-open"), Path("daten.zip").toUtf8() + QByteArray(1, '\0'));

  const QByteArray uris = DraggedUris(form_->RichEdit2, 1);
  // The slashes are kept out of the percent encoding so the path stays a path, and the line ends
  // in CR LF as in a text/uri-list.
  QCOMPARE(uris, "file://" + QUrl::toPercentEncoding(Path("daten.zip"), "/") + "\r\n");
}

// A large document or archive is taken out while the window answers: an Esc stops it, nothing is
// shown and nothing failed; the next load of it goes through.
void ViewerDocumentsTest::escStopsTheTakeOutOfALargeContainer() {
  // Declared before the window is opened with it, since the window reads through this object.
  HeldContainerFiles files("gross.zip");
  QVERIFY(OpenWindow({}, files));
  form_->cbSearchDocuments->setChecked(true);
  int step = 0;
  QTimer poll;
  // An interval of zero fires on each pass of the event loop. Load() does not return until the
  // take-out ends, so the timer gets its turn only because the window handles events meanwhile.
  poll.setInterval(0);
  connect(&poll, &QTimer::timeout, this, [&] {
    // The Esc is held back until a read is really blocked, so it falls within the take-out and
    // neither before nor after it. The release waits for a later tick; in the same one the read
    // could finish before the stop was seen.
    if (step == 0 && files.Waiting()) {
      QTest::keyClick(form_->RichEdit3, Qt::Key_Escape);
      step = 1;
    } else if (step == 1) {
      // A pass of the event loop after the Esc: the window has told the take-out to stop.
      files.Release();
      step = 2;
    }
  });
  poll.start();
  Load("gross.zip", Bytes(ArchiveOf(ArchiveFormat::Zip, {{"a.txt", "Nadel da"}})), {"a.txt"},
       "Nadel");
  poll.stop();

  // Proves that both the Esc and the release took place; without it the empty panes below could
  // come from a load that never got that far.
  QCOMPARE(step, 2);
  QVERIFY(!form_->ViewerIsLoading());
  QCOMPARE(form_->RichEdit3->LineCount(), 0);
  QCOMPARE(form_->RichEdit1->LineCount(), 0);
  // The Esc is used up by the load it stopped and leaves no cancel request behind.
  QVERIFY(!form_->RunState().CancelRequested);

  // The file and member are still chosen, and the reads no longer wait, so the same load now runs
  // to its end.
  form_->BitBtn3Click();
  QCOMPARE(QString::fromStdString(form_->RichEdit3->Text()), QString("Nadel da"));
  QCOMPARE(form_->Label13->text(), QString("(1/1)"));
  QCOMPARE(EncodingPanel(), QString("zip"));
  // Closed here and not left to cleanup(), which runs only after the local file system has been
  // destroyed.
  CloseWindow();
}

QTEST_MAIN(ViewerDocumentsTest)
#include "viewer_documents_test.moc"
