// The screen cursor, one application-wide override as the panels' mouse-move handlers expect,
// and those handlers.
#include <QCursor>
#include <QGuiApplication>

#include "app/form_main.h"

namespace {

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

void TFormMain::SetScreenCursor(std::int16_t cursor) {
  if (cursor == ScreenCursor) {
    return;
  }
  if (cursor == kCursorDefault) {
    QGuiApplication::restoreOverrideCursor();
  } else if (ScreenCursor == kCursorDefault) {
    QGuiApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
  } else {
    QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
  }
  ScreenCursor = cursor;
}

void TFormMain::Label14MouseMove() {
  SetScreenCursor(kCursorHandPoint);
}

// Shared by the panels around the info label, the contents pane and the progress strip: leaving
// the info label ends the hand cursor there, and during a run the hourglass comes back.
void TFormMain::PanelMouseMove() {
  SetScreenCursor(IdleCursor);
}

void TFormMain::RichEdit2MouseMove() {
  SetScreenCursor(kCursorDefault);
}
