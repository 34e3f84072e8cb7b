// A host for searches without a window: fixed options, no status display, no events to run.
#pragma once

#include "engine/search/search_host.h"

class QuietSearchHost : public SearchHost {
 public:
  explicit QuietSearchHost(const SearchOptions& options) : options_(options) {}

  SearchOptions Options() override { return options_; }
  void ProcessMessages() override {}
  void SetStatusText(int, const std::string&) override {}
  void SetProgressPosition(int) override {}
  void StartFileProgress(std::int64_t) override {}
  void AdvanceFileProgress() override {}
  void EndFileProgress() override {}
  void ContentHitWritten(std::string_view, std::string_view) override {}

 private:
  SearchOptions options_;
};
