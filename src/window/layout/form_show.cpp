// How the window first appears: at its design size where the screen's free area holds it,
// otherwise maximized, so that on a smaller screen it fits with every control in reach.
#include <QScreen>

#include "window/form_main.h"

void TFormMain::ShowOnScreen() {
  const QScreen* target = screen();
  if (target == nullptr || size().boundedTo(target->availableGeometry().size()) == size()) {
    show();
  } else {
    showMaximized();
  }
}
