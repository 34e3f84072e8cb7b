// The search's host when the main window runs it: result lines go to the window's panes, status
// figures to its status bar and progress bars, and options come from its check boxes.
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
  int LineCount(Pane pane) override;
  void ProcessMessages() override;
  void SetStatusText(int panel, const std::string& text) override;
  void SetProgressPosition(int position) override;
  void StartFileProgress(std::int64_t maximum) override;
  void AdvanceFileProgress() override;
  void EndFileProgress() override;
  void ContentHitWritten(std::string_view directory, std::string_view fileName) override;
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
