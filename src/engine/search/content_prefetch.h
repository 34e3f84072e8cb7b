// Lists directories and checks file contents ahead of the walk on worker threads, with the
// options of the search's start. The walk takes the listings and the results in its own order,
// so what it writes is what it would have written doing everything itself; once the options
// differ from those, the walk checks every file itself.
//
// Work goes to the readers a directory at a time: listing a directory is one job, and its files
// are checked in jobs of up to kReadBatch files. A reader pushes the jobs that a listing makes
// onto one stack, the subdirectories on top, so the readers go depth first, close to the
// directory the walk needs next. A job whose files turn out larger than one read while fewer
// jobs are queued than there are readers hands all of them but the first on, one job each, so
// large files are read side by side. Each listing's and each file's state is one atomic word: the
// walk waits on that word alone and only when it needs the result before it is done, and a reader
// wakes the walk only when the walk waits for that very word. A listing that no reader has started
// when the walk needs it, the walk makes itself; files, only when the readers pause or stop. With
// a core no reader has, the walk does queued jobs while it would otherwise wait.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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

// What the search's walk shows of a file over the progress threshold that a reader reads: nothing
// (ReadAhead), or (Followed) the file's name and progress step by step as the reader goes, letting
// events run while it waits, so that a cancel ends the wait at once.
enum class ProgressFiles { ReadAhead, Followed };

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

  // The check of path when it is the next file of its directory in walk order; empty when the
  // file was left to the search (or the walks disagree), and the caller then checks the file
  // itself. Only the search's walk calls it, with its context: there it shows a large file's
  // progress, and a cancel while it waits gives a check that found nothing.
  std::optional<PrefetchedCheck> Take(const std::string& path, SearchContext& context);

  // The walk has gone through the files of directory: what was kept for it can go.
  void DirectoryDone(const std::string& directory);

  // Whether checks made with the start's options stand for checks made with these.
  bool ChecksLike(const SearchOptions& options) const;

  // Ends the reading ahead and waits for the readers; listings and files are then all the
  // walk's own, and Take finds nothing from here on.
  void Stop();

  // The file system for the search's own walk: listings come from the readers.
  FileSystem& Files() { return listed_; }

  // False when no worker could be started: the caller checks every file itself.
  bool Running() const;

 private:
  // A listing's or a file's state. Queued: its job is on the stack, or about to be; Claimed: a
  // reader is at it; Done: its result stands; LeftToWalk: the walk does it itself (it needed it
  // first, or a reader gave it up).
  enum JobState : std::uint32_t { kQueued, kClaimed, kDone, kLeftToWalk };

  // Identities of a directory and the directories above it, shared by the nodes below.
  struct Chain {
    FileIdentity Identity;
    std::shared_ptr<const Chain> Up;
  };

  // How far a reader has read a file over the progress threshold: its size once its progress
  // starts (-1 before), and the steps since. Written by the reader, read by the walk at any time.
  struct FileProgress {
    std::atomic<std::int64_t> Size{-1};
    std::atomic<std::int32_t> Steps{0};
  };

  struct Node;
  // One job: list Owner (From < 0), or check its files From to To - 1; Alone: one file handed
  // on for its size, read without a batch.
  struct Job {
    std::shared_ptr<Node> Owner;
    int From = -1;
    int To = 0;
    bool Alone = false;
  };
  // One directory. A reader writes everything but the walk's fields before it stores Done in
  // the job's state; the walk reads them after it has seen Done.
  struct Node {
    std::string Path;  // ends with the separator
    bool Root = false;
    bool ThroughLink = false;
    std::shared_ptr<const Chain> Up;  // the directories above
    std::atomic<std::uint32_t> Listed{kQueued};
    DirListing Listing;
    std::size_t Held = 0;                         // entries and files counted in held_
    std::vector<std::shared_ptr<Node>> Children;  // the subdirectories read ahead
    std::vector<std::string> Files;               // the files to check, in listing order
    std::vector<PrefetchedCheck> Checks;          // one per file
    std::vector<std::uint8_t> Left;               // one per file: the walk reads it itself
    std::unique_ptr<std::atomic<std::uint32_t>[]> FileStates;  // one per file
    std::unique_ptr<FileProgress[]> Progress;                  // one per file
    // The walk's own: the next file it will ask for.
    std::size_t NextFile = 0;
  };

  // Serves the listings the readers made; lists itself what they did not list. Used by the
  // search's walk alone: where memory or descriptors run out for a listing or an open, it stops
  // the readers, which let go of theirs, and tries once more.
  class ListedFileSystem : public ForwardingFileSystem {
   public:
    explicit ListedFileSystem(ContentPrefetcher& owner)
        : ForwardingFileSystem(owner.files_), owner_(owner) {}
    DirListing ListDirectory(const std::string& path) override;
    std::unique_ptr<FileReader> OpenRead(const std::string& path) override;

   private:
    ContentPrefetcher& owner_;
  };

  // What the walk found a state at, or made it; Waiting: still claimed when a bounded wait ended.
  enum class Outcome { Done, Claimed, Left, Waiting };

  class Reader;
  void Work();
  void ReadAhead();  // a reader's loop over the jobs, run by Work
  // The next job for a reader, claimed; false when the readers stop.
  bool NextJob(Job& job);
  // The top job when there is one to take now, claimed; under jobsLock_.
  bool PopJob(Job& job);
  // The walk does the top job itself, when there is one; false when there is none.
  bool Help();
  void Push(std::vector<Job>& jobs);
  // Lists node and pushes the jobs its listing makes; false when memory or descriptors ran out
  // for the listing. Run by a reader, or by the walk for a listing no reader had started.
  // A reader passes next: the job it does at once, when the listing makes one for it.
  bool ListNode(const std::shared_ptr<Node>& node, Job* next);
  bool Expands(const Node& node, const DirListing& listing);
  // The walk's side of a listing: true when it is done, by a reader or by the walk now.
  bool Listed(const std::shared_ptr<Node>& node);
  // Hands the files of claimed that are larger than one read on to the other readers, one job
  // each, all but the first, when fewer jobs are queued than there are readers; claimed keeps
  // the others. ahead holds the starts of claimed's files.
  void HandOnLargeFiles(const std::shared_ptr<Node>& owner, std::vector<std::size_t>& claimed,
                        StartBatch& ahead);
  // Whether count jobs on the stack are still to be done: those the walk has taken first stay
  // on it until a reader passes them over. Under jobsLock_.
  bool QueuedJobsReach(std::size_t count) const;
  // Ends the reading ahead from one of its own threads, which cannot wait for the others.
  void GiveUp();
  // A listing's or a file's new state, and the walk woken when it waits for this very word.
  void Finish(std::atomic<std::uint32_t>& state, JobState end);
  void WakeWalk();
  // The walk's side of a job: done, claimed by the walk now (as claimAs), or given up. A queued
  // job the walk claims at once when eager, else only once the readers stop or pause. A bounded
  // wait returns Waiting after a reader's progress step or kFollowInterval without an end.
  Outcome Await(std::atomic<std::uint32_t>& state, JobState claimAs, bool eager,
                bool bounded = false);
  // The walk's side of a file a reader reads while the walk waits: its name and progress shown
  // up to the reader's, shown counting the steps shown (-1: none yet).
  void Follow(const FileProgress& progress, const std::string& name, SearchContext& context,
              std::int32_t& shown);
  // What was counted in held_ for node is the walk's now.
  void Release(Node& node);
  // The walk passed over node: what was read ahead below it goes, what was not is not read.
  void Abandon(Node& node);

  FileSystem& files_;
  const SearchQuery query_;
  const ProgressFiles progressFiles_;
  std::size_t workers_ = 0;
  ListedFileSystem listed_{*this};

  // Guards the stack and idle_'s changes. Readers wait on jobsReady_ when the stack is empty or too
  // much is held for the walk; whoever pushes jobs wakes one idle reader per job (no more), the
  // walk wakes them all when what is held falls to half the bound, and Stop wakes them all to end.
  std::mutex jobsLock_;
  std::condition_variable jobsReady_;
  std::vector<Job> stack_;
  int idle_ = 0;  // readers waiting on jobsReady_

  // Entries and files that the readers listed and the walk has not taken yet; readers take no
  // new job while it is over the bound. Written by readers and the walk.
  std::atomic<std::int64_t> held_{0};
  // A reader waits because too much is held: the walk wakes the readers once half is left.
  std::atomic<bool> heldPaused_{false};
  // The state word of the job the walk waits for, or nullptr; the walk sleeps on walkSignal_,
  // which whoever ends that job, stops the readers or pauses a reader bumps and notifies.
  std::atomic<std::atomic<std::uint32_t>*> awaited_{nullptr};
  std::atomic<std::uint32_t> walkSignal_{0};
  std::atomic<bool> walkAsleep_{false};  // the walk sleeps on walkSignal_: a bump needs a wake
  // Set by Stop and GiveUp; read by everyone. Readers end at their next job.
  std::atomic<bool> stopping_{false};
  // Set by whoever lists the start directory, before any other job is pushed.
  std::atomic<bool> rootIsSystem_{false};
  // Directories entered through links by the readers, against loops; under identitiesLock_.
  std::mutex identitiesLock_;
  std::set<FileIdentity> linkedIdentities_;
  // The walk's own: nodes by path, from when their parent's listing is taken until the walk is
  // done with their files.
  std::unordered_map<std::string, std::shared_ptr<Node>> known_;
  std::shared_ptr<Node> current_;  // the node of the directory whose files the walk takes
  std::vector<std::thread> threads_;
  // Whether the walk does queued jobs while it waits: only where it has a core no reader has and
  // need not show a large file's progress. Set before the walk starts.
  bool helps_ = false;
  std::unique_ptr<Reader> walkReader_;  // the walk's, made at its first job
  // Files over the progress threshold are read one at a time, so the memory held stays near
  // the size of the largest file. Held by one reader from the file's progress start to the end
  // of its check.
  std::mutex largeFile_;
};

// The threads this process may run on (its affinity mask), at least 1.
int UsableCores();
// Readers for a search that reads contents: one per usable core by default, never more than
// that; none (nullptr) when no content is read (a search by mask alone, or both file kinds off)
// or no worker could start.
int DefaultReaderCount();
std::unique_ptr<ContentPrefetcher> StartContentPrefetch(FileSystem& files, const SearchQuery& query,
                                                        const PrefetchPolicy& policy);
