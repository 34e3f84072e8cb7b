#include "engine/search/content_prefetch.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <functional>
#include <new>
#include <system_error>
#include <utility>

#include "engine/io/read_scratch.h"
#include "engine/io/read_sizes.h"
#include "engine/io/start_batch.h"
#include "engine/search/file_content.h"
#include "engine/search/quiet_host.h"
#include "engine/search/read_rule.h"
#include "engine/search/sub_dir_finder.h"

namespace {

// Bounds the memory of readers far ahead of the walk: entries listed and files to check that the
// walk has not taken yet.
constexpr std::int64_t kMaxHeld = 262144;
// More readers than this only wait on one another (and on the walk) and cost their start.
constexpr int kMaxWorkers = 64;
// How long the walk spins on a job, and how often it gives up its core, before it sleeps: about
// as long as a few small files take. Spinning long would take the core from a reader where the
// readers have every core.
constexpr int kWalkSpins = 200;
constexpr int kWalkYields = 16;
// How long the walk, waiting for a file a reader reads, goes at most without letting events run:
// well below what a cancel key may take.
constexpr std::chrono::nanoseconds kFollowInterval = std::chrono::milliseconds(30);

// A worker's host: fixed options, failure lines kept, nothing shown. A large file's reading
// starts with the file progress; from there the worker holds the large-file lock until the
// file's check is over, and tells its progress to the file's counters, waking the walk when it
// waits for that file (Stepped). A stop cancels the check at its next chance. A file that memory or
// descriptors ran out for is given up too, and the reading ahead stops: the other readers may hold
// what it lacked, and the search's walk reads the file again once they are gone.
class DetachedHost : public QuietSearchHost {
 public:
  DetachedHost(const SearchOptions& options, std::mutex& largeFile, SearchRunState& state,
               const std::atomic<bool>& stopping)
      : QuietSearchHost(options), largeFile_(largeFile), state_(state), stopping_(stopping) {}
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
  // The counters of the file being checked, and what tells the walk of a step.
  std::atomic<std::int64_t>* ProgressSize = nullptr;
  std::atomic<std::int32_t>* ProgressSteps = nullptr;
  std::function<void()> Stepped;

  void StartFileProgress(std::int64_t size) override {
    LargeFileLock = std::unique_lock<std::mutex>(largeFile_);
    ProgressSize->store(size);
    Stepped();
  }
  void AdvanceFileProgress() override {
    ProgressSteps->fetch_add(1);
    Stepped();
  }

 private:
  std::mutex& largeFile_;
  SearchRunState& state_;
  const std::atomic<bool>& stopping_;
};

}  // namespace

ContentPrefetcher::ContentPrefetcher(FileSystem& files, const SearchQuery& query, int workers,
                                     ProgressFiles progressFiles)
    : files_(files), query_(query), progressFiles_(progressFiles) {
  // Where the system gives fewer threads than asked for, fewer workers do the job; the caller
  // checks every file itself when not even one worker can run.
  try {
    auto root = std::make_shared<Node>();
    root->Path = query_.StartDirectory;
    root->Root = true;
    known_.emplace(root->Path, root);
    stack_.push_back({root, -1});
    threads_.reserve(static_cast<std::size_t>(std::clamp(workers, 0, kMaxWorkers)));
  } catch (const std::bad_alloc&) {
    return;
  }
  for (int i = 0; i < std::min(workers, kMaxWorkers); ++i) {
    try {
      threads_.emplace_back(&ContentPrefetcher::Work, this);
    } catch (const std::system_error&) {
      break;
    }
    ++workers_;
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
    std::lock_guard lock(jobsLock_);
    stopping_ = true;
  }
  jobsReady_.notify_all();
  WakeWalk();
}

void ContentPrefetcher::Stop() {
  GiveUp();
  for (auto& thread : threads_) thread.join();
  threads_.clear();
}

// Every option but the subdirectories one, which the walks read only at their start.
bool ContentPrefetcher::ChecksLike(const SearchOptions& options) const {
  SearchOptions started = query_.Options;
  started.ScanSubDir = options.ScanSubDir;
  return started == options;
}

void ContentPrefetcher::Finish(std::atomic<std::uint32_t>& state, JobState end) {
  state.store(end);
  if (awaited_.load() == &state) WakeWalk();
}

void ContentPrefetcher::WakeWalk() {
  walkSignal_.fetch_add(1);
  if (walkAsleep_.load())
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&walkSignal_), FUTEX_WAKE_PRIVATE, 1,
              nullptr, nullptr, 0);
}

