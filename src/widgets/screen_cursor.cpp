/*
 * Keeps one cursor number and mirrors it into Qt's application-wide override cursor. An override
 * is pushed when leaving the default and popped when returning to it, so this code never has more
 * than one entry on Qt's override stack.
 */
#include "widgets/screen_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

std::int16_t current = kCursorDefault;

Qt::CursorShape ShapeOf(std::int16_t cursor) {
  switch (cursor) {
    case kCursorHourGlass:
      return Qt::WaitCursor;
    case kCursorHandPoint:
      return Qt::PointingHandCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

std::int16_t ScreenCursor() {
  return current;
}

// One override at most: setting a cursor over another changes it, the default removes it.
void SetScreenCursor(std::int16_t cursor) {
  if (cursor == current) {
    return;
  }
  if (cursor == kCursorDefault) {
    QGuiApplication::restoreOverrideCursor();
  } else if (current == kCursorDefault) {
    QGuiApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
  } else {
    QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
  }
  current = cursor;
}
