// A result line dragged out of its pane: the file (or the files of the selected lines the drag
// began on) as file: URIs, so it drops into a file manager, an editor or a mail program, and as
// plain paths for a text box. Shift held at the press leaves the drag to the pane, which then
// selects text.
#include <QApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "engine/launch/absolute_path.h"
#include "engine/launch/file_uri.h"
#include "engine/search/result_lines.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/results/chosen_lines.h"

namespace {

QByteArray UriList(const std::vector<std::string>& paths) {
  QByteArray list;
  for (const std::string& path : paths) list += QByteArray::fromStdString(FileUri(path)) + "\r\n";
  return list;
}

QString PathLines(const std::vector<std::string>& paths) {
  QStringList lines;
  for (const std::string& path : paths) lines << QString::fromStdString(path);
  return lines.join('\n');
}

// What the pointer carries: a file's icon with the first file's name, and how many more follow.
QPixmap DragImage(const QWidget* pane, const std::vector<std::string>& paths) {
  QString label = TextPane::DisplayText(NamePart(paths.front()));
  if (paths.size() > 1) label += QString(" (+%1)").arg(paths.size() - 1);
  const int icon = pane->style()->pixelMetric(QStyle::PM_SmallIconSize);
  const QFontMetrics metrics(pane->font());
  const int gap = metrics.height() / 3;
  const int textWidth = std::min(metrics.horizontalAdvance(label) + gap, 360);
  const int height = std::max(icon, metrics.height()) + 2 * gap;
  QPixmap image(gap + icon + gap + textWidth + gap, height);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(pane->palette().color(QPalette::Mid));
  painter.setBrush(pane->palette().color(QPalette::Base));
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  painter.drawPixmap(gap, (height - icon) / 2,
                     pane->style()->standardIcon(QStyle::SP_FileIcon).pixmap(icon, icon));
  painter.setPen(pane->palette().color(QPalette::Text));
  painter.setFont(pane->font());
  const QRect text(gap + icon + gap, 0, textWidth, height);
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(label, Qt::ElideMiddle, text.width()));
  return image;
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
  std::vector<std::string> paths =
      PathsOf(ResultLines, pane == RichEdit1 ? Pane::Names : Pane::Contents, dragLines_);
  if (paths.empty()) return false;
  for (std::string& path : paths) path = AbsolutePath(path);
  auto* data = new QMimeData;
  data->setData("text/uri-list", UriList(paths));
  data->setText(PathLines(paths));
  // The drag is the toolkit's to delete: on X11 a drop target asks for the data after the drag
  // has ended here, and a drag deleted by then answers with nothing.
  auto* drag = new QDrag(pane);
  drag->setMimeData(data);
  const QPixmap image = DragImage(pane, paths);
  drag->setPixmap(image);
  drag->setHotSpot({-12, image.height() / 2});
  drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
  return true;
}
