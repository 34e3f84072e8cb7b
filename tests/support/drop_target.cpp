// A window of its own process that takes drops, as another program's drop area does: it tells on
// standard output where it stands, when a drag comes over it and what a drop delivered. Started
// as drop_target X Y, it stands at X, Y of the screen.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <cstdio>

namespace {

void Say(const QByteArray& line) {
  std::fputs(line.constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

class DropArea : public QWidget {
 public:
  DropArea() { setAcceptDrops(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Painted means mapped: the X server knows the window and its place now.
    if (told_) return;
    told_ = true;
    const QPoint centre = mapToGlobal(rect().center());
    Say("ready " + QByteArray::number(centre.x()) + " " + QByteArray::number(centre.y()));
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    Say("enter " + event->mimeData()->formats().join(' ').toUtf8());
    event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (!moved_) Say("over");
    moved_ = true;
    event->acceptProposedAction();
  }
  // Each format the drag offered, its bytes in hex, then the end of the drop.
  void dropEvent(QDropEvent* event) override {
    for (const QString& format : event->mimeData()->formats())
      Say("data " + format.toUtf8() + " " + event->mimeData()->data(format).toHex());
    event->acceptProposedAction();
    Say("dropped");
  }

 private:
  bool told_ = false;
  bool moved_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) return 2;
  DropArea area;
  area.setWindowTitle("drop target");
  area.setGeometry(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt(), 300, 200);
  area.show();
  return app.exec();
}
