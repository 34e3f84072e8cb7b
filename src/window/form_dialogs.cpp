// The main window's ways out of the search form: the information window from the "info" label,
// the directory chooser for the location box, and the file manager at the selected result's
// directory.
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>

#include "dialogs/form_info.h"
#include "dialogs/form_sel_dir.h"
#include "engine/launch/absolute_path.h"
#include "engine/launch/program_start.h"
#include "engine/search/search_location.h"
#include "window/form_main.h"

namespace {

#ifdef Q_OS_WIN
constexpr char kFileManagerFailure[] = "Windows File-Explorer konnte nicht geöffnet werden";
#else
constexpr char kFileManagerFailure[] = "Dateimanager konnte nicht geöffnet werden";
#endif

}  // namespace

void TFormMain::Label14Click() {
  TFormInfo info(this);
  info.exec();
}

// The chooser starts in the location box's directory and hands back a directory, to which the
// box's mask is joined again.
void TFormMain::BitBtn1Click() {
  ChooserDirectory = ComboBox3->currentText().toStdString();
  if (!SplitSearchLocation(Files, ChooserDirectory, State.FileMask)) {
    ChooserDirectory = std::string(1, kPathSeparator);
  }
  {
    TFormSelDir chooser(this, Files);
    chooser.exec();
  }
  if (ChooserDirectory.empty()) return;
  std::string location = ChooserDirectory;
  if (!State.FileMask.empty()) location += kPathSeparator + State.FileMask;
  ComboBox3->setEditText(QString::fromStdString(location));
}

// The desktop's opener picks the file manager; the directory is its one argument, made absolute so
// that it is neither read against another working directory nor taken for an option.
void TFormMain::BitBtn2Click() {
  if (!StartDetached(FindExecutable("xdg-open", SearchPath()), {AbsolutePath(SelectedDirectory)})) {
    AskUser(QMessageBox::NoIcon, QCoreApplication::applicationName(), kFileManagerFailure,
            QMessageBox::Ok);
  }
}
