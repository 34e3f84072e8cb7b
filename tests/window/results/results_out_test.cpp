// Results taken out of the window through the context menus of the result panes and the viewer:
// files opened and shown in the file manager by stand-in programs and a stand-in file manager on
// a private session bus, paths and all results copied to the clipboard, all results saved
// byte for byte as the command line prints them, and a result line dragged out as its file.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <memory>

#include "dragged_uris.h"
#include "form_test_support.h"
#include "menu_chooser.h"
#include "private_session_bus.h"
#include "stand_in_file_manager.h"
#include "stand_in_programs.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// Answers the save dialog with a file name, as if typed and accepted.
class SaveDialogAnswer : public QObject {
 public:
  // The timer has to run before the dialog exists: a modal dialog holds the caller in its own
  // event loop, and only a timer firing inside that loop can answer it. Make the object before the
  // step that opens the dialog.
  explicit SaveDialogAnswer(const QString& fileName) {
    poll_.setInterval(0);
    connect(&poll_, &QTimer::timeout, this, [this, fileName] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // Ticks before the dialog is up, or while another modal widget is in front, do nothing and
      // the polling goes on.
      if (dialog == nullptr) return;
      // Stopped before accepting, so one object answers one dialog and no tick comes in while it
      // closes.
      poll_.stop();
      Title = dialog->windowTitle();
      dialog->selectFile(fileName);
      // QFileDialog declares accept() protected, QDialog public. The cast makes the call legal,
      // and as the method is virtual the file dialog's own version still runs.
      static_cast<QDialog*>(dialog)->accept();
    });
    poll_.start();
  }
  // Window title of the answered dialog; stays empty if none came up.
  QString Title;

 private:
  QTimer poll_;
};

// Compared as a whole list, so the order counts as well. The first three entries concern a file,
// the last two all results; entriesNeedAResultLine relies on these positions.
const QStringList kResultEntries = {"Datei öffnen", "Enthaltenden Ordner öffnen", "Pfad kopieren",
                                    "Alle Ergebnisse kopieren", "Ergebnisse speichern unter..."};
const QStringList kViewerEntries = {"Kopieren", "Alles markieren", "Datei öffnen"};

// A file that cannot be opened reads as empty, so a comparison proves something only where the
// expected bytes are not empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ResultsOutTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  // QtTest finds the rows of a test by the name of its slot with "_data" added, so the two have to
  // be renamed together.
  void openFileStartsTheOpenerWithTheRealPath_data();
  void openFileStartsTheOpenerWithTheRealPath();
  void folderIsShownByTheFileManagerWithTheFileSelected();
  void folderIsOpenedWhereNoFileManagerAnswers();
  void keyboardMenuCopiesThePathsAtTheCaret_data();
  void keyboardMenuCopiesThePathsAtTheCaret();
  void rightClickChoosesTheClickedLine_data();
  void rightClickChoosesTheClickedLine();
  void rightClickOnSelectedLinesKeepsThem();
  void copyAndSaveGiveWhatTheCommandLinePrints();
  void failedSaveKeepsTheOldFile_data();
  void failedSaveKeepsTheOldFile();
  void failedSaveNamesTheReason_data();
  void failedSaveNamesTheReason();
  void replacedFileKeepsModeAndOwner_data();
  void replacedFileKeepsModeAndOwner();
  void entriesNeedAResultLine();
  void viewerMenuCopiesAndSelects();
  void keyboardOpensTheMenuAtTheCaret_data();
  void keyboardOpensTheMenuAtTheCaret();
  void dragGivesTheFileAsUriList();

 private:
  void Search(const QString& primary);
  // Right-clicks the line of the pane wherever its caret is; a MenuChooser made before chooses
  // from the menu.
  void RightClickLine(TextPane* pane, int line);
  int LineOf(const TextPane* pane, const QString& text) const;
  QByteArray CommandLineOutput(const QString& primary);
  // Needs the tree that init makes. QtTest calls a _data slot before init, so the rows hold
  // relative paths and the test bodies turn them into full ones.
  QString Path(const QString& relative) const { return tree_->filePath(relative); }

  // Must stay in place as long as the window is open, since the window reads files from it.
  std::unique_ptr<QTemporaryDir> tree_;
  PrivateSessionBus bus_;
};

void ResultsOutTest::initTestCase() {
  // If this fails, QtTest runs none of the test slots.
  QVERIFY(bus_.Start());
}

