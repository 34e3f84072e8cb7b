// The directory chooser and the file manager launch: the chooser's three linked lists driven by
// keys and clicks, how the location box goes in and comes back through it, and what the main
// window starts for the selected result's directory (a stand-in opener records it).
#include <unistd.h>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <set>

#include "dialogs/form_sel_dir.h"
#include "engine/io/file_system.h"
#include "form_test_support.h"
#include "modal_window.h"
#include "stand_in_programs.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// The machine's file system with directories that cannot be listed and paths that went away.
class FaultyFileSystem : public FileSystem {
 public:
  // Paths are matched as whole strings, so an entry for a directory affects neither what lies
  // below it nor the same path spelled with a trailing separator.
  std::set<std::string> Unlistable;
  // The sets are consulted on each call, so a test can add a path here while the chooser is open
  // and its next question about that path gets the new answer.
  std::set<std::string> Gone;

  // A path in either set gives an empty listing; other paths are read from the real disk.
  DirListing ListDirectory(const std::string& path) override {
    if (Unlistable.count(path) || Gone.count(path)) return {};
    return SystemFileSystem().ListDirectory(path);
  }
  // Only Gone counts here. An unlistable directory still answers true, which sets it apart from a
  // missing one: it can be opened but shows nothing.
  bool IsDirectory(const std::string& path) override {
    return !Gone.count(path) && SystemFileSystem().IsDirectory(path);
  }
  std::int64_t FileSize(const std::string& path) override {
    return SystemFileSystem().FileSize(path);
  }
  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    return SystemFileSystem().OpenRead(path);
  }
};

// The texts come in row order, so a comparison with an expected list checks the sorting as well as
// the contents.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

// The last entry called text: a subdirectory comes after the path above it.
QListWidgetItem* Entry(const QListWidget* list, const QString& text) {
  // Two rows can carry the same text, for example when the temporary path has a component named
  // like a subdirectory. findItems returns them in row order, so the last is the lower one; null
  // means no row matches.
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.last();
}

// Opens an entry of the directory list as a person does: a double click, or Enter on it.
void Open(TFormSelDir* chooser, const QString& text, bool byDoubleClick) {
  QListWidget* list = chooser->DirectoryListBox1;
  QListWidgetItem* item = Entry(list, text);
  // QVERIFY2 returns from this helper only. The failure is recorded, but the calling test goes on
  // with its next statement, so further failures may follow from this one.
  QVERIFY2(item != nullptr, qPrintable(text));
  if (byDoubleClick) {
    // The window system sends a press and a release before the double click, and another after.
    const QPoint at = list->visualItemRect(item).center();
    // The item's rectangle is in viewport coordinates, so the events go to the viewport. The point
    // is worked out beforehand because opening a directory changes the list, and the item may no
    // longer exist after the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
  } else {
    // Making the entry current only selects it; the Return key is what opens the directory.
    list->setCurrentItem(item);
    QTest::keyClick(list, Qt::Key_Return);
  }
}

// Chooses a volume as with the keyboard: the box's list opened, the entry taken with Enter.
void ChooseDrive(QComboBox* box, int index) {
  // Going through the popup makes this a choice by the user. Setting the index from code would
  // change the box too, but Qt emits its activated signal only for a user's choice.
  box->showPopup();
  box->view()->setCurrentIndex(box->model()->index(index, 0));
  QTest::keyClick(box->view(), Qt::Key_Return);
}

// Each entry carries its root path as a byte array in the item data, so the lookup does not depend
// on the text shown. It gives -1 when the volume is not offered.
int DriveIndex(const QComboBox* box, const std::string& root) {
  return box->findData(QByteArray::fromStdString(root));
}

