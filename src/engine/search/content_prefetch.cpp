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
  helps_ = progressFiles_ == ProgressFiles::ReadAhead &&
           workers_ < static_cast<std::size_t>(UsableCores());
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
    // Where a core has no reader, the walk does queued jobs rather than wait.
    if (helps_ && Help()) continue;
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

bool ContentPrefetcher::PopJob(Job& job) {
  while (!stopping_ && !stack_.empty() && held_.load() <= kMaxHeld) {
    job = std::move(stack_.back());
    stack_.pop_back();
    // The walk may have taken the listing meanwhile; files are claimed one by one.
    std::uint32_t queued = kQueued;
    if (job.From >= 0 || job.Owner->Listed.compare_exchange_strong(queued, kClaimed)) return true;
  }
  return false;
}

bool ContentPrefetcher::NextJob(Job& job) {
  std::unique_lock lock(jobsLock_);
  for (;;) {
    if (stopping_) return false;
    if (PopJob(job)) return true;
    // Readers wait for more even when nothing is left: the walk may still push jobs, and ends
    // them with Stop. A reader that pauses tells the walk, which may wait for a queued job.
    if (held_.load() > kMaxHeld) {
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

// What one thread keeps while it does jobs: its host, its buffers and the files of its job.
// Each reader has one; the walk has one for the jobs it does while it would otherwise wait.
class ContentPrefetcher::Reader {
 public:
  explicit Reader(ContentPrefetcher& owner)
      : owner_(owner), host_(owner.query_.Options, owner.largeFile_, state_, owner.stopping_) {
    state_.StartDirectory = owner.query_.StartDirectory;
    // Only a walk that follows large files wants their steps.
    host_.Stepped = [this] {
      if (owner_.progressFiles_ == ProgressFiles::Followed && owner_.awaited_.load() == checking_)
        owner_.WakeWalk();
    };
  }

  // Does job, and the job its listing hands on at once. Whatever stops a job (memory run out
  // above all) ends the reading ahead, and the search's walk does the job itself.
  void Run(Job job) {
    for (Job next; job.Owner; job = std::exchange(next, {})) {
      Node& node = *job.Owner;
      try {
        if (job.From < 0) {
          if (!owner_.ListNode(job.Owner, &next)) owner_.GiveUp();
        } else {
          CheckFiles(job);
          if (host_.Short) owner_.GiveUp();
        }
      } catch (...) {
        if (host_.LargeFileLock.owns_lock()) host_.LargeFileLock.unlock();
        if (job.From < 0) {
          if (node.Listed.load() == kClaimed) owner_.Finish(node.Listed, kLeftToWalk);
        } else {
          for (; checked_ < claimed_.size(); ++checked_)
            owner_.Finish(node.FileStates[claimed_[checked_]], kLeftToWalk);
        }
        next = {};
        owner_.GiveUp();
      }
      claimed_.clear();
      // The files of a job not started stay queued: the walk takes them once the readers stop.
      if (owner_.stopping_) next = {};
    }
  }

 private:
  // The starts of all the job's files at once; what did not come whole is read file by file.
  void CheckFiles(const Job& job) {
    Node& node = *job.Owner;
    claimed_.clear();
    checked_ = 0;
    for (auto i = static_cast<std::size_t>(job.From); i < static_cast<std::size_t>(job.To); ++i) {
      std::uint32_t queued = kQueued;
      // The walk may have taken the file meanwhile.
      if (node.FileStates[i].compare_exchange_strong(queued, kClaimed)) claimed_.push_back(i);
    }
    StartBatch ahead(owner_.files_, scratch_);
    // Only the start directory's files may be on a virtual file system: sizes told by a stat
    // decide there, so they are read file by file.
    if (!job.Alone && !(node.Root && owner_.rootIsSystem_))
      for (std::size_t i : claimed_) ahead.Add(node.Path, node.Files[i]);
    owner_.HandOnLargeFiles(job.Owner, claimed_, ahead);
    for (; checked_ < claimed_.size(); ++checked_) {
      const std::size_t i = claimed_[checked_];
      if (host_.Short) {
        node.Left[i] = 1;
        owner_.Finish(node.FileStates[i], kDone);
        continue;
      }
      host_.NameLines.clear();
      host_.ReadError = 0;
      host_.LeftToSearch = false;
      state_.CancelRequested = owner_.stopping_.load();
      host_.ProgressSize = &node.Progress[i].Size;
      host_.ProgressSteps = &node.Progress[i].Steps;
      checking_ = &node.FileStates[i];
      PrefetchedCheck& result = node.Checks[i];
      static_cast<ContentCheck&>(result) =
          SearchFileContent(context_, node.Path, node.Files[i], &ahead);
      result.NameLines = std::move(host_.NameLines);
      result.ReadError = host_.ReadError;
      node.Left[i] = host_.LeftToSearch;
      if (host_.LargeFileLock.owns_lock()) host_.LargeFileLock.unlock();
      owner_.Finish(node.FileStates[i], kDone);
    }
  }

  ContentPrefetcher& owner_;
  SearchRunState state_;
  DetachedHost host_;
  ReadScratch scratch_;
  SearchContext context_{owner_.files_, host_, state_, scratch_, owner_.query_};
  // The files of the job claimed, in order, and how many of them are checked.
  std::vector<std::size_t> claimed_;
  std::size_t checked_ = 0;
  const std::atomic<std::uint32_t>* checking_ = nullptr;  // the state of the file being checked
};

void ContentPrefetcher::Work() {
  // Memory that runs out for a reader's own state, before it takes a job, ends the reading
  // ahead as a job's would: the walk does the jobs itself.
  std::optional<Reader> reader;
  try {
    reader.emplace(*this);
  } catch (const std::bad_alloc&) {
    GiveUp();
    return;
  }
  for (Job job; NextJob(job);) reader->Run(std::exchange(job, {}));
}

bool ContentPrefetcher::Help() {
  Job job;
  {
    std::lock_guard lock(jobsLock_);
    if (!PopJob(job)) return false;
  }
  if (!walkReader_) walkReader_ = std::make_unique<Reader>(*this);
  walkReader_->Run(std::move(job));
  return true;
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
