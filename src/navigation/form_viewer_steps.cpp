// Stepping through the viewer's hits. The step forward ends the load: it closes the update
// bracket the loader left open.
#include "app/form_main.h"
#include "app/text_pane.h"

void TFormMain::SpeedButtonDownClick() {
  if (ViewerUpdateLocked) {
    ViewerUpdateLocked = false;
    RichEdit3->ResumePainting();
  }
}
