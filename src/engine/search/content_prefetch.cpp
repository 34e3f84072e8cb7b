#include "engine/search/content_prefetch.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#include "engine/io/read_scratch.h"
#include "engine/io/read_sizes.h"
#include "engine/io/start_batch.h"
#include "engine/search/file_content.h"
#include "engine/search/post_order_walk.h"
#include "engine/search/quiet_host.h"
#include "engine/search/read_rule.h"

namespace {

// Enough jobs ahead to keep the workers busy, few enough to bound the memory.
constexpr std::size_t kMaxQueued = 16384;
constexpr std::size_t kMaxListings = 16384;
// More readers than this only wait on one another (and on the walk) and cost their start.
constexpr int kMaxWorkers = 64;
// The search's walk sleeps until this many files ahead of it are checked.
constexpr std::size_t kWakeBatch = 32;

// A worker's host: fixed options, failure lines kept, nothing shown. A large file's reading
// starts with the file progress; from there the worker holds the large-file lock until the
// file's check is over, or gives the file up when the search reads such files itself. A stop
// cancels the check at its next chance. A file that memory or descriptors ran out for is given
// up too, and the reading ahead stops: the other readers may hold what it lacked, and the
// search's walk reads the file again once they are gone.
class DetachedHost : public QuietSearchHost {
 public:
  DetachedHost(const SearchOptions& options, ProgressFiles progressFiles, std::mutex& largeFile,
               SearchRunState& state, const std::atomic<bool>& stopping)
      : QuietSearchHost(options),
        progressFiles_(progressFiles),
        largeFile_(largeFile),
        state_(state),
        stopping_(stopping) {}
  std::vector<std::string> NameLines;
  int ReadError = 0;
  std::unique_lock<std::mutex> LargeFileLock;
  bool LeftToSearch = false;
  bool Short = false;  // memory or descriptors ran out: this reader stops

  void AppendLine(Pane pane, std::string_view line) override {
    if (pane == Pane::Names) NameLines.emplace_back(line);
  }
  std::int64_t LineCount(Pane) override { return 0; }
  void CannotRead(std::string_view, int error) override {
    ReadError = error;
    if (IsShortage(error)) {
      LeftToSearch = true;
      Short = true;
    }
  }
  void ProcessMessages() override {
    if (stopping_) state_.CancelRequested = true;
  }
  void StartFileProgress(std::int64_t) override {
    if (progressFiles_ == ProgressFiles::LeftToSearch) {
      LeftToSearch = true;
      state_.CancelRequested = true;
      return;
    }
    LargeFileLock = std::unique_lock<std::mutex>(largeFile_);
  }

 private:
  const ProgressFiles progressFiles_;
  std::mutex& largeFile_;
  SearchRunState& state_;
  const std::atomic<bool>& stopping_;
};

}  // namespace

ContentPrefetcher::ContentPrefetcher(FileSystem& files, const SearchQuery& query, int workers,
                                     ProgressFiles progressFiles)
    : files_(files), query_(query), progressFiles_(progressFiles) {
  // Where the system gives fewer threads than asked for, fewer workers do the job; the caller
  // checks every file itself when not even the walk's thread and one worker can run.
  try {
    threads_.reserve(1 + static_cast<std::size_t>(std::clamp(workers, 0, kMaxWorkers)));
    threads_.emplace_back(&ContentPrefetcher::Walk, this);
  } catch (const std::system_error&) {
    return;
  } catch (const std::bad_alloc&) {
    return;
  }
  for (int i = 0; i < std::min(workers, kMaxWorkers); ++i) {
    // Counted before it starts: a worker divides the waiting jobs by the count.
    std::unique_lock lock(mutex_);
    ++workers_;
    lock.unlock();
    try {
      threads_.emplace_back(&ContentPrefetcher::Work, this);
    } catch (const std::system_error&) {
      lock.lock();
      --workers_;
      break;
    }
  }
  if (workers_ == 0) Stop();
}

bool ContentPrefetcher::Running() const {
  return workers_ > 0;
}

ContentPrefetcher::~ContentPrefetcher() {
  Stop();
}

void ContentPrefetcher::GiveUp() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  spaceFree_.notify_all();
  jobQueued_.notify_all();
  jobDone_.notify_all();
  listingReady_.notify_all();
}

void ContentPrefetcher::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  spaceFree_.notify_all();
  for (auto& thread : threads_) thread.join();
  threads_.clear();
  taken_.clear();
}

// Every option but the subdirectories one, which the walks read only at their start.
bool ContentPrefetcher::ChecksLike(const SearchOptions& options) const {
  SearchOptions started = query_.Options;
  started.ScanSubDir = options.ScanSubDir;
  return started == options;
}

