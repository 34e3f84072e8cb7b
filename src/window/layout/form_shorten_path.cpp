// Shortening a directory path for the narrow Label9: whole leading directory names give way to
// "..." until the path fits.
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "engine/io/file_system.h"
#include "window/form_main.h"

// The head that always stays is everything up to the first separator: the root "/" here, the
// drive "c:\" where paths have drives. Only the path's end can be shown, so only a tail about as
// wide as the label is ever measured, however long and deep the path is.
QString TFormMain::ShortenPath(const QString& path, int maxWidth) {
  const QFontMetrics metrics(Label9->font());
  const auto fits = [&](const QString& text) {
    return metrics.horizontalAdvance(text) <= maxWidth;
  };
  // The tail grows until it is wider than the label: nothing longer can fit.
  qsizetype tail = std::min<qsizetype>(64, path.size());
  while (tail < path.size() && fits(path.right(tail))) tail = std::min(tail * 2, path.size());
  if (tail == path.size() && fits(path)) {
    return path;
  }
  const QChar separator = QLatin1Char(kPathSeparator);
  const qsizetype headLength = path.indexOf(separator) + 1;
  const QString prefix = path.left(headLength) + "..." + separator;
  // The longest rest after a separator that fits; the first that can is inside the tail.
  const qsizetype from = std::max(headLength, path.size() - tail - 1);
  for (qsizetype cut = path.indexOf(separator, from); cut >= 0;
       cut = path.indexOf(separator, cut + 1)) {
    QString shown = prefix + path.mid(cut + 1);
    if (fits(shown)) {
      return shown;
    }
  }
  return prefix;
}
