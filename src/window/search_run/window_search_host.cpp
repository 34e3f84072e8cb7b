#include "window/search_run/window_search_host.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <climits>

#include "engine/search/file_content.h"
#include "widgets/label_text.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

// Events run at most this often: the walk calls in once per directory and file, and a round of
// the event loop each time would cost more than the search.
constexpr qint64 kMessageIntervalMs = 10;

constexpr std::int64_t kFileProgressStep = 1000000;

}  // namespace

SearchOptions WindowSearchHost::Options() {
  return form_.ChosenOptions();
}

void WindowSearchHost::AppendLine(Pane pane, std::string_view line) {
  form_.PaneFor(pane)->AppendLine(line);
}

// The hit is kept for the line it lands on: the panes' readers find the file there.
void WindowSearchHost::AppendHitLine(Pane pane, std::string_view line, const ResultHit& hit) {
  const std::int64_t number = LineCount(pane);
  AppendLine(pane, line);
  form_.KeepResultHit(pane, number, hit);
}

// Kept for the list of what the run left out.
void WindowSearchHost::CannotRead(std::string_view path, int) {
  form_.KeepUnreadablePath(path);
}

std::int64_t WindowSearchHost::LineCount(Pane pane) {
  return form_.PaneFor(pane)->LineCount();
}

void WindowSearchHost::ProcessMessages() {
  if (sinceMessages_.isValid() && sinceMessages_.elapsed() < kMessageIntervalMs) {
    return;
  }
  ShowProgressPosition();
  QCoreApplication::processEvents();
  sinceMessages_.start();
}

void WindowSearchHost::HitsCounted(std::int32_t nameHits, std::int32_t contentHits) {
  form_.SetStatusPanel(StatusPanel::Found,
                       QString("Gefunden: %1 (Nam) / %2 (Dat)").arg(nameHits).arg(contentHits));
}

void WindowSearchHost::ContentHitsCounted(std::int32_t contentHits) {
  form_.SetStatusPanel(StatusPanel::Found, QString("Gefunden: %1 (Dat)").arg(contentHits));
}

void WindowSearchHost::RemainderCounted(std::int32_t dirs, std::int32_t files) {
  form_.SetStatusPanel(StatusPanel::ToCheck,
                       QString("zu prüfen: %1 (Dir) / %2 (Dat)").arg(dirs).arg(files));
}

void WindowSearchHost::DirectoriesChecked(std::int32_t dirs) {
  form_.SetStatusPanel(StatusPanel::ToCheck, QString("geprüft: %1 (Dir)").arg(dirs));
}

void WindowSearchHost::LargeFileNamed(std::string_view fileName, std::int64_t size) {
  form_.SetStatusPanel(StatusPanel::LargeFile, LabelText(LargeFileSizeText(fileName, size)));
}

void WindowSearchHost::LargeFileCleared() {
  form_.SetStatusPanel(StatusPanel::LargeFile, "");
}

// The bar repaints itself at every visible change, which costs more than the walk between two
// changes: it shows the position of the last pass of the event loop, at most that much behind.
void WindowSearchHost::ProgressPosition(int position) {
  progressPosition_ = position;
}

void WindowSearchHost::ShowProgressPosition() {
  if (progressPosition_ >= 0) form_.ProgressBar1->setValue(progressPosition_);
  progressPosition_ = -1;
}

void WindowSearchHost::StartFileProgress(std::int64_t maximum) {
  fileMaximum_ = maximum;
  filePosition_ = 0;
  fileScale_ = maximum / INT_MAX + 1;
  form_.ProgressBar2->setMaximum(static_cast<int>(fileMaximum_ / fileScale_));
  ShowFileProgress();
}

void WindowSearchHost::AdvanceFileProgress() {
  if (filePosition_ < fileMaximum_ - kFileProgressStep) {
    filePosition_ += kFileProgressStep;
  } else {
    filePosition_ = fileMaximum_;
  }
  ShowFileProgress();
  form_.ProgressBar2->repaint();
}

void WindowSearchHost::EndFileProgress() {
  filePosition_ = 0;
  ShowFileProgress();
}

void WindowSearchHost::ShowFileProgress() {
  form_.ProgressBar2->setValue(static_cast<int>(filePosition_ / fileScale_));
}

// While the viewer is empty, each content hit is offered to it; the first one that loads fills it.
void WindowSearchHost::ContentHitWritten(std::string_view, std::string_view) {
  if (form_.RichEdit3->LineCount() != 0) {
    return;
  }
  TextPane* contents = form_.RichEdit2;
  contents->SetSelStart(static_cast<std::int64_t>(contents->Line(0).size()) + 2);
  form_.TakeContentLine(false);
}