void ResultsOutTest::cleanupTestCase() {
  bus_.Stop();
}

// Names pane: "Dateiname: ~/sub dir/nadel.txt"; contents pane: "~/bin.dat *",
// "~/brief 'a' \"b\".txt", "~/sub dir/notiz.txt", each group after its separator.
void ResultsOutTest::init() {
  tree_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tree_->isValid());
  QVERIFY(MakeDirectory(Path("sub dir")));
  QVERIFY(WriteFile(Path("brief 'a' \"b\".txt"), "eine nadel"));
  QVERIFY(WriteFile(Path("sub dir/notiz.txt"), "nadel\nzwei"));
  QVERIFY(WriteFile(Path("sub dir/nadel.txt"), "x"));
  // The length is given because a plain C string would end at the NUL. These are six bytes, five
  // letters and the NUL, which make the file a binary hit with the " *" mark.
  QVERIFY(WriteFile(Path("bin.dat"), QByteArray("nadel\0", 6)));
  QVERIFY(OpenWindow());
  // Has to be set for each new window, as several tests look for the "~/bin.dat *" line.
  form_->cbScanBinFile->setChecked(true);
}

void ResultsOutTest::cleanup() {
  // The window goes first, so that it never works on a tree that is already removed.
  CloseWindow();
  tree_.reset();
}

// The tree is the search root, which the panes show as "~": the line "~/sub dir/notiz.txt" stands
// for Path("sub dir/notiz.txt"). The tests read the result panes straight after this call.
void ResultsOutTest::Search(const QString& primary) {
  form_->ComboBox1->setEditText(primary);
  form_->ComboBox3->setEditText(tree_->path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
}

void ResultsOutTest::RightClickLine(TextPane* pane, int line) {
  pane->setFocus();
  // The caret rectangle at the start of the line gives a point in viewport coordinates. One pixel
  // to the right moves it off the line's edge and onto its first character.
  const QPoint point = pane->cursorRect(pane->LinePosition(line)).center() + QPoint(1, 0);
  // A click made by QtTest on a widget brings no context menu event with it, as a real one would.
  // Both are sent, in the order the platform delivers them: the click first, then the request for
  // the menu at the same point.
  QTest::mouseClick(pane->viewport(), Qt::RightButton, {}, point);
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, pane->viewport()->mapToGlobal(point));
  QApplication::sendEvent(pane->viewport(), &event);
}

// Gives the first line that equals the text in full, counted from 0, or -1 if there is none.
// Separator lines can occur more than once, and then the topmost is meant.
int ResultsOutTest::LineOf(const TextPane* pane, const QString& text) const {
  for (int line = 0; line < static_cast<int>(pane->LineCount()); ++line)
    if (QString::fromStdString(pane->Line(line)) == text) return line;
  return -1;
}

// Runs the command line program over the same tree, as the reference for copied and saved results.
// Its arguments must ask for the same search as init and Search do in the window, or the outputs
// differ. A program that does not start or takes over 60 seconds gives an empty result.
QByteArray ResultsOutTest::CommandLineOutput(const QString& primary) {
  QProcess cli;
  cli.start(GLIMMERDEX_CLI, {"-b", primary, tree_->path()});
  if (!cli.waitForFinished(60000)) return {};
  return cli.readAllStandardOutput();
}

void ResultsOutTest::openFileStartsTheOpenerWithTheRealPath_data() {
  QTest::addColumn<int>("pane");  // 1, 2 or 3: names, contents, viewer
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("file");
  QTest::newRow("file name hit") << 1 << "Dateiname: ~/sub dir/nadel.txt"
                                 << "sub dir/nadel.txt";
  QTest::newRow("quotes in the name") << 2 << "~/brief 'a' \"b\".txt"
                                      << "brief 'a' \"b\".txt";
  // The " *" belongs to the shown line only: "~/bin.dat *" has to open "bin.dat".
  QTest::newRow("binary hit, no mark") << 2 << "~/bin.dat *"
                                       << "bin.dat";
  QTest::newRow("the viewer's file") << 3 << "~/sub dir/notiz.txt"
                                     << "sub dir/notiz.txt";
}