ContentPrefetcher::Outcome ContentPrefetcher::Await(std::atomic<std::uint32_t>& state,
                                                    JobState claimAs, bool eager, bool bounded) {
  std::uint32_t seen = state.load();
  if (seen == kDone) return Outcome::Done;
  Outcome outcome;
  for (;;) {
    // The signal first, then the job's state: a change after the look wakes the wait.
    const std::uint32_t signal = walkSignal_.load();
    awaited_.store(&state);
    seen = state.load();
    // Readers that have stopped or pause leave a job to the walk.
    if (seen == kQueued && (eager || stopping_.load() || heldPaused_.load()) &&
        state.compare_exchange_strong(seen, claimAs)) {
      outcome = Outcome::Claimed;
      break;
    }
    if (seen == kDone || seen == kLeftToWalk) {
      outcome = seen == kDone ? Outcome::Done : Outcome::Left;
      break;
    }
    // Small jobs end within microseconds: a short spin, then giving the core to a reader that
    // may be waiting for it, saves the sleep and the wake.
    for (int spin = 0; spin < kWalkSpins && walkSignal_.load() == signal; ++spin)
      __builtin_ia32_pause();
    for (int yield = 0; yield < kWalkYields && walkSignal_.load() == signal; ++yield)
      ::sched_yield();
    if (walkSignal_.load() != signal) continue;
    walkAsleep_.store(true);
    const timespec interval{0, kFollowInterval.count()};
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&walkSignal_), FUTEX_WAIT_PRIVATE, signal,
              bounded ? &interval : nullptr, nullptr, 0);
    walkAsleep_.store(false);
    seen = state.load();
    if (bounded && seen != kDone && seen != kLeftToWalk) {
      outcome = Outcome::Waiting;
      break;
    }
  }
  awaited_.store(nullptr);
  return outcome;
}

void ContentPrefetcher::Push(std::vector<Job>& jobs) {
  if (jobs.empty()) return;
  int wake = 0;
  {
    std::lock_guard lock(jobsLock_);
    // Stopped readers take nothing more: the walk claims what it needs.
    if (stopping_) return;
    for (Job& job : jobs) stack_.push_back(std::move(job));
    wake = std::min<int>(idle_, static_cast<int>(jobs.size()));
  }
  for (int i = 0; i < wake; ++i) jobsReady_.notify_one();
}

bool ContentPrefetcher::NextJob(Job& job) {
  std::unique_lock lock(jobsLock_);
  for (;;) {
    if (stopping_) return false;
    const bool overHeld = held_.load() > kMaxHeld;
    if (!stack_.empty() && !overHeld) {
      job = std::move(stack_.back());
      stack_.pop_back();
      // The walk may have taken the listing meanwhile; files are claimed one by one.
      std::uint32_t queued = kQueued;
      if (job.From < 0 && !job.Owner->Listed.compare_exchange_strong(queued, kClaimed)) continue;
      return true;
    }
    // Readers wait for more even when nothing is left: the walk may still push jobs, and ends
    // them with Stop. A reader that pauses tells the walk, which may wait for a queued job.
    if (overHeld) {
      heldPaused_ = true;
      if (awaited_.load()) WakeWalk();
    }
    ++idle_;
    jobsReady_.wait(lock);
    --idle_;
  }
}

bool ContentPrefetcher::Expands(const Node& node, const DirListing& listing) {
  // As the walk enters directories: not those it passes over, not one on its own path again,
  // and not twice through links; what the walk enters beyond that it lists itself.
  if (node.Root) return true;
  if (!listing.Ok || listing.System) return false;
  for (const Chain* up = node.Up.get(); up; up = up->Up.get())
    if (up->Identity == listing.Identity) return false;
  if (!node.ThroughLink) return true;
  std::lock_guard lock(identitiesLock_);
  return linkedIdentities_.insert(listing.Identity).second;
}