// The mount points of the kernel's virtual file systems that the machine has.
QStringList VirtualMountPoints() {
  // A line such as "22 28 0:21 / /proc rw shared:5 - proc proc rw" has its mount point in field 4.
  // The number of optional fields before the dash varies, so the type is found relative to it:
  // here the dash is field 7 and the type, proc, field 8.
  QStringList points;
  QFile table("/proc/self/mountinfo");
  // Without a readable table the list is empty, and the caller's loop then has nothing to compare.
  if (!table.open(QIODevice::ReadOnly)) return points;
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    const int dash = fields.indexOf("-");
    // This keeps both later accesses in range: field 4 must lie before the dash and the type after
    // it. The empty piece behind the last newline has no dash, gives -1 and is skipped here too.
    if (dash < 5 || dash + 1 >= fields.size()) continue;
    // The table writes a blank inside a path as \040. It is turned back so that the mount point
    // can equal a root taken from the box.
    if (QList<QByteArray>{"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2"}.contains(
            fields[dash + 1]))
      points << QString::fromUtf8(fields[4]).replace("\\040", " ");
  }
  return points;
}

// The process's working directory is path while this lives.
class WorkingDirectory {
 public:
  // The old directory is stored by the initialiser, before the body changes it. The setting
  // belongs to the whole process, so relative paths everywhere follow it.
  explicit WorkingDirectory(const QString& path) : before_(QDir::currentPath()) {
    QDir::setCurrent(path);
  }
  // Restoring in the destructor also covers a test that a failed check leaves early.
  ~WorkingDirectory() { QDir::setCurrent(before_); }
  // A copy would restore the directory a second time, at the end of its own life, so copying is
  // ruled out.
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  QString before_;
};

}  // namespace

// Qt Test runs init and cleanup around every data row, so each row gets a freshly built tree and a
// new main window. ChooserDirectory is shared with the chooser in both directions: it names the
// directory to start in, and afterwards holds the choice, or is empty after a cancel. Tests that
// build a TFormSelDir themselves use it directly; those that click in the main window start from
// its location box instead.
class DirChooserTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void listsPathSubdirectoriesAndFiles();
  void namesWithLineBreaksAreMarked();
  void opensADirectory_data();
  void opensADirectory();
  void escInEveryControlCancels_data();
  void escInEveryControlCancels();
  void buttonsTakeTheOpenedDirectoryOrNothing_data();
  void buttonsTakeTheOpenedDirectoryOrNothing();
  void driveBoxOffersRealVolumesAndMovesToTheRoot();
  void vanishedVolumeIsSkipped();
  void unlistableDirectoryShowsEmpty();
  void unreadableDirectoryShowsEmpty();
  void locationGoesThroughTheChooser_data();
  void locationGoesThroughTheChooser();
  void relativeLocationIsBelowTheWorkingDirectory_data();
  void relativeLocationIsBelowTheWorkingDirectory();
  void fileManagerGetsTheDirectoryUnchanged_data();
  void fileManagerGetsTheDirectoryUnchanged();
  void fileManagerFailureIsShown_data();
  void fileManagerFailureIsShown();

 private:
  // The argument begins with a slash, or is empty for the tree's own root. A trailing slash is
  // kept, so Path("/a/") and Path("/a") are different strings.
  std::string Path(const QString& relative) const {
    return (tree_.path() + relative).toStdString();
  }

  // Created once with the test object, so its path stays the same for all tests, while the
  // contents are removed and rebuilt around each one.
  QTemporaryDir tree_;
};

void DirChooserTest::init() {
  QVERIFY(tree_.isValid());
  QVERIFY(MakeDirectory(tree_.filePath("a/sub")));
  QVERIFY(MakeDirectory(tree_.filePath("a/sub2")));
  QVERIFY(MakeDirectory(tree_.filePath("b")));
  QVERIFY(WriteFile(tree_.filePath("a/one.txt"), "1"));
  QVERIFY(WriteFile(tree_.filePath("a/two.xml"), "2"));
  QVERIFY(WriteFile(tree_.filePath("a/sub/deep.txt"), "3"));
  // The trailing separator is deliberate input: the tests expect the chooser to report the same
  // directory without it. It also lets a cancel be recognised, since the value is not empty
  // beforehand.
  ChooserDirectory = Path("/a/");
  QVERIFY(OpenWindow());
}

