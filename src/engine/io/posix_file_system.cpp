// The file system of a POSIX machine: one open per directory listing, entry kinds taken from
// the listing itself, a stat only for links and for file systems that do not report kinds.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <new>
#include <set>
#include <sstream>

#include "engine/io/file_system.h"
#include "engine/io/read_scratch.h"
#include "engine/io/uring_start_reader.h"
#include "engine/io/virtual_file_systems.h"

namespace {

// Devices of the kernel's virtual file systems, read once from the mount table. Their
// directories are never entered: reading them can block or never end.
const std::set<dev_t>& VirtualDevices() {
  static std::set<dev_t> devices;
  static std::once_flag once;
  std::call_once(once, [] {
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
      if (IsVirtualFileSystemType(type) &&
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

// The entries of the open directory fd, unsorted.
void ReadEntries(int fd, std::vector<DirEntry>& entries) {
  // Entries come in large blocks straight from the kernel: fewer calls than a DIR stream.
  alignas(dirent64) char block[32768];
  for (ssize_t n; (n = ::getdents64(fd, block, sizeof block)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(block + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      EntryKind kind = EntryKind::Other;
      bool link = entry->d_type == DT_LNK;
      struct stat st;
      switch (entry->d_type) {
        case DT_DIR:
          kind = EntryKind::Directory;
          break;
        case DT_REG:
          kind = EntryKind::File;
          break;
        case DT_UNKNOWN:
          // Some file systems do not tell kinds: ask without following first.
          if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) break;
          link = S_ISLNK(st.st_mode);
          if (!link) {
            kind = KindOfMode(st.st_mode);
            break;
          }
          [[fallthrough]];
        case DT_LNK:
          if (::fstatat(fd, name, &st, 0) == 0) kind = KindOfMode(st.st_mode);
          break;
        default:
          break;
      }
      entries.push_back({name, kind, link});
    }
  }
}

class PosixFileReader : public FileReader {
 public:
  PosixFileReader(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  ~PosixFileReader() override { ::close(fd_); }
  PosixFileReader(const PosixFileReader&) = delete;
  PosixFileReader& operator=(const PosixFileReader&) = delete;

  std::int64_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0 || errno != EINTR) return n;
    }
  }
  std::int64_t Size() override { return size_; }
  std::int64_t Seek(std::int64_t offset, int whence) override {
    return ::lseek(fd_, offset, whence);
  }

 private:
  int fd_;
  std::int64_t size_;
};

// Opens a path of any length: the system takes at most PATH_MAX bytes at once, so a longer one is
// walked from directory to directory in parts it takes.
int OpenPath(const std::string& path, int flags) {
  if (path.size() < PATH_MAX) return ::open(path.c_str(), flags);
  int directory = AT_FDCWD;
  std::size_t from = 0;
  auto leave = [&] {
    const int error = errno;
    if (directory != AT_FDCWD) ::close(directory);
    errno = error;
  };
  while (path.size() - from >= PATH_MAX) {
    const auto cut = path.rfind(kPathSeparator, from + PATH_MAX - 2);
    if (cut == std::string::npos || cut < from) {
      leave();
      errno = ENAMETOOLONG;
      return -1;
    }
    const std::string part = path.substr(from, cut + 1 - from);
    const int next = ::openat(directory, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    leave();
    if (next < 0) return -1;
    directory = next;
    from = cut + 1;
  }
  const int fd = ::openat(directory, from < path.size() ? path.c_str() + from : ".", flags);
  leave();
  return fd;
}

// stat(2) for a path of any length.
bool StatPath(const std::string& path, struct stat& st) {
  if (path.size() < PATH_MAX) return ::stat(path.c_str(), &st) == 0;
  const int fd = OpenPath(path, O_PATH | O_CLOEXEC);
  if (fd < 0) return false;
  const bool told = ::fstat(fd, &st) == 0;
  ::close(fd);
  return told;
}

class PosixFileSystem : public FileSystem {
 public:
  DirListing ListDirectory(const std::string& path) override {
    DirListing listing;
    const int fd = OpenPath(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      listing.Error = errno;
      listing.Vanished = errno == ENOENT || errno == ENOTDIR;
      return listing;
    }
    try {
      struct stat self;
      if (::fstat(fd, &self) == 0) {
        listing.Identity = {static_cast<std::uint64_t>(self.st_dev),
                            static_cast<std::uint64_t>(self.st_ino)};
        listing.System = VirtualDevices().count(self.st_dev) != 0;
      }
      ReadEntries(fd, listing.Entries);
    } catch (const std::bad_alloc&) {
      // Memory ran out for the entries: the listing fails, and leaves no descriptor behind.
      ::close(fd);
      DirListing failed;
      failed.Error = ENOMEM;
      return failed;
    }
    ::close(fd);
    listing.Ok = true;
    std::sort(listing.Entries.begin(), listing.Entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.Name < b.Name; });
    return listing;
  }

  bool IsDirectory(const std::string& path) override {
    struct stat st;
    return !path.empty() && StatPath(path, st) && S_ISDIR(st.st_mode);
  }

  std::int64_t FileSize(const std::string& path) override {
    struct stat st;
    return StatPath(path, st) ? static_cast<std::int64_t>(st.st_size) : -1;
  }

  bool ReadStarts(std::span<StartRead> reads, ReadScratch& scratch) override {
    UringStartReader* ring = scratch.Ring();
    if (!ring) return false;
    // Names are opened relative to their directory, each directory opened once per call.
    std::vector<UringRead> batch;
    std::vector<int> directories;
    const std::string* directory = nullptr;
    for (StartRead& read : reads) {
      if (!directory || *directory != *read.Directory) {
        directory = read.Directory;
        directories.push_back(OpenPath(*directory, O_PATH | O_DIRECTORY | O_CLOEXEC));
      }
      batch.push_back({directories.back(), read.Name->c_str(), read.Buffer, read.Size});
    }
    const bool ended = ring->Read(batch);
    for (int fd : directories)
      if (fd >= 0) ::close(fd);
    if (!ended) {
      scratch.AbandonRing();
      return false;
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
      reads[i].Result = batch[i].Result;
      reads[i].FileSize = batch[i].FileSize;
      reads[i].Ended = batch[i].Ended;
    }
    return true;
  }

  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    // A file may be swapped for another kind of object after the listing: opened non-blocking, a
    // FIFO cannot hang the open, and only a regular file is read (a device such as /dev/zero
    // never ends), in blocking mode again.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const int fd = OpenPath(path, kFlags);
    if (fd < 0) return nullptr;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0)
      error = errno;
    else if (!S_ISREG(st.st_mode))
      error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (::fcntl(fd, F_SETFL, 0) != 0)
      error = errno;
    if (error != 0) {
      ::close(fd);
      errno = error;
      return nullptr;
    }
    // The size told by the stat that checked the kind: no second one.
    return std::make_unique<PosixFileReader>(fd, static_cast<std::int64_t>(st.st_size));
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}
