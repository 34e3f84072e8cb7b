// A search host that records what a search shows, with options and a cancel hook set by tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/search/search_host.h"

class RecordingHost : public SearchHost {
 public:
  SearchOptions Current;
  std::vector<std::string> Names;
  std::vector<std::string> Contents;
  std::map<int, std::string> Panels;
  std::vector<int> ProgressPositions;
  int ProcessCalls = 0;
  int FileProgressSteps = 0;
  std::function<void()> OnProcessMessages;
  std::vector<std::pair<std::string, int>> Unread;  // path and reason of each CannotRead
  std::size_t PaneRoom = SIZE_MAX;  // lines both panes take in all; one more throws bad_alloc

  SearchOptions Options() override { return Current; }
  void AppendLine(Pane pane, std::string_view line) override {
    if (Names.size() + Contents.size() >= PaneRoom) throw std::bad_alloc();
    (pane == Pane::Names ? Names : Contents).emplace_back(line);
  }
  int LineCount(Pane pane) override {
    return static_cast<int>((pane == Pane::Names ? Names : Contents).size());
  }
  void ProcessMessages() override {
    ++ProcessCalls;
    if (OnProcessMessages) OnProcessMessages();
  }
  void SetStatusText(int panel, const std::string& text) override { Panels[panel] = text; }
  void SetProgressPosition(int position) override { ProgressPositions.push_back(position); }
  void StartFileProgress(std::int64_t) override {}
  void AdvanceFileProgress() override { ++FileProgressSteps; }
  void EndFileProgress() override {}
  void ContentHitWritten(std::string_view, std::string_view) override {}
  void CannotRead(std::string_view path, int error) override { Unread.emplace_back(path, error); }
};