void DirChooserTest::cleanup() {
  CloseWindow();
  // One test takes all permissions from this directory. They must be back before the removal,
  // which otherwise could not list the directory to delete deep.txt. Cleanup also runs after a
  // failed test, so the next one is not affected.
  QFile::setPermissions(tree_.filePath("a/sub"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The removal takes the tree's root with it. It is made again at the same path because tree_
  // keeps naming that path for the next init.
  QDir(tree_.path()).removeRecursively();
  QVERIFY(QDir().mkpath(tree_.path()));
}

void DirChooserTest::listsPathSubdirectoriesAndFiles() {
  // The window is never shown here, so everything checked below has to be filled in by the
  // constructor.
  const TFormSelDir chooser;
  QCOMPARE(chooser.windowTitle(), QString("Verzeichnis auswählen"));
  QCOMPARE(chooser.Directory(), Path("/a"));

  // The expected rows are the root, each component of the path and then the subdirectories. For a
  // tree at /tmp/x they are "/", "tmp", "x", "a", "sub" and "sub2"; skipping empty parts drops the
  // piece before the leading slash.
  QStringList path{"/"};
  path << tree_.path().split('/', Qt::SkipEmptyParts) << "a";
  QCOMPARE(Texts(chooser.DirectoryListBox1), QStringList(path) << "sub"
                                                               << "sub2");
  // The current row is the opened directory itself, in the middle of the list, with its
  // subdirectories below it.
  QCOMPARE(chooser.DirectoryListBox1->currentItem()->text(), QString("a"));
  QCOMPARE(Texts(chooser.FileListBox1), QStringList({"one.txt", "two.xml"}));
  QCOMPARE(chooser.Label5->text(), tree_.path() + "/a");
  QCOMPARE(chooser.Label2->text(), QString("&Dateien: (*.*)"));

  // A staircase: each step of the path one further in, the subdirectories one step further.
  const QListWidget* list = chooser.DirectoryListBox1;
  const QSize root = list->itemDelegate()->sizeHint({}, list->model()->index(0, 0));
  // Row path.size() is the first one after the path, "sub". With a tree at /tmp/x the path has
  // four rows, so this is row 4, and its hint must be more than 10 * 3 = 30 pixels wider than the
  // root's.
  const QSize sub = list->itemDelegate()->sizeHint({}, list->model()->index(path.size(), 0));
  QCOMPARE(root.height(), 16);
  QVERIFY(sub.width() > root.width() + 10 * (path.size() - 1));
}

// A name's line break shows as the result lines mark it, in the lists and in the path above them.
void DirChooserTest::namesWithLineBreaksAreMarked() {
  QVERIFY(MakeDirectory(tree_.filePath("a/l\nf")));
  // Carriage return and line feed are marked one by one, so this name is expected with two marks
  // in a row.
  QVERIFY(WriteFile(tree_.filePath("a/l\nf/x\r\ny.txt"), "1"));
  TFormSelDir chooser;
  chooser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chooser));
  QVERIFY(Entry(chooser.DirectoryListBox1, "l↵f") != nullptr);

  Open(&chooser, "l↵f", false);
  // Only the display is marked. The directory handed on keeps the real line feed, as the marked
  // name does not exist on disk.
  QCOMPARE(chooser.Directory(), Path("/a/l\nf"));
  QCOMPARE(chooser.DirectoryListBox1->currentItem()->text(), QString("l↵f"));
  QCOMPARE(Texts(chooser.FileListBox1), QStringList({"x↵↵y.txt"}));
  QCOMPARE(chooser.Label5->text(), tree_.path() + "/a/l↵f");
}

void DirChooserTest::opensADirectory_data() {
  QTest::addColumn<bool>("byDoubleClick");
  QTest::newRow("double click") << true;
  QTest::newRow("Enter") << false;
}

