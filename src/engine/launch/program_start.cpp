#include "engine/launch/program_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Between fork and exec only async-signal-safe calls: the window's threads may hold any lock.
[[noreturn]] void ExecInChild(const char* program, char* const* argv, int statusPipe,
                              int descriptorLimit) {
  // Ignored signals would stay ignored in the program; blocked ones would stay blocked.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &standard, nullptr);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = 3; fd < descriptorLimit; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  ::execv(program, argv);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = ::write(statusPipe, &error, sizeof error);
  ::_exit(127);
}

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

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty() || program.front() != '/') return false;

  // Everything the children need is made before the fork.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  struct rlimit limit {};
  const int descriptorLimit = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                                  ? static_cast<int>(limit.rlim_cur)
                                  : 65536;

  // The pipe closes unwritten when the exec succeeds; a failed exec writes its errno first.
  int statusPipe[2];
  if (::pipe2(statusPipe, O_CLOEXEC) != 0) return false;

  // The intermediate child starts the program and ends at once, so the program is nobody's
  // child here and is reaped by the system when it ends.
  const pid_t intermediate = ::fork();
  if (intermediate == 0) {
    ::setsid();
    const pid_t child = ::fork();
    if (child == 0) ExecInChild(program.c_str(), argv.data(), statusPipe[1], descriptorLimit);
    if (child < 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t written = ::write(statusPipe[1], &error, sizeof error);
    }
    ::_exit(0);
  }
  ::close(statusPipe[1]);
  if (intermediate < 0) {
    ::close(statusPipe[0]);
    return false;
  }
  while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
  }

  int error = 0;
  ssize_t got;
  while ((got = ::read(statusPipe[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(statusPipe[0]);
  return got == 0;
}
