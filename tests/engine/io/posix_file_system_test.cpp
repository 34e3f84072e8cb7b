// The machine's file system opens regular files only: an object put in a result's place between
// the search and the click (a FIFO, a device, a socket, a directory) is refused, and its opening
// never hangs.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "engine/io/file_system.h"
#include "temp_tree.h"

namespace {

// Opens and reads path in a child process that an alarm ends, so that an open that blocks or a
// read that never ends cannot hang the test: "refused", "read" (the expected bytes), "other bytes"
// or "hung".
std::string OpenInChild(const std::string& path, const std::string& expectedBytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    auto reader = SystemFileSystem().OpenRead(path);
    if (!reader) ::_exit(0);
    std::string bytes;
    char buffer[4096];
    for (std::int64_t n; (n = reader->Read(buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, static_cast<std::size_t>(n));
    ::_exit(bytes == expectedBytes ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "hung";
  return std::array{"refused", "read", "other bytes"}.at(WEXITSTATUS(status));
}

TEST(PosixFileSystem, OpensRegularFilesOnly) {
  TempTree tree;
  tree.File("plain.txt", "some text");
  tree.Dir("folder");
  ASSERT_EQ(::mkfifo(tree.Path("pipe").c_str(), 0600), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = tree.Path("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  const struct {
    const char* name;
    std::string target;  // a link to it is made; "" for the object itself
    const char* expected;
  } cases[] = {
      {"plain.txt", "", "read"},
      {"link to plain", "plain.txt", "read"},
      {"pipe", "", "refused"},
      {"link to pipe", "pipe", "refused"},
      {"link to zero", "/dev/zero", "refused"},
      {"link to null", "/dev/null", "refused"},
      {"socket", "", "refused"},
      {"folder", "", "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.target.empty()) std::filesystem::create_symlink(c.target, tree.Path(c.name));
    EXPECT_EQ(OpenInChild(tree.Path(c.name), "some text"), c.expected);
  }
  ::close(listener);
}

}  // namespace
