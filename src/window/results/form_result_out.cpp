// What the context menus do with results: files opened in their programs and shown in the file
// manager (started with argument lists, never through a shell), paths and all results copied,
// all results saved. All results are the two panes as glimmerdex-cli prints them.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStringList>
#include <algorithm>
#include <deque>

#include "engine/io/file_replace.h"
#include "engine/launch/absolute_path.h"
#include "engine/launch/file_uri.h"
#include "engine/launch/program_start.h"
#include "engine/search/result_lines.h"
#include "engine/search/result_text.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/results/chosen_lines.h"
#include "window/results/work_while_painting.h"

namespace {

constexpr char kOpenFailure[] = "Datei konnte nicht geöffnet werden";
#ifdef Q_OS_WIN
constexpr char kFileManagerFailure[] = "Windows File-Explorer konnte nicht geöffnet werden";
#else
constexpr char kFileManagerFailure[] = "Dateimanager konnte nicht geöffnet werden";
#endif
// More files than this at once are opened only when the user confirms it.
constexpr std::size_t kFilesOpenedUnasked = 10;

// Whether the desktop's opener started for each target; it picks the program by the file's type.
// Each target goes to it absolute, so it is neither read against another working directory nor
// taken for an option.
bool StartOpener(const std::vector<std::string>& targets) {
  const std::string opener = FindExecutable("xdg-open", SearchPath());
  bool started = !opener.empty();
  for (const std::string& target : targets)
    started = StartDetached(opener, {AbsolutePath(target)}) && started;
  return started;
}

// The directory that holds path, without its final separator unless it is the root.
std::string ContainingFolder(const std::string& path) {
  const auto cut = path.find_last_of(kPathSeparator);
  return cut == 0 || cut == std::string::npos ? std::string(1, kPathSeparator)
                                              : path.substr(0, cut);
}

void AppendPane(std::string& text, std::string_view heading, const TextPane* pane) {
  AppendResultLine(text, heading);
  for (std::int64_t line = 0; line < pane->LineCount(); ++line)
    AppendResultLine(text, pane->Model().LineBytes(line));
}

// The clipboard takes text: bytes as the panes show them, line by line, into one string.
QString ShownText(std::string_view bytes) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(bytes.size()));
  while (!bytes.empty()) {
    const auto cut = bytes.find('\n');
    TextPane::AppendDisplayText(shown, bytes.substr(0, cut));
    if (cut == std::string_view::npos) break;
    shown += '\n';
    bytes.remove_prefix(cut + 1);
  }
  return shown;
}

}  // namespace

std::string TFormMain::AllResultsText() const {
  std::string text;
  AppendPane(text, kNamesPaneHeading, RichEdit1);
  AppendPane(text, kContentsPaneHeading, RichEdit2);
  return text;
}

void TFormMain::OpenFiles(const std::vector<std::string>& paths) {
  if (paths.size() > kFilesOpenedUnasked &&
      AskUser(QMessageBox::Question, "Bestätigung",
              QString("Sollen %1 Dateien geöffnet werden?").arg(paths.size()),
              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
    return;
  }
  if (!StartOpener(paths)) {
    AskUser(QMessageBox::NoIcon, QCoreApplication::applicationName(), kOpenFailure,
            QMessageBox::Ok);
  }
}

// The file manager that offers the freedesktop call shows the files selected in their folders;
// where none answers it, the folders are opened. A call that is slow to answer is left to come:
// opening the folders too would show them twice.
void TFormMain::ShowInFileManager(const std::vector<std::string>& resultPaths) {
  std::vector<std::string> paths;
  for (const std::string& path : resultPaths) paths.push_back(AbsolutePath(path));
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    std::string folder = ContainingFolder(path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  }
  const auto openFolders = [this, folders] {
    if (!StartOpener(folders)) {
      AskUser(QMessageBox::NoIcon, QCoreApplication::applicationName(), kFileManagerFailure,
              QMessageBox::Ok);
    }
  };
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    openFolders();
    return;
  }
  QStringList uris;
  for (const std::string& path : paths) uris << QString::fromStdString(FileUri(path));
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1",
                                                     "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowItems");
  call << uris << QString();
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, openFolders] {
    watcher->deleteLater();
    const QDBusError::ErrorType error = watcher->error().type();
    if (watcher->isError() && error != QDBusError::NoReply && error != QDBusError::Timeout)
      openFolders();
  });
}

// One path a line, as glimmerdex-cli -l prints them (a member of an archive as PATH{MEMBER}), but
// with no line break after the last: a path pasted into a terminal must not run at once.
void TFormMain::CopyPaths(Pane which, const std::vector<std::int64_t>& lines) {
  QString text;
  WorkWhilePainting([&] {
    std::deque<std::string> held;
    const std::vector<std::string_view> paths = ListedPathsOf(ResultLines, which, lines, held);
    std::size_t size = paths.size();
    for (const std::string_view path : paths) size += path.size();
    text.reserve(static_cast<qsizetype>(size));
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (i > 0) text += '\n';
      TextPane::AppendDisplayText(text, paths[i]);
    }
  });
  QApplication::clipboard()->setText(text);
}

void TFormMain::CopyAllResults() {
  QString text;
  WorkWhilePainting([&] { text = ShownText(AllResultsText()); });
  QApplication::clipboard()->setText(text);
}

void TFormMain::SaveAllResults() {
  QFileDialog dialog(this, "Ergebnisse speichern unter",
                     QDir::home().filePath("glimmerdex-ergebnisse.txt"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveResults(dialog.selectedFiles().constFirst());
}

// Written whole or not at all: a failed write leaves no half file, and a file of that name keeps
// what it held; a file that is replaced keeps its mode. The reason for a failure is told as it is.
bool TFormMain::SaveResults(const QString& fileName) {
  const std::string reason =
      ReplaceFileWhole(QFile::encodeName(fileName).toStdString(), AllResultsText());
  if (reason.empty()) return true;
  AskUser(QMessageBox::Critical, "Fehler",
          "Die Ergebnisse konnten nicht gespeichert werden:\n" +
              QDir::toNativeSeparators(fileName) + "\n" + QString::fromStdString(reason),
          QMessageBox::Ok);
  return false;
}
