#include "engine/io/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "engine/io/error_text.h"

namespace {

// Virtual file systems such as /proc take no new files and say "no such file" for it.
constexpr char kFolderTakesNoFiles[] = "Im Verzeichnis können keine Dateien angelegt werden";
// Devices and pipes: replacing one by a regular file would break what uses it.
constexpr char kNoRegularFile[] = "Ist keine gewöhnliche Datei";

std::string FolderOf(const std::string& path) {
  const auto cut = path.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

std::string Resolved(const std::string& path) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

// A new file beside target, hidden, with a name nobody else holds; -1 and errno when none can be
// made.
int CreateBeside(const std::string& target, mode_t mode, std::string& name) {
  const auto cut = target.rfind('/');
  const std::string prefix =
      (cut == std::string::npos ? std::string() : target.substr(0, cut + 1)) + "." +
      target.substr(cut == std::string::npos ? 0 : cut + 1) + ".";
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + std::to_string(random() % 1000000);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// 0, or the errno of the write that failed; a short write is retried so that its cause shows.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// 0, or the errno of the first step that failed.
int Fill(int fd, const struct stat* old, std::string_view bytes) {
  if (old != nullptr) {
    // Owner first: a change of owner clears the set-ID bits that the mode then restores. Only a
    // privileged process may give a file to another user; the others keep their own.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM) return errno;
    if (::fchmod(fd, old->st_mode & 07777) != 0) return errno;
  }
  if (const int error = WriteAll(fd, bytes); error != 0) return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

std::string ReplaceFileWhole(const std::string& path, std::string_view bytes) {
  const std::string target = Resolved(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return ErrorText(EISDIR);
    if (!S_ISREG(old.st_mode)) return kNoRegularFile;
    // A file its owner made read-only is overwritten only by who may write it anyway.
    if (::access(target.c_str(), W_OK) != 0) return ErrorText(errno);
  }
  std::string temporary;
  // Private until it has the old file's mode.
  const int fd = CreateBeside(target, exists ? 0600 : 0666, temporary);
  if (fd < 0) {
    const int error = errno;
    struct stat folder {};
    if (error == ENOENT && ::stat(FolderOf(target).c_str(), &folder) == 0 &&
        S_ISDIR(folder.st_mode))
      return kFolderTakesNoFiles;
    return ErrorText(error);
  }
  int error = Fill(fd, exists ? &old : nullptr, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.c_str());
  return ErrorText(error);
}
