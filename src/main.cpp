// Program entry: the main window with the first command-line parameter as initial location.
#include <QApplication>

#include "dialogs/form_info.h"
#include "engine/io/file_system.h"
#include "platform/german_translations.h"
#include "platform/settings_store.h"
#include "window/form_main.h"

int main(int argc, char* argv[]) {
  AppVersion = GLIMMERDEX_VERSION;
  QApplication application(argc, argv);
  InstallGermanTranslations(application);
  TFormMain form(QApplication::arguments().mid(1), SystemFileSystem(),
                 DefaultSettingsLocation(AppVersion));
  // Made once at start and kept hidden; its creation looks the browsers up.
  const TFormInfo info(&form);
  form.ShowOnScreen();
  return QApplication::exec();
}
