#include "search/content_prefetch.h"

#include "search/directory_walk.h"
#include "search/file_content.h"
#include "search/file_scan.h"
#include "search/name_mask.h"
#include "search/post_order_walk.h"
#include "search/quiet_host.h"

namespace {

// Enough jobs ahead to keep the workers busy, few enough to bound the memory.
constexpr std::size_t kMaxQueued = 2048;

// A worker's host: fixed options, failure lines kept, nothing shown. A large file's reading
// starts with the file progress; from there the worker holds the large-file lock until the
// file's check is over.
class DetachedHost : public QuietSearchHost {
 public:
  DetachedHost(const SearchOptions& options, std::mutex& largeFile)
      : QuietSearchHost(options), largeFile_(largeFile) {}
  std::vector<std::string> NameLines;
  std::unique_lock<std::mutex> LargeFileLock;

  void AppendLine(Pane pane, std::string_view line) override {
    if (pane == Pane::Names) NameLines.emplace_back(line);
  }
  int LineCount(Pane) override { return 0; }
  void StartFileProgress(std::int64_t) override {
    LargeFileLock = std::unique_lock<std::mutex>(largeFile_);
  }

 private:
  std::mutex& largeFile_;
};

}  // namespace

ContentPrefetcher::ContentPrefetcher(FileSystem& files, const std::string& startDirectory,
                                     const std::string& fileMask, const std::string& primaryText,
                                     const std::string& secondText, const SearchOptions& options,
                                     int workers)
    : files_(files),
      startDirectory_(startDirectory),
      fileMask_(fileMask),
      primaryText_(primaryText),
      secondText_(secondText),
      options_(options) {
  threads_.emplace_back(&ContentPrefetcher::Walk, this);
  for (int i = 0; i < workers; ++i) threads_.emplace_back(&ContentPrefetcher::Work, this);
}

ContentPrefetcher::~ContentPrefetcher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  spaceFree_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void ContentPrefetcher::Enqueue(const std::string& directory, std::vector<std::string> fileNames) {
  std::unique_lock lock(mutex_);
  auto wakeOthers = [&] {
    if (idleWorkers_ > 0) workAvailable_.notify_all();
    if (takerWaiting_) jobQueued_.notify_one();
  };
  for (auto& name : fileNames) {
    if (ordered_.size() >= kMaxQueued) {
      wakeOthers();
      walkerWaiting_ = true;
      spaceFree_.wait(lock, [&] { return stopping_ || ordered_.size() < kMaxQueued / 2; });
      walkerWaiting_ = false;
    }
    if (stopping_) return;
    Job& job = ordered_.emplace_back();
    job.Directory = directory;
    job.FileName = std::move(name);
  }
  wakeOthers();
}

void ContentPrefetcher::Walk() {
  auto enqueueFiles = [&](const std::string& directory, const DirListing& listing) {
    std::vector<std::string> names;
    for (const DirEntry& entry : listing.Entries)
      if (entry.Kind == EntryKind::File && MatchesMask(entry.Name, fileMask_) &&
          ContentIsChecked(entry.Name, options_))
        names.push_back(entry.Name);
    if (!names.empty()) Enqueue(directory, std::move(names));
  };
  if (options_.ScanSubDir) {
    PostOrderWalk walk(files_, startDirectory_);
    while (walk.Next() && !stopping_) enqueueFiles(walk.Directory(), walk.Listing());
  } else {
    enqueueFiles(startDirectory_, files_.ListDirectory(startDirectory_));
  }
  std::lock_guard lock(mutex_);
  walkDone_ = true;
  workAvailable_.notify_all();
  jobQueued_.notify_one();
}

void ContentPrefetcher::Work() {
  DetachedHost host(options_, largeFile_);
  SearchRunState state;
  state.StartDirectory = startDirectory_;
  SearchContext context{files_, host, state};
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock lock(mutex_);
      ++idleWorkers_;
      workAvailable_.wait(lock,
                          [&] { return stopping_ || nextToRun_ < ordered_.size() || walkDone_; });
      --idleWorkers_;
      if (stopping_ || nextToRun_ == ordered_.size()) return;
      job = &ordered_[nextToRun_++];
    }
    host.NameLines.clear();
    std::string shownSizeText;
    PrefetchedCheck result;
    result.Matched = SearchFileContent(context, job->Directory, job->FileName, primaryText_,
                                       secondText_, shownSizeText, result.IsBinary);
    result.NameLines = std::move(host.NameLines);
    if (host.LargeFileLock.owns_lock()) host.LargeFileLock.unlock();
    std::lock_guard lock(mutex_);
    job->Result = std::move(result);
    job->Done.store(true, std::memory_order_release);
    job->Done.notify_one();
  }
}

std::optional<PrefetchedCheck> ContentPrefetcher::Take(const std::string& path) {
  Job* front = nullptr;
  {
    std::unique_lock lock(mutex_);
    takerWaiting_ = true;
    jobQueued_.wait(lock, [&] { return !ordered_.empty() || walkDone_; });
    takerWaiting_ = false;
    if (ordered_.empty()) return std::nullopt;
    front = &ordered_.front();
  }
  front->Done.wait(false, std::memory_order_acquire);
  if (front->Directory.size() + front->FileName.size() != path.size() ||
      path.compare(0, front->Directory.size(), front->Directory) != 0 ||
      path.compare(front->Directory.size(), std::string::npos, front->FileName) != 0)
    return std::nullopt;
  std::lock_guard lock(mutex_);
  PrefetchedCheck result = std::move(front->Result);
  ordered_.pop_front();
  --nextToRun_;
  if (walkerWaiting_ && ordered_.size() < kMaxQueued / 2) spaceFree_.notify_one();
  return result;
}