void ContentPrefetcher::WaitForSpace(std::unique_lock<std::mutex>& lock) {
  // Never while the search's walk waits for a listing: that walk may need this one next.
  auto full = [&] {
    return !listingWanted_ && (ordered_.size() >= kMaxQueued || listings_.size() >= kMaxListings);
  };
  if (!full()) return;
  if (idleWorkers_ > 0) workAvailable_.notify_all();
  if (takerWaiting_) jobQueued_.notify_one();
  walkerWaiting_ = true;
  spaceFree_.wait(lock, [&] {
    return stopping_ || listingWanted_ ||
           (ordered_.size() < kMaxQueued / 2 && listings_.size() < kMaxListings / 2);
  });
  walkerWaiting_ = false;
}

void ContentPrefetcher::Enqueue(const std::string& directory, std::vector<std::string> fileNames) {
  // Built before the lock is taken: the workers and the search's walk wait for it.
  std::vector<Job> jobs(fileNames.size());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].Directory = directory;
    jobs[i].FileName = std::move(fileNames[i]);
  }
  std::unique_lock lock(mutex_);
  for (Job& job : jobs) {
    WaitForSpace(lock);
    if (stopping_) return;
    ordered_.push_back(std::move(job));
  }
  if (idleWorkers_ > 0) workAvailable_.notify_all();
  if (takerWaiting_) jobQueued_.notify_one();
}

// The threads let nothing escape: whatever stops one (memory run out above all) ends the reading
// ahead, and the search's walk checks the files itself.
void ContentPrefetcher::Walk() {
  try {
    WalkTree();
  } catch (...) {
    GiveUp();
  }
  std::lock_guard lock(mutex_);
  walkDone_ = true;
  workAvailable_.notify_all();
  jobQueued_.notify_one();
  listingReady_.notify_one();
}

void ContentPrefetcher::WalkTree() {
  auto enqueueFiles = [&](const std::string& directory, const DirListing& listing) {
    std::vector<std::string> names = FilesToRead(listing, query_.FileMask, query_.Options);
    if (!names.empty()) Enqueue(directory, std::move(names));
  };
  if (query_.Options.ScanSubDir) {
    PostOrderWalk walk(recording_, query_.StartDirectory);
    while (walk.Next() && !stopping_) enqueueFiles(walk.Directory(), walk.Listing());
  } else {
    enqueueFiles(query_.StartDirectory, recording_.ListDirectory(query_.StartDirectory));
  }
}

void ContentPrefetcher::Work() {
  try {
    CheckJobs();
  } catch (...) {
    GiveUp();
  }
}

void ContentPrefetcher::CheckJobs() {
  SearchRunState state;
  state.StartDirectory = query_.StartDirectory;
  DetachedHost host(query_.Options, progressFiles_, largeFile_, state, stopping_);
  ReadScratch scratch;
  SearchContext context{files_, host, state, scratch, query_};
  std::vector<Job*> jobs;
  std::vector<PrefetchedCheck> results;
  std::vector<bool> leftToSearch;
  for (;;) {
    jobs.clear();
    {
      std::unique_lock lock(mutex_);
      ++idleWorkers_;
      workAvailable_.wait(lock,
                          [&] { return stopping_ || nextToRun_ < ordered_.size() || walkDone_; });
      --idleWorkers_;
      if (stopping_ || nextToRun_ == ordered_.size()) return;
      // A fair share of what is waiting, so that a few large files are spread over the workers.
      const std::size_t waiting = ordered_.size() - nextToRun_;
      const std::size_t share = std::clamp<std::size_t>(waiting / workers_, 1, kReadBatch);
      while (jobs.size() < share) jobs.push_back(&ordered_[nextToRun_++]);
    }
    // The starts of all the share's files at once; what did not come whole is read file by file.
    StartBatch ahead(files_, scratch);
    for (const Job* job : jobs) ahead.Add(job->Directory, job->FileName);
    results.assign(jobs.size(), {});
    leftToSearch.assign(jobs.size(), false);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const Job& job = *jobs[i];
      PrefetchedCheck& result = results[i];
      if (host.Short) {
        leftToSearch[i] = true;
        continue;
      }
      host.NameLines.clear();
      host.ReadError = 0;
      host.LeftToSearch = false;
      state.CancelRequested = stopping_.load();
      static_cast<ContentCheck&>(result) =
          SearchFileContent(context, job.Directory, job.FileName, &ahead);
      result.NameLines = std::move(host.NameLines);
      result.ReadError = host.ReadError;
      leftToSearch[i] = host.LeftToSearch;
      if (host.LargeFileLock.owns_lock()) host.LargeFileLock.unlock();
    }
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        jobs[i]->Result = std::move(results[i]);
        jobs[i]->LeftToSearch = leftToSearch[i];
        jobs[i]->Done = true;
        if (jobs[i] == awaited_) jobDone_.notify_one();
      }
    }
    if (host.Short) {
      GiveUp();
      return;
    }
  }
}

