#include "cli/helper_pdf_text.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kHelperName = "glimmerdex-pdf-text";
// The installed path, for a command line run from elsewhere than where it was installed.
#ifdef GLIMMERDEX_PDF_HELPER
constexpr std::string_view kInstalledHelper = GLIMMERDEX_PDF_HELPER;
#else
constexpr std::string_view kInstalledHelper;
#endif
// One PDF may take this long; a cancel is looked at this often.
constexpr std::chrono::seconds kTimeLimit{30};
constexpr int kPollMilliseconds = 20;

bool IsProgram(const std::string& path) {
  return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

// Both ends of a pipe, closed at the end unless given away.
struct Pipe {
  int Read = -1;
  int Write = -1;
  ~Pipe() {
    if (Read >= 0) ::close(Read);
    if (Write >= 0) ::close(Write);
  }
  bool Open() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    Read = ends[0];
    Write = ends[1];
    return true;
  }
};

void CloseEnd(int& end) {
  if (end >= 0) ::close(end);
  end = -1;
}

// Starts the helper with the pipes as its standard input and output and standard error on
// /dev/null; -1 when it cannot start.
pid_t Start(const std::string& helper, const std::string& limit, Pipe& in, Pipe& out) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_adddup2(&actions, in.Read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.Write, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string name(kHelperName);
  std::string limitArgument = limit;
  char* argv[] = {name.data(), limitArgument.data(), nullptr};
  char* environment[] = {nullptr};
  pid_t child = -1;
  const int started = posix_spawn(&child, helper.c_str(), &actions, nullptr, argv, environment);
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? child : -1;
}

}  // namespace

std::string HelperPdfTextPath() {
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    std::string path(self, static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
    path += kHelperName;
    if (IsProgram(path)) return path;
  }
  const std::string installed(kInstalledHelper);
  return IsProgram(installed) ? installed : std::string();
}

DocumentText HelperPdfText::Text(std::string_view bytes, const DocumentTextLimits& limits) {
  Pipe in, out;
  if (!in.Open() || !out.Open()) return {DocumentOutcome::Damaged, {}};
  const pid_t child = Start(helper_, std::to_string(limits.textLimit), in, out);
  if (child < 0) return {DocumentOutcome::Damaged, {}};
  CloseEnd(in.Read);
  CloseEnd(out.Write);
  ::fcntl(in.Write, F_SETFL, O_NONBLOCK);

  // The bytes go in while the answer comes out, so that neither side waits on a full pipe.
  std::string answer;
  bool stopped = false;
  bool cancelled = false;
  bool tooLong = false;
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  for (;;) {
    if (limits.cancel != nullptr && limits.cancel->load()) {
      cancelled = stopped = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      stopped = true;
      break;
    }
    pollfd ends[2] = {{out.Read, POLLIN, 0}, {in.Write, POLLOUT, 0}};
    const nfds_t count = in.Write >= 0 ? 2 : 1;
    if (::poll(ends, count, kPollMilliseconds) < 0 && errno != EINTR) {
      stopped = true;
      break;
    }
    if (count == 2 && (ends[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t written = ::write(in.Write, bytes.data(), bytes.size());
      if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
      if (bytes.empty() || (written < 0 && errno != EAGAIN)) CloseEnd(in.Write);
    }
    if (ends[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char piece[1 << 16];
      const ssize_t got = ::read(out.Read, piece, sizeof piece);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        stopped = true;
        break;
      }
      answer.append(piece, static_cast<std::size_t>(got));
      // The outcome's digit and the text, which the helper keeps within the limit.
      if (answer.size() - 1 > limits.textLimit) {
        tooLong = stopped = true;
        break;
      }
    }
  }
  if (stopped) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (cancelled) return {DocumentOutcome::Cancelled, {}};
  if (tooLong) return {DocumentOutcome::ExpansionLimit, {}};
  // A helper that crashed or ran out of time was given a PDF it could not read.
  constexpr char kLastOutcome = '0' + static_cast<int>(DocumentOutcome::Cancelled);
  if (stopped || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty() ||
      answer[0] < '0' || answer[0] > kLastOutcome)
    return {DocumentOutcome::Damaged, {}};
  const auto outcome = static_cast<DocumentOutcome>(answer[0] - '0');
  if (outcome != DocumentOutcome::Ok) return {outcome, {}};
  return {DocumentOutcome::Ok, answer.substr(1)};
}
