// Checks file contents ahead of the walk on worker threads, with the options of the search's
// start. The walk takes the results in its own order, so what it writes is what it would have
// written checking each file itself; once the options differ from those, the walk checks every
// file itself. The prefetch's own walk also hands its directory listings on, so no directory is
// listed twice.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/forwarding_file_system.h"
#include "engine/search/file_content.h"
#include "engine/search/search_query.h"

struct PrefetchedCheck : ContentCheck {
  std::vector<std::string> NameLines;  // failure lines for the names pane
  int ReadError = 0;                   // why the file could not be read (errno), when it could not
};

// Who reads a file over the progress threshold: a worker, or the search's walk itself, which
// shows the file's progress and can be cancelled while it reads.
enum class ProgressFiles { ReadAhead, LeftToSearch };

// How a search reads ahead: how many readers (0: none) and who reads the large files.
struct PrefetchPolicy {
  int Readers = 0;
  ProgressFiles Large = ProgressFiles::ReadAhead;
};

class ContentPrefetcher {
 public:
  // Checks with the query's options, those of the search's start.
  ContentPrefetcher(FileSystem& files, const SearchQuery& query, int workers,
                    ProgressFiles progressFiles = ProgressFiles::ReadAhead);
  ~ContentPrefetcher();
  ContentPrefetcher(const ContentPrefetcher&) = delete;
  ContentPrefetcher& operator=(const ContentPrefetcher&) = delete;

  // The check of path when it is the next file in walk order; empty when the walks disagree
  // (the tree changed between them) or the file was left to the search, and the caller then
  // checks the file itself.
  std::optional<PrefetchedCheck> Take(const std::string& path);

  // Whether checks made with the start's options stand for checks made with these.
  bool ChecksLike(const SearchOptions& options) const;

  // Ends the checking ahead; listings are still served, and Take finds nothing from here on.
  void Stop();

  // The file system for the search's own walk: listings come from the prefetch's walk.
  FileSystem& Files() { return listed_; }

  // False when no worker could be started: the caller checks every file itself.
  bool Running() const;

 private:
  struct Job {
    std::string Directory;
    std::string FileName;
    PrefetchedCheck Result;
    bool Done = false;
    bool LeftToSearch = false;
  };

  // Serves listings the prefetch's walk made; lists itself what that walk did not list. Used by
  // the search's walk alone: where memory or descriptors run out for a listing or an open, it
  // stops the readers, which let go of theirs, and tries once more.
  class ListedFileSystem : public ForwardingFileSystem {
   public:
    explicit ListedFileSystem(ContentPrefetcher& owner)
        : ForwardingFileSystem(owner.files_), owner_(owner) {}
    DirListing ListDirectory(const std::string& path) override;
    std::unique_ptr<FileReader> OpenRead(const std::string& path) override;

   protected:
    ContentPrefetcher& owner_;
  };

  // The prefetch walk's file system: keeps a copy of every listing for the search's walk.
  class RecordingFileSystem : public ListedFileSystem {
   public:
    using ListedFileSystem::ListedFileSystem;
    DirListing ListDirectory(const std::string& path) override;
  };

  void Walk();
  void WalkTree();
  void Work();
  void CheckJobs();
  // Ends the checking ahead from one of its own threads, which cannot wait for the others.
  void GiveUp();
  void Enqueue(const std::string& directory, std::vector<std::string> fileNames);
  void WaitForSpace(std::unique_lock<std::mutex>& lock);
  // Moves the finished jobs at the front of the queue to taken_, waiting for the first.
  void TakeFinished();

  FileSystem& files_;
  const SearchQuery query_;
  const ProgressFiles progressFiles_;
  std::size_t workers_ = 0;
  ListedFileSystem listed_{*this};
  RecordingFileSystem recording_{*this};

  // Waking a thread costs more than checking a small file, so each side is woken only when it
  // waits and the others have something for it, and the search's walk in batches.
  std::mutex mutex_;
  std::condition_variable workAvailable_, jobQueued_, jobDone_, spaceFree_, listingReady_;
  std::deque<Job> ordered_;       // walk order, taken from the front; elements never move
  std::deque<Job> taken_;         // finished, moved out for the search's walk; its own
  std::size_t nextToRun_ = 0;     // index in ordered_ of the first job no worker has taken
  const Job* awaited_ = nullptr;  // the job whose end wakes the search's walk
  std::unordered_map<std::string, DirListing> listings_;
  int idleWorkers_ = 0;
  bool takerWaiting_ = false;
  bool listingWanted_ = false;
  bool walkerWaiting_ = false;
  bool walkDone_ = false;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
  // Files over the progress threshold are read one at a time, so the memory held stays near
  // the size of the largest file.
  std::mutex largeFile_;
};

// Readers for a search that reads contents, with the machine's number of cores as the default;
// none (nullptr) when no content is read (a search by mask alone, or both file kinds off) or no
// worker could start.
int DefaultReaderCount();
std::unique_ptr<ContentPrefetcher> StartContentPrefetch(FileSystem& files, const SearchQuery& query,
                                                        const PrefetchPolicy& policy);
