// The one layer that lists directories and reads files. Everything above it works on names and
// bytes; tests put a failing or changing file system in its place.
#pragma once

#include <cerrno>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Kept in one constant so a Windows build flips it.
inline constexpr char kPathSeparator = '/';

struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

enum class EntryKind : std::uint8_t {
  Directory,  // a directory after following links
  File,       // a regular file after following links
  Other,      // devices, FIFOs, sockets, dangling links: neither listed as file nor entered
};

struct DirEntry {
  std::string Name;
  EntryKind Kind = EntryKind::Other;
  bool ThroughLink = false;  // a symbolic link; Kind tells what it leads to
};

struct DirListing {
  bool Ok = false;                // false: the directory could not be opened
  int Error = 0;                  // why not (an errno value), when not Ok
  bool Vanished = false;          // it does not exist (any more)
  bool System = false;            // on a kernel virtual file system: never entered
  FileIdentity Identity;          // the listed directory itself
  std::vector<DirEntry> Entries;  // byte order of the names, without "." and ".."
};

class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to size bytes; 0 at the end of the file, -1 on a read error (errno tells which).
  virtual std::int64_t Read(char* buffer, std::size_t size) = 0;
  // The file's size when it was opened, -1 when it cannot be told.
  virtual std::int64_t Size() = 0;
  // Moves the read position as lseek(2) does (whence: SEEK_SET, SEEK_CUR or SEEK_END): the new
  // position, or -1 where the file can only be read on (errno tells why).
  virtual std::int64_t Seek(std::int64_t, int) {
    errno = ESPIPE;
    return -1;
  }
};

class ReadScratch;

// The first bytes of one file, for FileSystem::ReadStarts.
struct StartRead {
  const std::string* Directory;  // ends with the separator
  const std::string* Name;
  char* Buffer;
  std::size_t Size;
  std::int64_t Result = -1;    // bytes read from the file's start; -1: read it with OpenRead
  std::int64_t FileSize = -1;  // the file's size when it was told (it came whole), else -1
  bool Ended = false;          // a read after those bytes returned none

  // The whole file is in the buffer. A read may return fewer bytes than the file holds (sysfs,
  // FUSE, network mounts), so only a read that returns none tells the end.
  bool Whole() const { return Result >= 0 && Ended; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual DirListing ListDirectory(const std::string& path) = 0;
  // True when path names an existing directory (links followed).
  virtual bool IsDirectory(const std::string& path) = 0;
  // The size of a file by its path, -1 when it cannot be told.
  virtual std::int64_t FileSize(const std::string& path) = 0;
  // Opens a regular file for reading; nullptr when it cannot be opened or is no regular file
  // (errno then tells why).
  virtual std::unique_ptr<FileReader> OpenRead(const std::string& path) = 0;
  // Reads the starts of several files at once where the system can, with the ring of scratch;
  // false when it cannot. The names are files by their listing: no stat asks again, so a file
  // that does not fit its buffer is read up to its size and then read again the ordinary way.
  virtual bool ReadStarts(std::span<StartRead>, ReadScratch&) { return false; }
};

// The machine's own file system.
FileSystem& SystemFileSystem();

// Memory or descriptors (the process's or the system's) ran out: no fault of the file, and it may
// pass once other readers of the process have let go of theirs.
inline bool IsShortage(int error) {
  return error == ENOMEM || error == EMFILE || error == ENFILE;
}