// Down into a subdirectory and back up through the path; Enter never closes the window.
void DirChooserTest::opensADirectory() {
  QFETCH(bool, byDoubleClick);
  TFormSelDir chooser;
  chooser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chooser));

  Open(&chooser, "sub", byDoubleClick);
  QCOMPARE(chooser.Directory(), Path("/a/sub"));
  QCOMPARE(chooser.DirectoryListBox1->currentItem()->text(), QString("sub"));
  QCOMPARE(Texts(chooser.FileListBox1), QStringList({"deep.txt"}));
  QCOMPARE(chooser.Label5->text(), tree_.path() + "/a/sub");

  // This goes up two levels in one step, from a/sub to the tree's root, through the path entry
  // with that name. The root holds no files, and its subdirectory b, which was not listed below a,
  // must now appear.
  Open(&chooser, QDir(tree_.path()).dirName(), byDoubleClick);
  QCOMPARE(chooser.Directory(), Path(""));
  QCOMPARE(Texts(chooser.FileListBox1), QStringList());
  QVERIFY(Entry(chooser.DirectoryListBox1, "b") != nullptr);
  QVERIFY(chooser.isVisible());
}

void DirChooserTest::escInEveryControlCancels_data() {
  QTest::addColumn<int>("control");
  QTest::newRow("ok") << 0;
  QTest::newRow("cancel") << 1;
  QTest::newRow("drive box") << 2;
  QTest::newRow("file list") << 3;
  QTest::newRow("directory list") << 4;
}

void DirChooserTest::escInEveryControlCancels() {
  QFETCH(int, control);
  TFormSelDir chooser;
  chooser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chooser));
  // The order must match the numbers in the data function, where each row's value is an index into
  // this array.
  QWidget* const controls[] = {chooser.Button1, chooser.Button2, chooser.DriveComboBox1,
                               chooser.FileListBox1, chooser.DirectoryListBox1};

  QTest::keyClick(controls[control], Qt::Key_Escape);

  QVERIFY(!chooser.isVisible());
  // Init had set a directory here, so an empty value shows that Esc cleared it and did not merely
  // leave it alone.
  QCOMPARE(ChooserDirectory, std::string());
}

void DirChooserTest::buttonsTakeTheOpenedDirectoryOrNothing_data() {
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("how");  // "click", "Enter" or "Alt"
  // Three ways for each of the two buttons give six rows.
  for (const QString how : {"click", "Enter", "Alt"}) {
    QTest::newRow(qPrintable("ok by " + how)) << true << how;
    QTest::newRow(qPrintable("cancel by " + how)) << false << how;
  }
}

// A subdirectory only selected, not opened, is not the choice.
void DirChooserTest::buttonsTakeTheOpenedDirectoryOrNothing() {
  QFETCH(bool, ok);
  QFETCH(QString, how);
  TFormSelDir chooser;
  chooser.show();
  // The wait is for an active window, not just an exposed one, because focus and the Alt shortcuts
  // depend on activation.
  QVERIFY(QTest::qWaitForWindowActive(&chooser));
  // With "sub" current but "a" still opened, OK has to give /a; a chooser that took the selected
  // row would give /a/sub.
  chooser.DirectoryListBox1->setCurrentItem(Entry(chooser.DirectoryListBox1, "sub"));
  QPushButton* button = ok ? chooser.Button1 : chooser.Button2;

  if (how == "click") {
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (how == "Enter") {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
  } else {
    // The mnemonic goes to the window rather than to a button, so the shortcut itself has to find
    // the right one: Alt+O for OK, Alt+B for cancel.
    QTest::keyClick(&chooser, ok ? Qt::Key_O : Qt::Key_B, Qt::AltModifier);
  }

  // A button's mnemonic shows the press before it clicks.
  QTRY_VERIFY(!chooser.isVisible());
  QCOMPARE(ChooserDirectory, ok ? Path("/a") : std::string());
}

void DirChooserTest::driveBoxOffersRealVolumesAndMovesToTheRoot() {
  TFormSelDir chooser;
  chooser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chooser));
  QComboBox* box = chooser.DriveComboBox1;

  QStringList roots;
  for (int index = 0; index < box->count(); ++index)
    roots << QString::fromUtf8(box->itemData(index).toByteArray());
  QVERIFY(roots.contains("/"));
  for (const QString& point : VirtualMountPoints())
    QVERIFY2(!roots.contains(point), qPrintable(point));
  // The volume preselected for the start directory must contain it, so its root has to be a prefix
  // of the tree's path.
  const QString current = roots.value(box->currentIndex());
  QVERIFY2(tree_.path().startsWith(current), qPrintable(current));

  ChooseDrive(box, DriveIndex(box, "/"));
  QCOMPARE(chooser.Directory(), std::string("/"));
  QCOMPARE(chooser.DirectoryListBox1->currentItem()->text(), QString("/"));
  // The index is looked up again after the move rather than remembered, since the box's entries
  // can change when a volume is chosen.
  QCOMPARE(box->currentIndex(), DriveIndex(box, "/"));
}

