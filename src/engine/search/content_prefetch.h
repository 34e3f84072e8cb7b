// Checks file contents ahead of the walk on worker threads, for a search whose options cannot
// change while it runs. The walk takes the results in its own order, so what it writes is what
// it would have written checking each file itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "search/file_system.h"
#include "search/search_options.h"

struct PrefetchedCheck {
  bool Matched = false;
  bool IsBinary = false;
  std::vector<std::string> NameLines;  // failure lines for the names pane
};

class ContentPrefetcher {
 public:
  ContentPrefetcher(FileSystem& files, const std::string& startDirectory,
                    const std::string& fileMask, const std::string& primaryText,
                    const std::string& secondText, const SearchOptions& options, int workers);
  ~ContentPrefetcher();
  ContentPrefetcher(const ContentPrefetcher&) = delete;
  ContentPrefetcher& operator=(const ContentPrefetcher&) = delete;

  // The check of path when it is the next file in walk order; empty when the walks disagree
  // (the tree changed between them), and the caller then checks the file itself.
  std::optional<PrefetchedCheck> Take(const std::string& path);

 private:
  struct Job {
    std::string Directory;
    std::string FileName;
    PrefetchedCheck Result;
    bool Done = false;
  };
  void Walk();
  void Work();
  void Enqueue(const std::string& directory, const std::string& fileName);

  FileSystem& files_;
  const std::string startDirectory_, fileMask_, primaryText_, secondText_;
  const SearchOptions options_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Job>> ordered_;  // walk order, taken from the front
  std::deque<Job*> waiting_;                  // not started yet
  bool walkDone_ = false;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  // Files over the progress threshold are read one at a time, so the memory held stays near
  // the size of the largest file.
  std::mutex largeFile_;
};