std::optional<PrefetchedCheck> ContentPrefetcher::Take(const std::string& path) {
  if (stopping_) return std::nullopt;
  if (taken_.empty()) TakeFinished();
  if (taken_.empty()) return std::nullopt;
  Job& front = taken_.front();
  if (front.Directory.size() + front.FileName.size() != path.size() ||
      path.compare(0, front.Directory.size(), front.Directory) != 0 ||
      path.compare(front.Directory.size(), std::string::npos, front.FileName) != 0)
    return std::nullopt;
  std::optional<PrefetchedCheck> result;
  if (!front.LeftToSearch) result = std::move(front.Result);
  taken_.pop_front();
  return result;
}

void ContentPrefetcher::TakeFinished() {
  std::unique_lock lock(mutex_);
  takerWaiting_ = true;
  jobQueued_.wait(lock, [&] { return !ordered_.empty() || walkDone_ || stopping_; });
  takerWaiting_ = false;
  if (ordered_.empty() || stopping_) return;
  Job& front = ordered_.front();
  while (!front.Done) {
    const Job* target = &ordered_[std::min(kWakeBatch, ordered_.size()) - 1];
    if (target->Done) target = &front;
    awaited_ = target;
    // A reader that gave up leaves its jobs undone.
    jobDone_.wait(lock, [&] { return target->Done || stopping_; });
    awaited_ = nullptr;
    if (stopping_) return;
  }
  // Everything finished at the front at once: the lock is wanted by the workers too.
  while (!ordered_.empty() && ordered_.front().Done) {
    taken_.push_back(std::move(ordered_.front()));
    ordered_.pop_front();
    --nextToRun_;
  }
  if (walkerWaiting_ && ordered_.size() < kMaxQueued / 2) spaceFree_.notify_one();
}

DirListing ContentPrefetcher::RecordingFileSystem::ListDirectory(const std::string& path) {
  ContentPrefetcher& owner = owner_;
  DirListing listing = owner.files_.ListDirectory(path);
  // A directory lost for want of memory or descriptors is not handed on: the reading ahead stops,
  // and the search's walk lists it again once the readers have let go.
  if (!listing.Ok && IsShortage(listing.Error)) {
    owner.GiveUp();
    return listing;
  }
  DirListing copy = listing;
  std::unique_lock lock(owner.mutex_);
  owner.WaitForSpace(lock);
  owner.listings_.insert_or_assign(path, std::move(copy));
  if (owner.listingWanted_) owner.listingReady_.notify_one();
  return listing;
}

DirListing ContentPrefetcher::ListedFileSystem::ListDirectory(const std::string& path) {
  ContentPrefetcher& owner = owner_;
  {
    std::unique_lock lock(owner.mutex_);
    owner.listingWanted_ = true;
    if (owner.walkerWaiting_) owner.spaceFree_.notify_one();
    owner.listingReady_.wait(lock, [&] { return owner.walkDone_ || owner.listings_.count(path); });
    owner.listingWanted_ = false;
    if (auto found = owner.listings_.find(path); found != owner.listings_.end()) {
      DirListing listing = std::move(found->second);
      owner.listings_.erase(found);
      if (owner.walkerWaiting_) owner.spaceFree_.notify_one();
      return listing;
    }
  }
  DirListing listing = owner.files_.ListDirectory(path);
  if (listing.Ok || !IsShortage(listing.Error)) return listing;
  owner.Stop();
  return owner.files_.ListDirectory(path);
}

std::unique_ptr<FileReader> ContentPrefetcher::ListedFileSystem::OpenRead(const std::string& path) {
  std::unique_ptr<FileReader> reader = owner_.files_.OpenRead(path);
  if (reader || !IsShortage(errno)) return reader;
  owner_.Stop();
  return owner_.files_.OpenRead(path);
}

int DefaultReaderCount() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::unique_ptr<ContentPrefetcher> StartContentPrefetch(FileSystem& files, const SearchQuery& query,
                                                        const PrefetchPolicy& policy) {
  if (policy.Readers <= 0 || !ReadsContents(query.PrimaryText, query.Options)) return nullptr;
  auto prefetcher = std::make_unique<ContentPrefetcher>(files, query, policy.Readers, policy.Large);
  if (!prefetcher->Running()) return nullptr;
  return prefetcher;
}
