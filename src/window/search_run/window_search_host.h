// The search's host when the main window runs it: result lines go to the window's panes, the
// run's progress becomes the texts of its status panels and its progress bars, and options come
// from its check boxes. It reaches the window through its named members.
#pragma once

#include <QElapsedTimer>
#include <cstdint>

#include "engine/search/search_host.h"

class TFormMain;

class WindowSearchHost : public SearchHost {
 public:
  explicit WindowSearchHost(TFormMain& form) : form_(form) {}

  SearchOptions Options() override;
  void AppendLine(Pane pane, std::string_view line) override;
  void AppendHitLine(Pane pane, std::string_view line, const ResultHit& hit) override;
  std::int64_t LineCount(Pane pane) override;
  void ContentHitWritten(std::string_view directory, std::string_view fileName) override;
  void ProcessMessages() override;
  void HitsCounted(std::int32_t nameHits, std::int32_t contentHits) override;
  void ContentHitsCounted(std::int32_t contentHits) override;
  void RemainderCounted(std::int32_t dirs, std::int32_t files) override;
  void DirectoriesChecked(std::int32_t dirs) override;
  void ProgressPosition(int position) override;
  void LargeFileNamed(std::string_view fileName, std::int64_t size) override;
  void LargeFileCleared() override;
  void StartFileProgress(std::int64_t maximum) override;
  void AdvanceFileProgress() override;
  void EndFileProgress() override;
  void CannotRead(std::string_view path, int error) override;

 private:
  void ShowFileProgress();
  void ShowProgressPosition();

  TFormMain& form_;
  QElapsedTimer sinceMessages_;
  int progressPosition_ = -1;  // not shown yet; -1: none
  std::int64_t fileMaximum_ = 0;
  std::int64_t filePosition_ = 0;
  std::int64_t fileScale_ = 1;  // bytes per bar unit: the bar counts in int
};
