// A result line dragged out of its pane: the file (or the files of the selected lines the drag
// began on) as file: URIs, so it drops into a file manager, an editor or a mail program. Shift
// held at the press leaves the drag to the pane, which then selects text.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "engine/launch/file_uri.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/results/chosen_lines.h"

namespace {

QByteArray UriList(const std::vector<std::string>& paths) {
  QByteArray list;
  for (const std::string& path : paths) list += QByteArray::fromStdString(FileUri(path)) + "\r\n";
  return list;
}

}  // namespace

bool TFormMain::ResultDragEvent(QObject* watched, QEvent* event) {
  TextPane* pane = watched == RichEdit1->viewport()   ? RichEdit1
                   : watched == RichEdit2->viewport() ? RichEdit2
                                                      : nullptr;
  if (pane == nullptr) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    dragPane_ = nullptr;
    // The lines are taken before the pane handles the press, which may collapse a selection.
    if (mouse->button() == Qt::LeftButton && !(mouse->modifiers() & Qt::ShiftModifier)) {
      dragPane_ = pane;
      dragStart_ = mouse->position().toPoint();
      dragLines_ = ChosenLines(pane, LineAt(pane, dragStart_));
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    dragPane_ = nullptr;
    return false;
  }
  if (event->type() != QEvent::MouseMove || dragPane_ != pane) return false;
  const auto* mouse = static_cast<const QMouseEvent*>(event);
  if (!(mouse->buttons() & Qt::LeftButton) ||
      (mouse->position().toPoint() - dragStart_).manhattanLength() <
          QApplication::startDragDistance()) {
    return false;
  }
  dragPane_ = nullptr;
  const std::vector<std::string> paths =
      PathsOf(ResultLines, pane == RichEdit1 ? Pane::Names : Pane::Contents, dragLines_);
  if (paths.empty()) return false;
  auto* data = new QMimeData;
  data->setData("text/uri-list", UriList(paths));
  auto* drag = new QDrag(pane);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
  drag->deleteLater();
  return true;
}
