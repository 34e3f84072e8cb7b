#include "engine/launch/program_start.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The started program's end is waited for on a thread of its own, so it leaves no zombie. Only
// this one process is waited for: the children of others (QProcess) stay theirs to reap.
void ReapWhenEnded(pid_t child) {
  try {
    std::thread([child] {
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the program still runs; its entry stays until this process ends.
  }
}

// What the program starts with: a session of its own, every signal at its default and none
// blocked (ignored ones would stay ignored across the exec), and of this process's descriptors
// only the standard three.
class SpawnSettings {
 public:
  SpawnSettings() {
    ::posix_spawnattr_init(&attributes_);
    ::posix_spawn_file_actions_init(&actions_);
    sigset_t all;
    ::sigfillset(&all);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    sigset_t none;
    ::sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setflags(&attributes_,
                               POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
  }
  ~SpawnSettings() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

std::string FindExecutable(std::string_view name, std::string_view searchPath) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  while (!searchPath.empty()) {
    const auto colon = searchPath.find(':');
    const std::string_view directory = searchPath.substr(0, colon);
    searchPath =
        colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
    if (directory.empty() || directory.front() != '/') continue;
    std::string candidate(directory);
    if (candidate.back() != '/') candidate += '/';
    candidate += name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

std::string SearchPath() {
  const char* path = std::getenv("PATH");
  return path ? path : "";
}

// posix_spawn, unlike fork, runs no fork handlers: a library's handler in this multi-threaded
// process may wait for a lock that another thread holds. It returns the exec's error when the
// image could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty() || program.front() != '/') return false;

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const SpawnSettings settings;
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), settings.Actions(), settings.Attributes(), argv.data(),
                    environ) != 0) {
    return false;
  }
  ReapWhenEnded(child);
  return true;
}