void DirChooserTest::vanishedVolumeIsSkipped() {
  FaultyFileSystem files;
  // The chooser keeps asking this object while it is open, so files is declared first and thereby
  // destroyed last.
  TFormSelDir chooser(nullptr, files);
  chooser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chooser));
  const QStringList listed = Texts(chooser.DirectoryListBox1);
  const int root = DriveIndex(chooser.DriveComboBox1, "/");
  QVERIFY(root >= 0);

  // The root goes away only after the box has been filled, so the box still offers it and the
  // choice below meets a volume that is no longer there.
  files.Gone.insert("/");
  ChooseDrive(chooser.DriveComboBox1, root);

  // The dead entry is dropped from the box, while the opened directory and its list stay exactly
  // as they were.
  QCOMPARE(DriveIndex(chooser.DriveComboBox1, "/"), -1);
  QCOMPARE(chooser.Directory(), Path("/a"));
  QCOMPARE(Texts(chooser.DirectoryListBox1), listed);
  QVERIFY(chooser.isVisible());
}

void DirChooserTest::unlistableDirectoryShowsEmpty() {
  FaultyFileSystem files;
  // The path is entered without a trailing separator, in the form the chooser reports, and before
  // construction, because the constructor already lists the directory.
  files.Unlistable.insert(Path("/a"));
  const TFormSelDir chooser(nullptr, files);

  QCOMPARE(chooser.Directory(), Path("/a"));
  QCOMPARE(chooser.DirectoryListBox1->currentItem()->text(), QString("a"));
  // Nothing follows the opened directory's own row, although sub and sub2 exist on disk: the empty
  // listing is shown as an empty directory, with no fallback to another one.
  QCOMPARE(chooser.DirectoryListBox1->currentRow(), chooser.DirectoryListBox1->count() - 1);
  QCOMPARE(chooser.FileListBox1->count(), 0);
}

// A normal user's directory without any permission, opened from its parent.
void DirChooserTest::unreadableDirectoryShowsEmpty() {
  // Permission bits do not stop root from reading, so the case cannot be produced under that
  // account.
  if (::geteuid() == 0) QSKIP("root reads every directory");
  // Empty flags remove every permission, including the owner's. Cleanup gives them back.
  QVERIFY(QFile::setPermissions(tree_.filePath("a/sub"), {}));
  TFormSelDir chooser;
  chooser.show();
  QVERIFY(QTest::qWaitForWindowExposed(&chooser));

  Open(&chooser, "sub", false);

  QCOMPARE(chooser.Directory(), Path("/a/sub"));
  QCOMPARE(chooser.DirectoryListBox1->currentRow(), chooser.DirectoryListBox1->count() - 1);
  QCOMPARE(chooser.FileListBox1->count(), 0);
}

