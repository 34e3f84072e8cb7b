// Program entry: the main window with the first command-line parameter as initial location.
#include <QApplication>

#include "app/form_main.h"
#include "app/german_translations.h"
#include "dialogs/form_info.h"

int main(int argc, char* argv[]) {
  AppVersion = "1.5";
  QApplication application(argc, argv);
  InstallGermanTranslations(application);
  TFormMain form(QApplication::arguments().mid(1));
  // Made once at start and kept hidden; its creation looks the browsers up.
  const TFormInfo info(&form);
  form.ShowOnScreen();
  return QApplication::exec();
}