bool ContentPrefetcher::ListNode(const std::shared_ptr<Node>& node, Job* next) {
  DirListing listing = ListForWalk(files_, node->Path);
  if (!listing.Ok && IsShortage(listing.Error)) {
    Finish(node->Listed, kLeftToWalk);
    return false;
  }
  if (node->Root) rootIsSystem_ = listing.System;
  std::vector<Job> jobs;
  if (Expands(*node, listing)) {
    node->Files = FilesToRead(listing, query_.FileMask, query_.Options);
    const std::size_t files = node->Files.size();
    node->Checks.resize(files);
    node->Left.assign(files, 0);
    const std::size_t batches = (files + kReadBatch - 1) / kReadBatch;
    node->FileStates = std::make_unique<std::atomic<std::uint32_t>[]>(files);
    node->Progress = std::make_unique<FileProgress[]>(files);
    // The stack's top is taken first: the first subdirectory, then the others, then this
    // directory's files, first batch first, which the walk needs after all its subdirectories.
    std::size_t pushed = 0;
    // A reader checks the first files of a directory without subdirectories at once: the walk
    // needs them next, and they are in no one's way.
    const bool leaf =
        !query_.Options.ScanSubDir ||
        std::none_of(listing.Entries.begin(), listing.Entries.end(),
                     [](const DirEntry& e) { return e.Kind == EntryKind::Directory; });
    auto batch = [&](std::size_t b) {
      return Job{node, static_cast<int>(b * kReadBatch),
                 static_cast<int>(std::min(files, (b + 1) * kReadBatch))};
    };
    if (next && leaf && batches > 0) {
      *next = batch(0);
      pushed = 1;
    }
    for (std::size_t b = batches; b-- > pushed;) jobs.push_back(batch(b));
    if (query_.Options.ScanSubDir) {
      auto up = std::make_shared<const Chain>(Chain{listing.Identity, node->Up});
      const bool linksLeft = rootIsSystem_;
      for (const DirEntry& entry : listing.Entries) {
        if (entry.Kind != EntryKind::Directory || (entry.ThroughLink && linksLeft)) continue;
        auto child = std::make_shared<Node>();
        child->Path = node->Path + entry.Name + kPathSeparator;
        child->ThroughLink = entry.ThroughLink;
        child->Up = up;
        node->Children.push_back(std::move(child));
      }
      for (std::size_t c = node->Children.size(); c-- > 0;) jobs.push_back({node->Children[c]});
    }
    node->Held = listing.Entries.size() + files + 1;
  } else {
    node->Held = listing.Entries.size() + 1;
  }
  node->Listing = std::move(listing);
  held_ += static_cast<std::int64_t>(node->Held);
  Push(jobs);
  Finish(node->Listed, kDone);
  return true;
}

void ContentPrefetcher::Work() {
  SearchRunState state;
  state.StartDirectory = query_.StartDirectory;
  DetachedHost host(query_.Options, largeFile_, state, stopping_);
  const std::atomic<std::uint32_t>* checking = nullptr;  // the state of the file being checked
  // Only a walk that follows large files wants their steps.
  host.Stepped = [&] {
    if (progressFiles_ == ProgressFiles::Followed && awaited_.load() == checking) WakeWalk();
  };
  ReadScratch scratch;
  SearchContext context{files_, host, state, scratch, query_};
  // The files of the job this reader has claimed, in order, and how many of them it has checked.
  std::vector<std::size_t> claimed;
  std::size_t checked = 0;
  // The starts of all the job's files at once; what did not come whole is read file by file.
  auto checkFiles = [&](const Job& job) {
    Node& node = *job.Owner;
    claimed.clear();
    checked = 0;
    for (auto i = static_cast<std::size_t>(job.From); i < static_cast<std::size_t>(job.To); ++i) {
      std::uint32_t queued = kQueued;
      // The walk may have taken the file meanwhile.
      if (node.FileStates[i].compare_exchange_strong(queued, kClaimed)) claimed.push_back(i);
    }
    StartBatch ahead(files_, scratch);
    // Only the start directory's files may be on a virtual file system: sizes told by a stat
    // decide there, so they are read file by file.
    if (!job.Alone && !(node.Root && rootIsSystem_))
      for (std::size_t i : claimed) ahead.Add(node.Path, node.Files[i]);
    HandOnLargeFiles(job.Owner, claimed, ahead);
    for (; checked < claimed.size(); ++checked) {
      const std::size_t i = claimed[checked];
      if (host.Short) {
        node.Left[i] = 1;
        Finish(node.FileStates[i], kDone);
        continue;
      }
      host.NameLines.clear();
      host.ReadError = 0;
      host.LeftToSearch = false;
      state.CancelRequested = stopping_.load();
      host.ProgressSize = &node.Progress[i].Size;
      host.ProgressSteps = &node.Progress[i].Steps;
      checking = &node.FileStates[i];
      PrefetchedCheck& result = node.Checks[i];
      static_cast<ContentCheck&>(result) =
          SearchFileContent(context, node.Path, node.Files[i], &ahead);
      result.NameLines = std::move(host.NameLines);
      result.ReadError = host.ReadError;
      node.Left[i] = host.LeftToSearch;
      if (host.LargeFileLock.owns_lock()) host.LargeFileLock.unlock();
      Finish(node.FileStates[i], kDone);
    }
  };
  Job job, next;
  while (next.Owner || NextJob(job)) {
    if (next.Owner) job = std::move(next);
    next = {};
    Node& node = *job.Owner;
    // Whatever stops a job (memory run out above all) ends the reading ahead, and the search's
    // walk does the job itself.
    try {
      if (job.From < 0) {
        if (!ListNode(job.Owner, &next)) GiveUp();
      } else {
        checkFiles(job);
        if (host.Short) GiveUp();
      }
    } catch (...) {
      if (host.LargeFileLock.owns_lock()) host.LargeFileLock.unlock();
      if (job.From < 0) {
        if (node.Listed.load() == kClaimed) Finish(node.Listed, kLeftToWalk);
      } else {
        for (; checked < claimed.size(); ++checked)
          Finish(node.FileStates[claimed[checked]], kLeftToWalk);
      }
      next = {};
      GiveUp();
    }
    job = {};
    claimed.clear();
    // The files of a job not started stay queued: the walk takes them once the readers stop.
    if (stopping_) next = {};
  }
}