void ResultsOutTest::openFileStartsTheOpenerWithTheRealPath() {
  QFETCH(int, pane);
  QFETCH(QString, line);
  QFETCH(QString, file);
  Search("nadel");
  StandInPrograms programs;
  programs.Add("xdg-open");
  MessageBoxCatcher catcher;
  MenuChooser chooser("Datei öffnen");
  TextPane* panes[] = {form_->RichEdit1, form_->RichEdit2, form_->RichEdit3};
  if (pane == 3) {
    ClickLine(form_->RichEdit2, LineOf(form_->RichEdit2, line));
    // The viewer may fill some time after the click, so the test waits for its first line before
    // it asks for the menu there.
    QTRY_VERIFY(form_->RichEdit3->LineCount() > 0);
    RightClickLine(form_->RichEdit3, 0);
  } else {
    const int number = LineOf(panes[pane - 1], line);
    // Without this a missing line would go on as -1 and the click would land somewhere else.
    QVERIFY(number >= 0);
    RightClickLine(panes[pane - 1], number);
  }

  QCOMPARE(chooser.Entries, pane == 3 ? kViewerEntries : kResultEntries);
  // The record must be the path and one NUL, which shows that spaces and quotes reached the
  // program as part of a single argument. The NUL is added as a QByteArray of length 1, because
  // the literal "\0" would add nothing. The program is another process, hence the waiting
  // comparison.
  QTRY_COMPARE(programs.Record("xdg-open"), Path(file).toUtf8() + QByteArray(1, '\0'));
  QVERIFY(catcher.Boxes.isEmpty());
}

void ResultsOutTest::folderIsShownByTheFileManagerWithTheFileSelected() {
  if (bus_.Address().isEmpty()) QSKIP("no dbus-daemon to run a session bus");
  // Must be on the bus before the menu entry is chosen, because the window looks for a file
  // manager at that moment.
  StandInFileManager fileManager(bus_.Address());
  QVERIFY(fileManager.Registered());
  Search("nadel");
  StandInPrograms programs;
  // Present only to show that it is not used when a file manager answers.
  programs.Add("xdg-open");
  MenuChooser chooser("Enthaltenden Ordner öffnen");

  RightClickLine(form_->RichEdit2, LineOf(form_->RichEdit2, "~/sub dir/notiz.txt"));

  QTRY_COMPARE(fileManager.Calls.size(), 1);
  // The URI keeps its slashes and encodes the rest, so "sub dir/notiz.txt" ends as
  // "sub%20dir/notiz.txt".
  QCOMPARE(fileManager.Calls[0],
           QStringList({QString::fromLatin1(
                            "file://" + QUrl::toPercentEncoding(Path("sub dir/notiz.txt"), "/")),
                        ""}));
  // That something does not happen cannot be waited for, so an opener started by mistake gets 100
  // ms to leave its record.
  QTest::qWait(100);
  QCOMPARE(programs.Record("xdg-open"), QByteArray());
}

void ResultsOutTest::folderIsOpenedWhereNoFileManagerAnswers() {
  Search("nadel");
  StandInPrograms programs;
  programs.Add("xdg-open");
  MessageBoxCatcher catcher;
  MenuChooser chooser("Enthaltenden Ordner öffnen");

  RightClickLine(form_->RichEdit1, LineOf(form_->RichEdit1, "Dateiname: ~/sub dir/nadel.txt"));

  // The opener gets the folder here, not the file in it: "sub dir", without "nadel.txt".
  QTRY_COMPARE(programs.Record("xdg-open"), Path("sub dir").toUtf8() + QByteArray(1, '\0'));
  QVERIFY(catcher.Boxes.isEmpty());
}

void ResultsOutTest::keyboardMenuCopiesThePathsAtTheCaret_data() {
  QTest::addColumn<int>("pane");  // 1 or 2: names, contents
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("selectedBelow");  // lines selected down from it with Shift+Down
  QTest::addColumn<QString>("route");
  QTest::addColumn<QStringList>("paths");
  // The platform's route: where it turns the menu key into a context menu event for the
  // window (X11), the window hands it to the focused pane.
  for (const QString route : {"menu key", "Shift+F10", "keyboard's context menu event"}) {
    QTest::addRow("names pane, caret line, %s", qPrintable(route))
        << 1 << "Dateiname: ~/sub dir/nadel.txt" << 0 << route
        << QStringList({"sub dir/nadel.txt"});
    QTest::addRow("contents pane, caret line, %s", qPrintable(route))
        << 2 << "~/brief 'a' \"b\".txt" << 0 << route << QStringList({"brief 'a' \"b\".txt"});
    // Two lines selected up to the start of the third: the binary hit without its mark.
    QTest::addRow("contents pane, two lines, %s", qPrintable(route))
        << 2 << "~/bin.dat *" << 2 << route << QStringList({"bin.dat", "brief 'a' \"b\".txt"});
  }
}

