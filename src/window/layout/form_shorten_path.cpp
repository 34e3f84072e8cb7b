// Shortening a directory path for the narrow Label9: whole leading directory names give way to
// "..." until the path fits.
#include <QFontMetrics>
#include <QLabel>

#include "engine/io/file_system.h"
#include "window/form_main.h"

// The head that always stays is everything up to the first separator: the root "/" here, the
// drive "c:\" where paths have drives.
QString TFormMain::ShortenPath(const QString& path, int maxWidth) {
  const QFontMetrics metrics(Label9->font());
  if (maxWidth >= metrics.horizontalAdvance(path)) {
    return path;
  }
  const QChar separator = QLatin1Char(kPathSeparator);
  const qsizetype headLength = path.indexOf(separator) + 1;
  const QString prefix = path.left(headLength) + "..." + separator;
  QString rest = path.mid(headLength);
  QString shown = path;
  while (maxWidth < metrics.horizontalAdvance(shown) && !rest.isEmpty()) {
    const qsizetype next = rest.indexOf(separator);
    rest = next < 0 ? QString() : rest.mid(next + 1);
    shown = prefix + rest;
  }
  return shown;
}
