// The file system of a POSIX machine: one open per directory listing, entry kinds taken from
// the listing itself, a stat only for links and for file systems that do not report kinds.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/io/file_system.h"
#include "engine/io/uring_start_reader.h"

namespace {

// Devices of the kernel's virtual file systems, read once from the mount table. Their
// directories are never entered: reading them can block or never end.
const std::set<dev_t>& VirtualDevices() {
  static std::set<dev_t> devices;
  static std::once_flag once;
  std::call_once(once, [] {
    static const std::set<std::string> kVirtualTypes = {
        "proc",    "sysfs",   "devtmpfs",   "devpts", "cgroup", "cgroup2",
        "debugfs", "tracefs", "securityfs", "pstore", "bpf",    "configfs"};
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
      // "id parent major:minor root mountpoint options [optional...] - type source options"
      std::istringstream fields(line);
      std::string id, parent, majorMinor;
      fields >> id >> parent >> majorMinor;
      const auto dash = line.find(" - ");
      if (dash == std::string::npos) continue;
      std::istringstream tail(line.substr(dash + 3));
      std::string type;
      tail >> type;
      unsigned major = 0, minor = 0;
      if (kVirtualTypes.count(type) &&
          std::sscanf(majorMinor.c_str(), "%u:%u", &major, &minor) == 2)
        devices.insert(makedev(major, minor));
    }
  });
  return devices;
}

EntryKind KindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return EntryKind::Directory;
  if (S_ISREG(mode)) return EntryKind::File;
  return EntryKind::Other;
}

class PosixFileReader : public FileReader {
 public:
  explicit PosixFileReader(int fd) : fd_(fd) {}
  ~PosixFileReader() override { ::close(fd_); }
  PosixFileReader(const PosixFileReader&) = delete;
  PosixFileReader& operator=(const PosixFileReader&) = delete;

  std::int64_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0 || errno != EINTR) return n;
    }
  }
  std::int64_t Size() override {
    struct stat st;
    return ::fstat(fd_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
  }

 private:
  int fd_;
};

// The directory of the files last opened on this thread, held open: files are opened relative
// to it, so the path is not looked up again for every file of a directory.
class DirectoryHandle {
 public:
  DirectoryHandle() = default;
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  ~DirectoryHandle() {
    if (fd_ >= 0) ::close(fd_);
  }

  // A descriptor for directory; an invalid one when it cannot be opened, so that opening a
  // file in it fails as opening it by its whole path would.
  int Handle(const std::string& directory) {
    const unsigned search = searchCount.load(std::memory_order_relaxed);
    if (fd_ >= 0 && directory == path_ && search == search_) return fd_;
    search_ = search;
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    path_ = fd_ >= 0 ? directory : std::string();
    return fd_ >= 0 ? fd_ : kUnopenable;
  }

 private:
  // A descriptor that makes every open fail with EBADF.
  static constexpr int kUnopenable = -1;
  int fd_ = -1;
  std::string path_;
  unsigned search_ = 0;

 public:
  // Counts searches; a handle from an earlier search is opened afresh.
  static inline std::atomic<unsigned> searchCount{0};
};

DirectoryHandle& ThreadDirectory() {
  thread_local DirectoryHandle handle;
  return handle;
}

class PosixFileSystem : public FileSystem {
 public:
  DirListing ListDirectory(const std::string& path) override {
    DirListing listing;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      listing.Vanished = errno == ENOENT || errno == ENOTDIR;
      return listing;
    }
    struct stat self;
    if (::fstat(fd, &self) == 0) {
      listing.Identity = {static_cast<std::uint64_t>(self.st_dev),
                          static_cast<std::uint64_t>(self.st_ino)};
      listing.System = VirtualDevices().count(self.st_dev) != 0;
    }
    listing.Ok = true;
    // Entries come in large blocks straight from the kernel: fewer calls than a DIR stream.
    alignas(dirent64) char block[32768];
    for (ssize_t n; (n = ::getdents64(fd, block, sizeof block)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const dirent64*>(block + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        EntryKind kind = EntryKind::Other;
        switch (entry->d_type) {
          case DT_DIR:
            kind = EntryKind::Directory;
            break;
          case DT_REG:
            kind = EntryKind::File;
            break;
          case DT_LNK:
          case DT_UNKNOWN: {
            struct stat st;
            if (::fstatat(fd, name, &st, 0) == 0) kind = KindOfMode(st.st_mode);
            break;
          }
          default:
            break;
        }
        listing.Entries.push_back({name, kind});
      }
    }
    ::close(fd);
    std::sort(listing.Entries.begin(), listing.Entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.Name < b.Name; });
    return listing;
  }

  bool IsDirectory(const std::string& path) override {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  std::int64_t FileSize(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
  }

  bool ReadStarts(std::span<StartRead> reads) override {
    UringStartReader& reader = UringStartReader::ForThisThread();
    if (!reader.Available()) return false;
    // Names are opened relative to their directory, each directory opened once per call.
    std::vector<UringRead> batch;
    std::vector<int> directories;
    const std::string* directory = nullptr;
    for (StartRead& read : reads) {
      if (!directory || *directory != *read.Directory) {
        directory = read.Directory;
        directories.push_back(::open(directory->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      }
      batch.push_back({directories.back(), read.Name->c_str(), read.Buffer, read.Size});
    }
    reader.Read(batch);
    for (std::size_t i = 0; i < reads.size(); ++i) reads[i].Result = batch[i].Result;
    for (int fd : directories)
      if (fd >= 0) ::close(fd);
    return true;
  }

  void BeginSearch() override { DirectoryHandle::searchCount.fetch_add(1); }

  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    // Non-blocking so that a file swapped for a FIFO after the listing cannot hang the search.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const auto cut = path.rfind(kPathSeparator);
    const int fd = cut == std::string::npos
                       ? ::open(path.c_str(), kFlags)
                       : ::openat(ThreadDirectory().Handle(path.substr(0, cut + 1)),
                                  path.c_str() + cut + 1, kFlags);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFileReader>(fd);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}