// One path a line, with no line break after the last: a single path pasted into a terminal
// must not run at once.
void ResultsOutTest::keyboardMenuCopiesThePathsAtTheCaret() {
  QFETCH(int, pane);
  QFETCH(QString, line);
  QFETCH(int, selectedBelow);
  QFETCH(QString, route);
  QFETCH(QStringList, paths);
  Search("nadel");
  // Empties what an earlier row copied, which could otherwise pass for this row's result.
  QApplication::clipboard()->clear();
  TextPane* target = pane == 1 ? form_->RichEdit1 : form_->RichEdit2;
  ClickLine(target, LineOf(target, line));
  for (int i = 0; i < selectedBelow; ++i) QTest::keyClick(target, Qt::Key_Down, Qt::ShiftModifier);
  MenuChooser chooser("Pfad kopieren");

  if (route == "menu key") {
    QTest::keyClick(target, Qt::Key_Menu);
  } else if (route == "Shift+F10") {
    QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
  } else {
    // The points are null, as a key press has no place on the screen. The menu has to go by the
    // caret and the selection instead.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(form_->windowHandle(), &event);
  }

  QStringList expected;
  for (const QString& path : paths) expected << Path(path);
  QCOMPARE(chooser.Entries, kResultEntries);
  QCOMPARE(QApplication::clipboard()->text(), expected.join('\n'));
}

void ResultsOutTest::rightClickChoosesTheClickedLine_data() {
  QTest::addColumn<int>("pane");
  QTest::addColumn<QString>("caretLine");
  QTest::addColumn<QString>("clickedLine");
  QTest::addColumn<QString>("file");
  QTest::newRow("names pane, caret on the separator")
      << 1 << "---------------------------------------------"
      << "Dateiname: ~/sub dir/nadel.txt"
      << "sub dir/nadel.txt";
  QTest::newRow("contents pane, caret on another file") << 2 << "~/brief 'a' \"b\".txt"
                                                        << "~/sub dir/notiz.txt"
                                                        << "sub dir/notiz.txt";
}

// The header, the mark of the shown file and the menu all take the clicked line.
void ResultsOutTest::rightClickChoosesTheClickedLine() {
  QFETCH(int, pane);
  QFETCH(QString, caretLine);
  QFETCH(QString, clickedLine);
  QFETCH(QString, file);
  Search("nadel");
  QApplication::clipboard()->clear();
  TextPane* target = pane == 1 ? form_->RichEdit1 : form_->RichEdit2;
  // The two lines must differ for the test to mean anything: if the menu went by the old caret,
  // the copied path would be that of the caret line or none at all.
  const int caret = LineOf(target, caretLine);
  const int clicked = LineOf(target, clickedLine);
  QVERIFY(caret >= 0 && clicked >= 0);
  ClickLine(target, caret);
  MenuChooser chooser("Pfad kopieren");

  RightClickLine(target, clicked);

  QCOMPARE(QApplication::clipboard()->text(), Path(file));
  // For "sub dir/nadel.txt" the tool tip is the full path of "sub dir" and Label10 reads
  // "nadel.txt".
  QCOMPARE(form_->Label9->toolTip(), QFileInfo(Path(file)).path());
  QCOMPARE(form_->Label10->text(), QFileInfo(file).fileName());
  QVERIFY(form_->ActionDirExp->isEnabled());
  // The mark and Label12 are checked for the contents pane only.
  if (pane == 2) {
    QCOMPARE(form_->RichEdit2->MarkedLine(), clicked);
    QCOMPARE(form_->Label12->text(), QFileInfo(file).fileName());
  }
}

