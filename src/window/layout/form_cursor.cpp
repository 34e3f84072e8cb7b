// The panels' mouse-move handlers and the screen cursor they set.
#include "widgets/screen_cursor.h"
#include "window/form_main.h"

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