void DirChooserTest::locationGoesThroughTheChooser_data() {
  QTest::addColumn<QString>("location");  // "R" stands for the tree
  QTest::addColumn<QString>("maskBefore");
  QTest::addColumn<QString>("open");
  QTest::addColumn<QString>("finish");  // "ok", "cancel", "Esc" or "close"
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("result");

  QTest::newRow("directory and mask") << "R/a/*.xml"
                                      << ""
                                      << "sub"
                                      << "ok"
                                      << "R/a"
                                      << "R/a/sub/*.xml";
  // The last part names an existing directory, so it is not taken for a mask, and *.* is supplied
  // instead.
  QTest::newRow("plain directory") << "R/a"
                                   << ""
                                   << ""
                                   << "ok"
                                   << "R/a"
                                   << "R/a/*.*";
  QTest::newRow("directory with separator") << "R/a/"
                                            << ""
                                            << "sub2"
                                            << "ok"
                                            << "R/a"
                                            << "R/a/sub2/*.*";
  QTest::newRow("empty box keeps the mask before") << ""
                                                   << "*.txt"
                                                   << ""
                                                   << "ok"
                                                   << "/"
                                                   << "//*.txt";
  // A directory that does not exist makes the chooser start at the root.
  QTest::newRow("missing directory, no mask yet") << "R/missing"
                                                  << ""
                                                  << ""
                                                  << "ok"
                                                  << "/"
                                                  << "/";
  QTest::newRow("root") << "/"
                        << ""
                        << ""
                        << "ok"
                        << "/"
                        << "//*.*";
  // The subdirectory was opened before the cancel, yet the box must show its earlier text again,
  // mask included.
  QTest::newRow("cancel") << "R/a/*.xml"
                          << ""
                          << "sub"
                          << "cancel"
                          << "R/a"
                          << "R/a/*.xml";
  QTest::newRow("Esc") << "R/a/*.xml"
                       << ""
                       << "sub"
                       << "Esc"
                       << "R/a"
                       << "R/a/*.xml";
  QTest::newRow("title bar's close") << "R/a/*.xml"
                                     << ""
                                     << "sub"
                                     << "close"
                                     << "R/a"
                                     << "R/a//*.xml";
}

void DirChooserTest::locationGoesThroughTheChooser() {
  QFETCH(QString, location);
  QFETCH(QString, maskBefore);
  QFETCH(QString, open);
  QFETCH(QString, finish);
  QFETCH(QString, start);
  QFETCH(QString, result);
  // Every capital R in a text is replaced, so the rows must not use that letter for anything else.
  // The inserted path is not searched again, so an R inside the temporary path does no harm.
  const auto expand = [this](QString text) { return text.replace("R", tree_.path()); };
  form_->ComboBox3->setEditText(expand(location));
  form_->SetFileMask(maskBefore.toStdString());

  QString started;
  // The handler has to be registered before the click, because the chooser is modal and the click
  // does not return until it has closed. For the same reason the captured locals are still alive
  // when the handler runs.
  WhenModal<TFormSelDir>([&](TFormSelDir* chooser) {
    // The start directory is read first, as opening an entry changes it.
    started = QString::fromStdString(chooser->Directory());
    if (!open.isEmpty()) Open(chooser, open, false);
    if (finish == "ok") QTest::mouseClick(chooser->Button1, Qt::LeftButton);
    if (finish == "cancel") QTest::mouseClick(chooser->Button2, Qt::LeftButton);
    if (finish == "Esc") QTest::keyClick(chooser->FileListBox1, Qt::Key_Escape);
    if (finish == "close") chooser->close();
  });
  QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);

  QCOMPARE(started, expand(start));
  QCOMPARE(form_->ComboBox3->currentText(), expand(result));
  // No chooser may remain as a child of the main window; otherwise each use would leave one more
  // behind.
  QVERIFY(form_->findChildren<TFormSelDir*>().isEmpty());
}

void DirChooserTest::relativeLocationIsBelowTheWorkingDirectory_data() {
  QTest::addColumn<QString>("location");
  QTest::addColumn<QString>("open");
  QTest::addColumn<QString>("start");  // relative to the tree
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QString>("result");

  QTest::newRow("plain name") << "a"
                              << ""
                              << "/a" << QStringList{"one.txt", "two.xml"} << "/a/*.*";
  QTest::newRow("name and mask") << "a/*.xml"
                                 << "sub"
                                 << "/a" << QStringList{"one.txt", "two.xml"} << "/a/sub/*.xml";
  // The dot and the trailing separator both disappear: the full path is that of a, without a "/./"
  // in it.
  QTest::newRow("dot and separator") << "./a/"
                                     << "sub2"
                                     << "/a" << QStringList{"one.txt", "two.xml"} << "/a/sub2/*.*";
  // The last part is a directory here, so both levels belong to the path and no mask is split off.
  QTest::newRow("two levels") << "a/sub"
                              << ""
                              << "/a/sub" << QStringList{"deep.txt"} << "/a/sub/*.*";
}

