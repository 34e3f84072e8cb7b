// A result line dragged out of the window on a real X server and dropped on a window of another
// process, as a user drags a hit into a file manager or an editor. The mouse is the X server's
// own (moved by xdotool); each step waits for the drop target to report the one before.
#include <QComboBox>
#include <QDrag>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// The drop target's reports, line by line, as they come.
class DropTarget : public QObject {
 public:
  DropTarget() {
    connect(&process_, &QProcess::readyReadStandardOutput, this, [this] {
      while (process_.canReadLine()) {
        Lines << QString::fromUtf8(process_.readLine()).trimmed();
        if (OnLine) OnLine(Lines.constLast());
      }
    });
  }
  ~DropTarget() override {
    process_.kill();
    process_.waitForFinished();
  }
  DropTarget(const DropTarget&) = delete;
  DropTarget& operator=(const DropTarget&) = delete;

  void Start(QPoint at) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(DROP_TARGET, {QString::number(at.x()), QString::number(at.y())});
  }

  // The first report that starts with word, without the word; null while there is none.
  QString Report(const QString& word) const {
    for (const QString& line : Lines)
      if (line == word || line.startsWith(word + ' ')) return line.mid(word.size()).trimmed();
    return {};
  }

  // What the drop delivered in format.
  QByteArray Delivered(const QString& format) const {
    const QString data = Report("data " + format);
    return data.isNull() ? QByteArray() : QByteArray::fromHex(data.toLatin1());
  }

  QStringList Lines;
  std::function<void(const QString&)> OnLine;

 private:
  QProcess process_;
};

// The X server's pointer, driven by xdotool; each call's steps run in order.
class Pointer {
 public:
  void Do(const QStringList& steps) {
    auto* xdotool = new QProcess;
    QObject::connect(xdotool, &QProcess::finished, xdotool, &QObject::deleteLater);
    xdotool->setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool->start("xdotool", steps);
  }

  static QStringList MoveTo(QPoint at) {
    return {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
  }
};

int LineOf(const TextPane* pane, const QString& text) {
  for (int line = 0; line < static_cast<int>(pane->LineCount()); ++line)
    if (QString::fromStdString(pane->Line(line)) == text) return line;
  return -1;
}

}  // namespace

class DragOutTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void droppedLineDeliversItsFile_data();
  void droppedLineDeliversItsFile();

 private:
  QString Path(const QString& relative) const { return tree_->filePath(relative); }

  std::unique_ptr<QTemporaryDir> tree_;
};

void DragOutTest::init() {
  tree_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tree_->isValid());
  QVERIFY(MakeDirectory(Path("sub dir")));
  QVERIFY(WriteFile(Path("brief #1 100%.txt"), "eine nadel"));
  QVERIFY(WriteFile(Path("sub dir/nadel.txt"), "x"));
  // With no window manager on the server nothing becomes active by itself: shown is enough here.
  settings_ = std::make_unique<ScratchSettings>();
  form_ = new TFormMain({}, SystemFileSystem(), settings_->Path());
  form_->move(0, 0);
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void DragOutTest::cleanup() {
  CloseWindow();
  tree_.reset();
}

void DragOutTest::droppedLineDeliversItsFile_data() {
  QTest::addColumn<int>("pane");  // 1 names, 2 contents
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("file");
  QTest::newRow("contents pane") << 2 << "~/brief #1 100%.txt"
                                 << "brief #1 100%.txt";
  QTest::newRow("names pane") << 1 << "Dateiname: ~/sub dir/nadel.txt"
                              << "sub dir/nadel.txt";
}

void DragOutTest::droppedLineDeliversItsFile() {
  QFETCH(int, pane);
  QFETCH(QString, line);
  QFETCH(QString, file);
  form_->ComboBox1->setEditText("nadel");
  form_->ComboBox3->setEditText(tree_->path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!form_->SearchRunning(), 60000);
  TextPane* source = pane == 1 ? form_->RichEdit1 : form_->RichEdit2;
  const int number = LineOf(source, line);
  QVERIFY(number >= 0);
  const QPoint start = source->viewport()->mapToGlobal(
      source->cursorRect(source->LinePosition(number)).center() + QPoint(8, 0));

  DropTarget target;
  target.Start(form_->frameGeometry().topRight() + QPoint(60, 60));
  QTRY_VERIFY_WITH_TIMEOUT(!target.Report("ready").isNull(), 60000);
  const QStringList centre = target.Report("ready").split(' ');
  const QPoint over(centre.value(0).toInt(), centre.value(1).toInt());

  // The button goes up once the target has seen the drag over it. While the drag runs this test
  // waits inside it, so the release is started from the target's report.
  Pointer pointer;
  bool released = false;
  target.OnLine = [&](const QString& report) {
    if (released || !report.startsWith("over")) return;
    released = true;
    pointer.Do(Pointer::MoveTo(over + QPoint(4, 4)) << "mouseup"
                                                    << "1");
  };
  // Only a drag that never reaches the target is called off.
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, [] { QDrag::cancel(); });
  guard.start(120000);
  pointer.Do(Pointer::MoveTo(start)
             << "mousedown"
             << "1" << Pointer::MoveTo(start + QPoint(20, 0))
             << Pointer::MoveTo(start + QPoint(60, 10)) << Pointer::MoveTo(over));
  QTRY_VERIFY_WITH_TIMEOUT(!target.Report("dropped").isNull(), 120000);

  const QByteArray uri = "file://" + QUrl::toPercentEncoding(Path(file), "/");
  QCOMPARE(target.Delivered("text/uri-list"), uri + "\r\n");
  QCOMPARE(target.Delivered("text/plain"), Path(file).toUtf8());
}

QTEST_MAIN(DragOutTest)
#include "drag_out_test.moc"
