// The main window's ways out of the search form: the information window from the "info" label.
#include "app/form_main.h"
#include "dialogs/form_info.h"

void TFormMain::Label14Click() {
  TFormInfo info(this);
  info.exec();
}