// The menu then acts on all of them, and the pane still shows them selected.
void ResultsOutTest::rightClickOnSelectedLinesKeepsThem() {
  Search("nadel");
  QApplication::clipboard()->clear();
  TextPane* pane = form_->RichEdit2;
  const int first = LineOf(pane, "~/bin.dat *");
  ClickLine(pane, first);
  QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
  // Taken before the right click, to compare with afterwards.
  const auto selected = pane->SelLength();
  MenuChooser chooser("Pfad kopieren");

  // The second of the two selected lines, so the click falls inside the selection.
  // rightClickChoosesTheClickedLine covers a click outside one, which moves the choice.
  RightClickLine(pane, first + 1);

  QCOMPARE(QApplication::clipboard()->text(), Path("bin.dat") + "\n" + Path("brief 'a' \"b\".txt"));
  QCOMPARE(pane->SelStart(), pane->LinePosition(first));
  QCOMPARE(pane->SelLength(), selected);
}

void ResultsOutTest::copyAndSaveGiveWhatTheCommandLinePrints() {
  Search("nadel");
  const QByteArray printed = CommandLineOutput("nadel");
  // Makes sure the reference holds a real hit. An empty output from a failed run could otherwise
  // match an empty clipboard.
  QVERIFY(printed.contains("~/sub dir/notiz.txt\n"));
  {
    MenuChooser chooser("Alle Ergebnisse kopieren");
    // Clicked in the names pane, yet the copied text must hold the hits of the contents pane too.
    RightClickLine(form_->RichEdit1, 0);
  }
  QCOMPARE(QApplication::clipboard()->text().toUtf8(), printed);

  const QString saved = Path("saved.txt");
  MessageBoxCatcher catcher;
  // Both helpers must be waiting before the right click, since the menu and the save dialog come
  // up one after the other within that single call.
  SaveDialogAnswer answer(saved);
  MenuChooser chooser("Ergebnisse speichern unter...");
  RightClickLine(form_->RichEdit2, 1);

  QCOMPARE(answer.Title, QString("Ergebnisse speichern unter"));
  QCOMPARE(ReadAll(saved), printed);
  // A file of that name is replaced whole.
  QVERIFY(WriteFile(saved, QByteArray(printed.size() * 2, 'o')));
  // The old file is twice as long as the new text, so any bytes left over at its end would fail
  // the comparison. Called directly, so no dialog takes part.
  QVERIFY(form_->SaveResults(saved));
  QCOMPARE(ReadAll(saved), printed);
  QVERIFY(catcher.Boxes.isEmpty());
}

void ResultsOutTest::failedSaveKeepsTheOldFile_data() {
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("reason");
  QTest::newRow("write fails half way") << "file size limit"
                                        << "Datei zu groß";
  QTest::newRow("folder not writable") << "read-only folder"
                                       << "Keine Berechtigung";
}

