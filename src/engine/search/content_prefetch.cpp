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
  changed_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void ContentPrefetcher::Enqueue(const std::string& directory, const std::string& fileName) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopping_ || ordered_.size() < kMaxQueued; });
  if (stopping_) return;
  ordered_.push_back(std::make_unique<Job>(Job{directory, fileName, {}, false}));
  waiting_.push_back(ordered_.back().get());
  changed_.notify_all();
}

void ContentPrefetcher::Walk() {
  auto enqueueFiles = [&](const std::string& directory, const DirListing& listing) {
    for (const DirEntry& entry : listing.Entries)
      if (entry.Kind == EntryKind::File && MatchesMask(entry.Name, fileMask_) &&
          ContentIsChecked(entry.Name, options_))
        Enqueue(directory, entry.Name);
  };
  if (options_.ScanSubDir) {
    PostOrderWalk walk(files_, startDirectory_);
    while (walk.Next() && !stopping_) enqueueFiles(walk.Directory(), walk.Listing());
  } else {
    enqueueFiles(startDirectory_, files_.ListDirectory(startDirectory_));
  }
  std::lock_guard lock(mutex_);
  walkDone_ = true;
  changed_.notify_all();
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
      changed_.wait(lock, [&] { return stopping_ || !waiting_.empty() || walkDone_; });
      if (stopping_ || waiting_.empty()) return;
      job = waiting_.front();
      waiting_.pop_front();
    }
    host.NameLines.clear();
    std::string shownSizeText;
    PrefetchedCheck result;
    result.Matched = SearchFileContent(context, job->Directory, job->FileName, primaryText_,
                                       secondText_, shownSizeText, result.IsBinary);
    result.NameLines = std::move(host.NameLines);
    if (host.LargeFileLock.owns_lock()) host.LargeFileLock.unlock();
    {
      std::lock_guard lock(mutex_);
      job->Result = std::move(result);
      job->Done = true;
    }
    changed_.notify_all();
  }
}

std::optional<PrefetchedCheck> ContentPrefetcher::Take(const std::string& path) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] {
    return (!ordered_.empty() && ordered_.front()->Done) || (walkDone_ && ordered_.empty());
  });
  if (ordered_.empty()) return std::nullopt;
  const Job& front = *ordered_.front();
  if (front.Directory.size() + front.FileName.size() != path.size() ||
      path.compare(0, front.Directory.size(), front.Directory) != 0 ||
      path.compare(front.Directory.size(), std::string::npos, front.FileName) != 0)
    return std::nullopt;
  PrefetchedCheck result = std::move(ordered_.front()->Result);
  ordered_.pop_front();
  changed_.notify_all();
  return result;
}
