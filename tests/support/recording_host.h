// A search host that records what a search shows, with options and a cancel hook set by tests.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/search/search_host.h"

class RecordingHost : public SearchHost {
 public:
  SearchOptions Current;
  std::vector<std::string> Names;
  std::vector<std::string> Contents;
  // The last counts told: names and contents (names -1 when contents alone were counted), the
  // remainder of directories and files, the directories checked once the count was stopped.
  std::pair<int, int> Found{-1, -1};
  std::pair<int, int> Remainder{-1, -1};
  int DirectoriesGoneThrough = -1;
  std::string LargeFile;  // the large file named last, empty once cleared
  std::vector<int> ProgressPositions;
  int ProcessCalls = 0;
  int FileProgressSteps = 0;
  // Each large file's showing in order: "named NAME SIZE", "start SIZE", "step", "end".
  std::vector<std::string> FileProgress;
  std::function<void()> OnProcessMessages;
  std::vector<std::pair<std::string, int>> Unread;  // path and reason of each CannotRead
  std::size_t PaneRoom = SIZE_MAX;  // lines both panes take in all; one more throws bad_alloc

  SearchOptions Options() override { return Current; }
  void AppendLine(Pane pane, std::string_view line) override {
    if (Names.size() + Contents.size() >= PaneRoom) throw std::bad_alloc();
    (pane == Pane::Names ? Names : Contents).emplace_back(line);
  }
  std::int64_t LineCount(Pane pane) override {
    return static_cast<std::int64_t>((pane == Pane::Names ? Names : Contents).size());
  }
  void ProcessMessages() override {
    ++ProcessCalls;
    if (OnProcessMessages) OnProcessMessages();
  }
  void HitsCounted(std::int32_t nameHits, std::int32_t contentHits) override {
    Found = {nameHits, contentHits};
  }
  void ContentHitsCounted(std::int32_t contentHits) override { Found = {-1, contentHits}; }
  void RemainderCounted(std::int32_t dirs, std::int32_t files) override {
    Remainder = {dirs, files};
  }
  void DirectoriesChecked(std::int32_t dirs) override { DirectoriesGoneThrough = dirs; }
  void ProgressPosition(int position) override { ProgressPositions.push_back(position); }
  void LargeFileNamed(std::string_view fileName, std::int64_t size) override {
    LargeFile = fileName;
    FileProgress.push_back("named " + LargeFile + " " + std::to_string(size));
  }
  void LargeFileCleared() override { LargeFile.clear(); }
  void StartFileProgress(std::int64_t maximum) override {
    FileProgress.push_back("start " + std::to_string(maximum));
  }
  void AdvanceFileProgress() override {
    ++FileProgressSteps;
    FileProgress.push_back("step");
  }
  void EndFileProgress() override { FileProgress.push_back("end"); }
  void CannotRead(std::string_view path, int error) override { Unread.emplace_back(path, error); }
};