// The old file keeps its bytes, no temporary file is left beside it, and an error box says so.
void ResultsOutTest::failedSaveKeepsTheOldFile() {
  QFETCH(QString, fault);
  QFETCH(QString, reason);
  if (fault == "read-only folder" && ::geteuid() == 0) QSKIP("root writes into any folder");
  Search("nadel");
  QVERIFY(MakeDirectory(Path("out")));
  const QString saved = Path("out/saved.txt");
  const QByteArray old = "the old results";
  QVERIFY(WriteFile(saved, old));
  // The limit holds for the whole process, so the old one is kept to be put back.
  rlimit savedLimit{};
  ::getrlimit(RLIMIT_FSIZE, &savedLimit);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the window can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  if (fault == "file size limit") {
    rlimit small = savedLimit;
    // Only the soft limit is lowered, since a process without root rights could not raise the hard
    // one again. "~/sub dir/notiz.txt" and its line break alone fill 20 bytes, so with the other
    // hits the write breaks off part of the way.
    small.rlim_cur = 20;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
  } else {
    // The old file itself stays writable, but nothing new can be created in the folder or renamed
    // into it.
    QVERIFY(QFile::setPermissions(Path("out"), QFile::ReadOwner | QFile::ExeOwner));
  }
  MessageBoxCatcher catcher;
  QVERIFY(!form_->SaveResults(saved));
  ::setrlimit(RLIMIT_FSIZE, &savedLimit);
  // Limit, signal handler and folder rights are put back ahead of the comparisons below, because a
  // failed one leaves the test at once. Without the write right the tree could not be removed
  // either.
  std::signal(SIGXFSZ, oldHandler);
  QFile::setPermissions(Path("out"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QCOMPARE(ReadAll(saved), old);
  // Hidden files are listed too, as a temporary name may begin with a dot.
  QCOMPARE(QDir(Path("out")).entryList(QDir::Files | QDir::Hidden), QStringList({"saved.txt"}));
  QCOMPARE(catcher.Boxes.size(), 1);
  QCOMPARE(catcher.Boxes[0].Title, QString("Fehler"));
  QCOMPARE(catcher.Boxes[0].Text,
           "Die Ergebnisse konnten nicht gespeichert werden:\n" + saved + "\n" + reason);
}

// Places that take no file: the box names the place and why, in German; what is there stays.
void ResultsOutTest::failedSaveNamesTheReason_data() {
  QTest::addColumn<QString>("place");  // relative: in the tree
  QTest::addColumn<QString>("reason");
  QTest::newRow("folder is a file") << "bin.dat/saved.txt"
                                    << "Ist kein Verzeichnis";
  QTest::newRow("folder missing") << "fehlt/saved.txt"
                                  << "Datei oder Verzeichnis nicht gefunden";
  QTest::newRow("a folder") << "sub dir"
                            << "Ist ein Verzeichnis";
  QTest::newRow("a pipe") << "rohr"
                          << "Ist keine gewöhnliche Datei";
  // The file exists, but its file system takes no new ones. Root passes the permission check and
  // meets a later error, hence the two texts.
  QTest::newRow("virtual file system")
      << "/proc/version"
      << (::geteuid() == 0 ? "Im Verzeichnis können keine Dateien angelegt werden"
                           : "Keine Berechtigung");
}

void ResultsOutTest::failedSaveNamesTheReason() {
  QFETCH(QString, place);
  QFETCH(QString, reason);
  Search("nadel");
  // Made for each row, before the listing below, so that it counts as already there. Opening a
  // pipe for writing blocks while nobody reads it, so a save that just opened its target would
  // hang here.
  QVERIFY(::mkfifo(QFile::encodeName(Path("rohr")).constData(), 0600) == 0);
  const QString target = place.startsWith('/') ? place : Path(place);
  // Compared after the save, to show that no file was added to or lost from the top of the tree.
  const QStringList before = QDir(tree_->path()).entryList(QDir::AllEntries | QDir::Hidden);
  MessageBoxCatcher catcher;
  QVERIFY(!form_->SaveResults(target));

  QCOMPARE(catcher.Boxes.size(), 1);
  QCOMPARE(catcher.Boxes[0].Text,
           "Die Ergebnisse konnten nicht gespeichert werden:\n" + target + "\n" + reason);
  QCOMPARE(QDir(tree_->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
  // lstat looks at the entry itself, so a regular file put in the pipe's place would be noticed.
  struct stat pipe {};
  QCOMPARE(::lstat(QFile::encodeName(Path("rohr")).constData(), &pipe), 0);
  QVERIFY(S_ISFIFO(pipe.st_mode));
  QCOMPARE(ReadAll(Path("bin.dat")), QByteArray("nadel\0", 6));
}

// A file saved over keeps who may do what with it; root may also give it back to its owner.
void ResultsOutTest::replacedFileKeepsModeAndOwner_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("otherOwner");
  QTest::newRow("read-only") << 0444 << false;
  QTest::newRow("group reads") << 0640 << false;
  QTest::newRow("executable") << 0755 << false;
  QTest::newRow("private") << 0600 << false;
  QTest::newRow("another user's") << 0644 << true;
}

void ResultsOutTest::replacedFileKeepsModeAndOwner() {
  QFETCH(int, mode);
  QFETCH(bool, otherOwner);
  // 0200 is the owner's write bit: 0444 has it off and is skipped without root, 0640 has it on and
  // runs for everybody. Giving a file to another user needs root as well.
  if (::geteuid() != 0 && (otherOwner || (mode & 0200) == 0))
    QSKIP("only root writes a file that is read-only or another user's");
  Search("nadel");
  const QByteArray printed = CommandLineOutput("nadel");
  const QString saved = Path("saved.txt");
  const QByteArray path = QFile::encodeName(saved);
  QVERIFY(WriteFile(saved, "the old results"));
  if (otherOwner) QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
  // Sets the exact bits, whatever the umask left when the file was written.
  QCOMPARE(::chmod(path.constData(), static_cast<mode_t>(mode)), 0);
  MessageBoxCatcher catcher;
  QVERIFY(form_->SaveResults(saved));

  QCOMPARE(ReadAll(saved), printed);
  struct stat after {};
  QCOMPARE(::stat(path.constData(), &after), 0);
  // st_mode also holds the file type. The mask leaves the permission bits: 0100640 becomes 0640.
  QCOMPARE(static_cast<int>(after.st_mode & 07777), mode);
  QCOMPARE(after.st_uid, otherOwner ? 65534u : ::geteuid());
  QVERIFY(catcher.Boxes.isEmpty());
}

// A line that stands for no file leaves the file entries off; all results stay in reach.
void ResultsOutTest::entriesNeedAResultLine() {
  Search("nadel");
  MenuChooser chooser("");
  RightClickLine(form_->RichEdit2, 0);  // the separator
  QCOMPARE(chooser.Entries, kResultEntries);
  // In the order of kResultEntries: the three file entries are off, copying and saving all results
  // stay on.
  QCOMPARE(chooser.Enabled, QList<bool>({false, false, false, true, true}));
}

void ResultsOutTest::viewerMenuCopiesAndSelects() {
  Search("nadel");
  ClickLine(form_->RichEdit2, LineOf(form_->RichEdit2, "~/sub dir/notiz.txt"));
  // The file "nadel\nzwei" has two lines. The selection steps below need it fully shown.
  QTRY_COMPARE(form_->RichEdit3->LineCount(), 2);
  // Puts the caret at the start with nothing selected, which is why "Kopieren" is expected to be
  // off in the first menu.
  form_->RichEdit3->SetSelStart(0);
  {
    MenuChooser chooser("");
    RightClickLine(form_->RichEdit3, 0);
    QCOMPARE(chooser.Entries, kViewerEntries);
    QVERIFY(!chooser.IsEnabled("Kopieren"));
  }
  {
    MenuChooser chooser("Alles markieren");
    RightClickLine(form_->RichEdit3, 0);
  }
  QCOMPARE(form_->RichEdit3->SelStart(), 0);
  // A line break counts as two positions in the pane although the file has one byte there: 5 + 2 +
  // 4 = 11. The copied text has a single line feed again, so it is 10 characters long.
  QCOMPARE(form_->RichEdit3->SelLength(), 11);  // "nadel" CR LF "zwei"
  QApplication::clipboard()->clear();
  MenuChooser chooser("Kopieren");
  // Sent without the click that RightClickLine makes first, so only the menu acts on the
  // selection.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          form_->RichEdit3->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(form_->RichEdit3->viewport(), &event);
  QCOMPARE(QApplication::clipboard()->text(), QString("nadel\nzwei"));
}

void ResultsOutTest::keyboardOpensTheMenuAtTheCaret_data() {
  QTest::addColumn<int>("pane");
  QTest::addColumn<bool>("menuKey");  // else Shift+F10
  for (int pane : {1, 2, 3}) {
    QTest::addRow("pane %d, menu key", pane) << pane << true;
    QTest::addRow("pane %d, Shift+F10", pane) << pane << false;
  }
}

void ResultsOutTest::keyboardOpensTheMenuAtTheCaret() {
  QFETCH(int, pane);
  QFETCH(bool, menuKey);
  Search("nadel");
  TextPane* panes[] = {form_->RichEdit1, form_->RichEdit2, form_->RichEdit3};
  TextPane* target = panes[pane - 1];
  // Focus is set without clicking a line, so the menu has to open wherever the search left the
  // caret.
  target->setFocus();
  MenuChooser chooser("");
  if (menuKey)
    QTest::keyClick(target, Qt::Key_Menu);
  else
    QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
  QCOMPARE(chooser.Entries, pane == 3 ? kViewerEntries : kResultEntries);
}

// The drag is looked at while it runs, then called off.
void ResultsOutTest::dragGivesTheFileAsUriList() {
  Search("nadel");
  TextPane* pane = form_->RichEdit2;
  pane->setFocus();
  const QByteArray uris = DraggedUris(pane, LineOf(pane, "~/brief 'a' \"b\".txt"));
  // In a URI list each line ends with CR LF, even a single one. Spaces and both kinds of quotes
  // are encoded: "brief%20%27a%27%20%22b%22.txt".
  QCOMPARE(uris, "file://" + QUrl::toPercentEncoding(Path("brief 'a' \"b\".txt"), "/") + "\r\n");
}

// Creates the QApplication that the widgets need and runs the slots. The class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(ResultsOutTest)
#include "results_out_test.moc"