bool ContentPrefetcher::QueuedJobsReach(std::size_t count) const {
  std::size_t queued = 0;
  // From the top, where jobs are taken: there the walk has rarely taken one first.
  for (auto job = stack_.rbegin(); job != stack_.rend() && queued < count; ++job) {
    const Node& node = *job->Owner;
    if (job->From < 0) {
      queued += node.Listed.load() == kQueued;
      continue;
    }
    for (auto i = static_cast<std::size_t>(job->From); i < static_cast<std::size_t>(job->To); ++i)
      if (node.FileStates[i].load() == kQueued) {
        ++queued;
        break;
      }
  }
  return queued >= count;
}

void ContentPrefetcher::HandOnLargeFiles(const std::shared_ptr<Node>& owner,
                                         std::vector<std::size_t>& claimed, StartBatch& ahead) {
  if (claimed.size() < 2) return;
  std::vector<Job> handed;
  std::vector<std::size_t> kept;
  bool largeKept = false;
  for (std::size_t at = 0; at < claimed.size(); ++at) {
    const StartRead* start = ahead.Peek(at);
    if (!start) return;
    // The first large file stays here: the walk needs it before the others.
    if (start->Result < 0 || start->Whole() || !std::exchange(largeKept, true)) {
      kept.push_back(claimed[at]);
      continue;
    }
    const int i = static_cast<int>(claimed[at]);
    handed.push_back({owner, i, i + 1, true});
  }
  if (handed.empty()) return;
  int wake = 0;
  {
    std::lock_guard lock(jobsLock_);
    // Only where fewer jobs wait than there are readers: with more queued, every reader is busy
    // or about to be.
    if (stopping_ || QueuedJobsReach(workers_)) return;
    // Room first: once a file is queued again, nothing may fail before its job is on the stack.
    stack_.reserve(stack_.size() + handed.size());
    // Queued again before a reader can take them; a walk that waits for one is woken to look.
    for (Job& job : handed) {
      Finish(owner->FileStates[static_cast<std::size_t>(job.From)], kQueued);
      stack_.push_back(std::move(job));
    }
    wake = std::min<int>(idle_, static_cast<int>(handed.size()));
  }
  claimed = std::move(kept);
  for (int i = 0; i < wake; ++i) jobsReady_.notify_one();
}

void ContentPrefetcher::Release(Node& node) {
  if (node.Held == 0) return;
  held_ -= static_cast<std::int64_t>(node.Held);
  node.Held = 0;
  if (heldPaused_.load() && held_.load() <= kMaxHeld / 2) {
    {
      std::lock_guard lock(jobsLock_);
      heldPaused_ = false;
    }
    jobsReady_.notify_all();
  }
}

void ContentPrefetcher::Abandon(Node& node) {
  std::uint32_t queued = kQueued;
  if (node.Listed.compare_exchange_strong(queued, kLeftToWalk) || queued != kDone) return;
  Release(node);
  for (std::size_t i = 0; i < node.Files.size(); ++i) {
    queued = kQueued;
    node.FileStates[i].compare_exchange_strong(queued, kLeftToWalk);
  }
  for (const auto& child : node.Children) {
    const auto found = known_.find(child->Path);
    if (found != known_.end() && found->second == child) known_.erase(found);
    Abandon(*child);
  }
  node.Children.clear();
}