// A location typed (or given on the command line) relative to the working directory, as the
// search takes it: the chooser lists that directory and hands back its full path.
void DirChooserTest::relativeLocationIsBelowTheWorkingDirectory() {
  QFETCH(QString, location);
  QFETCH(QString, open);
  QFETCH(QString, start);
  QFETCH(QStringList, files);
  QFETCH(QString, result);
  // Set before the location is entered and kept until the test returns, so the name is resolved
  // against the tree throughout.
  const WorkingDirectory working(tree_.path());
  form_->ComboBox3->setEditText(location);

  QString started;
  QStringList listed;
  WhenModal<TFormSelDir>([&](TFormSelDir* chooser) {
    started = QString::fromStdString(chooser->Directory());
    // The file list is read before an entry is opened, since it then shows the other directory's
    // files.
    listed = Texts(chooser->FileListBox1);
    if (!open.isEmpty()) Open(chooser, open, false);
    QTest::mouseClick(chooser->Button1, Qt::LeftButton);
  });
  QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);

  QCOMPARE(started, tree_.path() + start);
  QCOMPARE(listed, files);
  QCOMPARE(form_->ComboBox3->currentText(), tree_.path() + result);
}

void DirChooserTest::fileManagerGetsTheDirectoryUnchanged_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("blanks") << "with  two blanks";
  QTest::newRow("quotes") << "it's \"quoted\"";
  QTest::newRow("leading dash") << "-dash";
  // A shell given this name would run the commands in it and expand the star; passed as a plain
  // argument it arrives character for character.
  QTest::newRow("shell characters") << "$(touch x); `ls` & | *";
}

void DirChooserTest::fileManagerGetsTheDirectoryUnchanged() {
  QFETCH(QString, name);
  QVERIFY(MakeDirectory(tree_.filePath(name)));
  StandInPrograms programs;
  programs.Add("xdg-open");
  MessageBoxCatcher catcher;
  form_->SetChosenDirectory(Path("/" + name + "/"));
  // No search has been run and no result selected, so the test enables the action itself.
  form_->ActionDirExp->setEnabled(true);

  QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);

  // The expected record is the directory followed by one zero byte, that is, a single argument; a
  // name split at its blanks would give several. The comparison is retried because the opener runs
  // as a process of its own.
  QTRY_COMPARE(programs.Record("xdg-open"),
               QByteArray::fromStdString(form_->ChosenDirectory()) + QByteArray(1, '\0'));
  QVERIFY(catcher.Boxes.isEmpty());
  QVERIFY(!QFile::exists(tree_.filePath("x")));
}

void DirChooserTest::fileManagerFailureIsShown_data() {
  QTest::addColumn<bool>("installed");
  QTest::newRow("no opener") << false;
  QTest::newRow("opener that cannot start") << true;
}

void DirChooserTest::fileManagerFailureIsShown() {
  QFETCH(bool, installed);
  StandInPrograms programs;
  // The two rows fail differently: in one no opener is added, in the other one is there but cannot
  // be started. Both must lead to the same message.
  if (installed) programs.Add("xdg-open", StandInPrograms::Kind::Unstartable);
  MessageBoxCatcher catcher;
  form_->SetChosenDirectory(Path("/a/"));
  form_->ActionDirExp->setEnabled(true);

  // The shortcut is sent to a combo box, so it has to work while the focus is in an input field.
  QTest::keySequence(form_->ComboBox2, QKeySequence(Qt::ALT | Qt::Key_V));

  // Exactly one box is expected, and without a retry: the failure must have been reported by the
  // time the key press returns.
  QCOMPARE(catcher.Boxes.size(), 1);
  QCOMPARE(catcher.Boxes[0].Text, QString("Dateimanager konnte nicht geöffnet werden"));
  QCOMPARE(catcher.Boxes[0].Icon, QMessageBox::NoIcon);
}

// The macro supplies main with a Qt application. The class is declared in a source file, so its
// generated moc code has to be included at the end, after the declaration.
QTEST_MAIN(DirChooserTest)
#include "dir_chooser_test.moc"
