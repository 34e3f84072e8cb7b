// The CLI's search host: it keeps the two result panes and shows no status.
#pragma once

#include <string>
#include <vector>

#include "search/search_host.h"

class CliHost : public SearchHost {
 public:
  explicit CliHost(const SearchOptions& options) : options_(options) {}

  std::vector<std::string> Names;
  std::vector<std::string> Contents;

  SearchOptions Options() override { return options_; }
  void AppendLine(Pane pane, std::string_view line) override {
    (pane == Pane::Names ? Names : Contents).emplace_back(line);
  }
  int LineCount(Pane pane) override {
    return static_cast<int>((pane == Pane::Names ? Names : Contents).size());
  }
  void ProcessMessages() override {}
  void SetStatusText(int, const std::string&) override {}
  void SetProgressPosition(int) override {}
  void StartFileProgress(std::int64_t) override {}
  void AdvanceFileProgress() override {}
  void EndFileProgress() override {}
  void ContentHitWritten() override {}

 private:
  SearchOptions options_;
};
