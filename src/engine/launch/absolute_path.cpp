/*
 * Joins a relative path to a working directory as text alone, without asking the file system about
 * its parts. When the process's own directory cannot be read it arrives here empty, and the result
 * then starts with "./".
 */
#include "engine/launch/absolute_path.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "engine/io/file_system.h"

namespace {

// This process's working directory; "" when it cannot be read (removed, or too deep to name).
std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    // Doubles only while the buffer is too small; 16 MiB still passes the test, so the last try
    // has 32 MiB.
    if (errno != ERANGE || buffer.size() > (std::size_t{1} << 24)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string AbsolutePath(std::string_view path, std::string_view workingDirectory) {
  if (!path.empty() && path.front() == kPathSeparator) return std::string(path);
  // Noted before the loop consumes path: "a//b/" against "/w" is built as "/w/a/b", then gets its
  // final separator back.
  const bool directory = !path.empty() && path.back() == kPathSeparator;
  const bool known = !workingDirectory.empty() && workingDirectory.front() == kPathSeparator;
  std::string absolute = known ? std::string(workingDirectory) : std::string(".");
  while (absolute.size() > 1 && absolute.back() == kPathSeparator) absolute.pop_back();
  while (!path.empty()) {
    const auto cut = path.find(kPathSeparator);
    const std::string_view part = path.substr(0, cut);
    path.remove_prefix(cut == std::string_view::npos ? path.size() : cut + 1);
    if (part.empty() || part == ".") continue;
    // The root already ends in a separator, so "a" against "/" gives "/a".
    if (absolute.back() != kPathSeparator) absolute += kPathSeparator;
    absolute += part;
  }
  if (directory && absolute.back() != kPathSeparator) absolute += kPathSeparator;
  return absolute;
}

std::string AbsolutePath(std::string_view path) {
  return AbsolutePath(path, WorkingDirectory());
}
