// How the window first appears: where and as it was left when that was kept with the settings;
// otherwise at its design size where the screen's free area holds it, else filling that area and
// maximized, so that on a smaller screen it fits with every control in reach, also where no
// window manager maximizes it and once it is no longer maximized.
#include <QScreen>

#include "window/form_main.h"

void TFormMain::ShowOnScreen() {
  if (RestorePlacement()) {
    show();
    return;
  }
  const QScreen* target = screen();
  if (target == nullptr || size().boundedTo(target->availableGeometry().size()) == size()) {
    show();
    return;
  }
  setGeometry(target->availableGeometry());
  showMaximized();
}