std::optional<PrefetchedCheck> ContentPrefetcher::Take(const std::string& path,
                                                       SearchContext& context) {
  if (stopping_) return std::nullopt;
  const std::size_t cut = path.rfind(kPathSeparator);
  if (cut == std::string::npos) return std::nullopt;
  const std::string_view directory(path.data(), cut + 1);
  const std::string_view name = std::string_view(path).substr(cut + 1);
  if (!current_ || current_->Path != directory) {
    const auto found = known_.find(std::string(directory));
    current_ = found == known_.end() ? nullptr : found->second;
  }
  if (!current_ || !Listed(current_)) return std::nullopt;
  Node* node = current_.get();
  if (node->NextFile >= node->Files.size() || node->Files[node->NextFile] != name)
    return std::nullopt;
  const std::size_t i = node->NextFile++;
  const bool followed = progressFiles_ == ProgressFiles::Followed;
  std::int32_t shown = -1;
  Outcome outcome;
  while ((outcome = Await(node->FileStates[i], kLeftToWalk, false, followed)) == Outcome::Waiting) {
    Follow(node->Progress[i], node->Files[i], context, shown);
    context.Host.ProcessMessages();
    if (context.State.CancelRequested) {
      // The reader is left to end the file; its check counts for nothing.
      if (shown >= 0) context.Host.EndFileProgress();
      return PrefetchedCheck{};
    }
  }
  if (followed && outcome == Outcome::Done)
    Follow(node->Progress[i], node->Files[i], context, shown);
  if (shown >= 0) context.Host.EndFileProgress();
  if (outcome != Outcome::Done) return std::nullopt;
  // A reader stopped in the middle of a batch may have been cancelled.
  if (stopping_ || node->Left[i]) return std::nullopt;
  return std::move(node->Checks[i]);
}

void ContentPrefetcher::Follow(const FileProgress& progress, const std::string& name,
                               SearchContext& context, std::int32_t& shown) {
  const std::int64_t size = progress.Size.load();
  if (size < 0) return;
  SearchHost& host = context.Host;
  if (shown < 0) {
    context.LargeFileShown = true;
    host.LargeFileNamed(name, size);
    host.StartFileProgress(size);
    shown = 0;
  }
  for (const std::int32_t steps = progress.Steps.load(); shown < steps; ++shown)
    host.AdvanceFileProgress();
}

void ContentPrefetcher::DirectoryDone(const std::string& directory) {
  const auto found = known_.find(directory);
  if (found == known_.end()) return;
  const std::shared_ptr<Node> node = found->second;
  known_.erase(found);
  if (current_ == node) current_ = nullptr;
  // Subdirectories still known were passed over by the walk.
  if (node->Listed.load() == kDone) {
    for (const auto& child : node->Children) {
      const auto left = known_.find(child->Path);
      if (left == known_.end() || left->second != child) continue;
      known_.erase(left);
      Abandon(*child);
    }
    node->Children.clear();
  }
  Release(*node);
}

bool ContentPrefetcher::Listed(const std::shared_ptr<Node>& shared) {
  Node& node = *shared;
  const Outcome outcome = Await(node.Listed, kClaimed, true);
  if (outcome != Outcome::Claimed) return outcome == Outcome::Done;
  // A listing no reader has started the walk makes itself, and pushes its jobs as a reader
  // would, unless the readers have stopped.
  if (stopping_) {
    node.Listed.store(kLeftToWalk);
    return false;
  }
  try {
    return ListNode(shared, nullptr);
  } catch (...) {
    node.Listed.store(kLeftToWalk);
    throw;
  }
}

DirListing ContentPrefetcher::ListedFileSystem::ListDirectory(const std::string& path) {
  ContentPrefetcher& owner = owner_;
  const auto found = owner.known_.find(path);
  if (found != owner.known_.end()) {
    const std::shared_ptr<Node> node = found->second;
    if (owner.Listed(node)) {
      for (const auto& child : node->Children) owner.known_.insert_or_assign(child->Path, child);
      owner.Release(*node);
      return std::move(node->Listing);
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

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int DefaultReaderCount() {
  return UsableCores();
}

std::unique_ptr<ContentPrefetcher> StartContentPrefetch(FileSystem& files, const SearchQuery& query,
                                                        const PrefetchPolicy& policy) {
  if (policy.Readers <= 0 || !ReadsContents(query.PrimaryText, query.Options)) return nullptr;
  auto prefetcher = std::make_unique<ContentPrefetcher>(
      files, query, std::min(policy.Readers, UsableCores()), policy.Large);
  if (!prefetcher->Running()) return nullptr;
  return prefetcher;
}
