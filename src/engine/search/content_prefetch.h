// Checks file contents ahead of the walk on worker threads, for a search whose options cannot
// change while it runs. The walk takes the results in its own order, so what it writes is what
// it would have written checking each file itself.
#pragma once

#include <atomic>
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
    std::atomic<bool> Done{false};  // set under the mutex, so a taken job cannot go meanwhile
  };
  void Walk();
  void Work();
  void Enqueue(const std::string& directory, std::vector<std::string> fileNames);

  FileSystem& files_;
  const std::string startDirectory_, fileMask_, primaryText_, secondText_;
  const SearchOptions options_;

  // Waking threads costs more than checking a small file, so each side is woken only when it
  // waits and the others have something for it.
  std::mutex mutex_;
  std::condition_variable workAvailable_, jobQueued_, spaceFree_;
  std::deque<Job> ordered_;    // walk order, taken from the front; elements never move
  std::size_t nextToRun_ = 0;  // index in ordered_ of the first job no worker has taken
  int idleWorkers_ = 0;
  bool takerWaiting_ = false;
  bool walkerWaiting_ = false;
  bool walkDone_ = false;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
  // Files over the progress threshold are read one at a time, so the memory held stays near
  // the size of the largest file.
  std::mutex largeFile_;
};
