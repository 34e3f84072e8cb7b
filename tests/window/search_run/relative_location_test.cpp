// A search started from a relative location hands other programs absolute paths: the desktop's
// opener gets the file or folder as an absolute argument (never one that starts with '-'), and a
// dragged line and the file manager's call carry the file's absolute URI (never one whose path is
// read as a host name).
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "form_test_support.h"
#include "menu_chooser.h"
#include "private_session_bus.h"
#include "stand_in_file_manager.h"
#include "stand_in_programs.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// Locations as typed, with the directory each names.
const QList<std::pair<QString, QString>> kLocations = {
    {"fx", "fx"}, {"-dash", "-dash"}, {"./fx", "fx"}, {"-dash/", "-dash"}};

int LineOf(const TextPane* pane, const QString& text) {
  for (int line = 0; line < static_cast<int>(pane->LineCount()); ++line)
    if (QString::fromStdString(pane->Line(line)) == text) return line;
  return -1;
}

}  // namespace

class RelativeLocationTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void openerGetsAbsolutePaths_data();
  void openerGetsAbsolutePaths();
  void fileManagerGetsAbsoluteUris_data();
  void fileManagerGetsAbsoluteUris();
  void dragGivesAnAbsoluteUri_data();
  void dragGivesAnAbsoluteUri();

 private:
  void AddLocationRows();
  // Searches the location for the hit line "~/--help/x.txt" and puts the caret on it; -1 when
  // the line did not come.
  int SearchAndChooseHit(const QString& location);

  // Opens the result menu at the caret of the contents pane and chooses the entry.
  void ChooseFromMenu(const QString& entry);

  std::unique_ptr<QTemporaryDir> tree_;
  QString savedDirectory_;
  PrivateSessionBus bus_;
};

void RelativeLocationTest::initTestCase() {
  QVERIFY(bus_.Start());
}

void RelativeLocationTest::cleanupTestCase() {
  bus_.Stop();
}

// The working directory holds "fx" and "-dash", each with "--help/x.txt".
void RelativeLocationTest::init() {
  tree_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tree_->isValid());
  for (const QString top : {"fx", "-dash"}) {
    QVERIFY(MakeDirectory(tree_->filePath(top + "/--help")));
    QVERIFY(WriteFile(tree_->filePath(top + "/--help/x.txt"), "eine nadel"));
  }
  savedDirectory_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(tree_->path()));
  QVERIFY(OpenWindow());
}

void RelativeLocationTest::cleanup() {
  CloseWindow();
  QDir::setCurrent(savedDirectory_);
  tree_.reset();
}

void RelativeLocationTest::AddLocationRows() {
  QTest::addColumn<QString>("location");
  QTest::addColumn<QString>("top");  // the directory the location names
  for (const auto& [location, top] : kLocations)
    QTest::newRow(qPrintable(location)) << location << top;
}

void RelativeLocationTest::ChooseFromMenu(const QString& entry) {
  MenuChooser choice(entry);
  TextPane* pane = form_->RichEdit2;
  const QPoint point = pane->cursorRect().center() + QPoint(1, 0);
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, pane->viewport()->mapToGlobal(point));
  QApplication::sendEvent(pane->viewport(), &event);
}

int RelativeLocationTest::SearchAndChooseHit(const QString& location) {
  form_->ComboBox1->setEditText("nadel");
  form_->ComboBox3->setEditText(location);
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  TextPane* pane = form_->RichEdit2;
  if (!QTest::qWaitFor([&] { return !form_->SearchRunning(); }, 60000)) return -1;
  const int line = LineOf(pane, "~/--help/x.txt");
  if (line < 0) return -1;
  ClickLine(pane, line);
  return line;
}

void RelativeLocationTest::openerGetsAbsolutePaths_data() {
  QTest::addColumn<QString>("location");
  QTest::addColumn<QString>("top");
  QTest::addColumn<QString>("way");
  QTest::addColumn<QString>("target");  // below the top directory
  for (const auto& [location, top] : kLocations) {
    QTest::addRow("%s, open file", qPrintable(location)) << location << top << "Datei öffnen"
                                                         << "--help/x.txt";
    QTest::addRow("%s, containing folder", qPrintable(location))
        << location << top << "Enthaltenden Ordner öffnen"
        << "--help";
    QTest::addRow("%s, file manager button", qPrintable(location)) << location << top << ""
                                                                   << "--help";
  }
}

void RelativeLocationTest::openerGetsAbsolutePaths() {
  QFETCH(QString, location);
  QFETCH(QString, top);
  QFETCH(QString, way);
  QFETCH(QString, target);
  StandInPrograms programs;
  programs.Add("xdg-open");
  MessageBoxCatcher catcher;
  const int line = SearchAndChooseHit(location);
  QVERIFY(line >= 0);

  if (way.isEmpty())
    QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
  else
    ChooseFromMenu(way);

  const QString expected = QDir::currentPath() + "/" + top + "/" + target;
  QTRY_COMPARE(programs.Record("xdg-open"), expected.toUtf8() + QByteArray(1, '\0'));
  QVERIFY(catcher.Boxes.isEmpty());
}

void RelativeLocationTest::fileManagerGetsAbsoluteUris_data() {
  AddLocationRows();
}

void RelativeLocationTest::fileManagerGetsAbsoluteUris() {
  QFETCH(QString, location);
  QFETCH(QString, top);
  if (bus_.Address().isEmpty()) QSKIP("no dbus-daemon to run a session bus");
  StandInFileManager fileManager(bus_.Address());
  QVERIFY(fileManager.Registered());
  QVERIFY(SearchAndChooseHit(location) >= 0);

  ChooseFromMenu("Enthaltenden Ordner öffnen");

  QTRY_COMPARE(fileManager.Calls.size(), 1);
  const QString file = QDir::currentPath() + "/" + top + "/--help/x.txt";
  QCOMPARE(fileManager.Calls[0],
           QStringList({QString::fromLatin1("file://" + QUrl::toPercentEncoding(file, "/")), ""}));
}

void RelativeLocationTest::dragGivesAnAbsoluteUri_data() {
  AddLocationRows();
}

// The platform here has no drag to run: it ends at once, its data still at hand.
void RelativeLocationTest::dragGivesAnAbsoluteUri() {
  QFETCH(QString, location);
  QFETCH(QString, top);
  TextPane* pane = form_->RichEdit2;
  QVERIFY(SearchAndChooseHit(location) >= 0);
  const QPoint start = pane->cursorRect().center() + QPoint(1, 0);
  QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, start + QPoint(40, 0),
                   pane->viewport()->mapToGlobal(start + QPoint(40, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pane->viewport(), &move);
  const auto* drag = pane->findChild<QDrag*>();
  QVERIFY(drag != nullptr);

  const QString file = QDir::currentPath() + "/" + top + "/--help/x.txt";
  QCOMPARE(drag->mimeData()->data("text/uri-list"),
           "file://" + QUrl::toPercentEncoding(file, "/") + "\r\n");
  QCOMPARE(drag->mimeData()->text(), file);
}

QTEST_MAIN(RelativeLocationTest)
#include "relative_location_test.moc"
