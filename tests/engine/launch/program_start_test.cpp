#include "engine/launch/program_start.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "temp_tree.h"

namespace {

namespace fs = std::filesystem;

const std::string kRecordingScript =
    "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\" && exec /bin/mv \"$0.part\" \"$0.args\"\n";

void MakeProgram(const TempTree& tree, const std::string& relative, const std::string& script) {
  tree.File(relative, script);
  fs::permissions(tree.Path(relative), fs::perms::owner_all);
}

// What the program at path was started with: its arguments as it recorded them, each ended by a
// NUL byte. The program runs on its own, so this waits until the record is there.
std::string RecordOf(const std::string& path) {
  const std::string record = path + ".args";
  for (int attempt = 0; attempt < 1000 && !fs::exists(record); ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This process's children as "pid state" ("Z" for a zombie), from the process table.
std::vector<std::string> Children() {
  std::vector<std::string> children;
  const std::string self = std::to_string(::getpid());
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string state, parent;
    fields >> state >> parent;
    if (parent == self) children.push_back(entry.path().filename().string() + " " + state);
  }
  return children;
}

// The children this process started have ended and been reaped, waiting a generous while for
// them to end; what is left otherwise.
std::vector<std::string> ChildrenLeftAfterWaiting() {
  std::vector<std::string> left = Children();
  for (int attempt = 0; attempt < 1000 && !left.empty(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    left = Children();
  }
  return left;
}

std::atomic<int> forkPreparations{0};

}  // namespace

TEST(FindExecutable, TakesTheFirstExecutableFileOnThePath) {
  TempTree tree;
  MakeProgram(tree, "bin1/tool", "#!/bin/sh\n");
  MakeProgram(tree, "bin2/tool", "#!/bin/sh\n");
  tree.File("plain/tool", "#!/bin/sh\n");
  fs::permissions(tree.Path("plain/tool"), fs::perms::owner_read | fs::perms::owner_write);
  tree.Dir("dirs/tool");
  tree.Dir("links");
  fs::create_symlink(tree.Path("bin2/tool"), tree.Path("links/tool"));
  tree.Dir("dangling");
  fs::create_symlink(tree.Path("nowhere"), tree.Path("dangling/tool"));
  const std::string r = tree.Root();

  const struct {
    std::string searchPath;
    std::string name;
    std::string found;
  } cases[] = {
      {r + "bin1:" + r + "bin2", "tool", r + "bin1/tool"},
      {r + "bin2:" + r + "bin1", "tool", r + "bin2/tool"},
      {r + "plain:" + r + "bin2", "tool", r + "bin2/tool"},
      {r + "dirs:" + r + "bin2", "tool", r + "bin2/tool"},
      {r + "dangling:" + r + "links", "tool", r + "links/tool"},
      {r + "bin1/", "tool", r + "bin1/tool"},
      {"::" + r + "bin1:", "tool", r + "bin1/tool"},
      {r + "plain:" + r + "dirs", "tool", ""},
      {"", "tool", ""},
      {r + "bin1", "missing", ""},
      {r + "bin1", "", ""},
      {r, "bin1/tool", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindExecutable(c.name, c.searchPath), c.found) << c.searchPath << " " << c.name;
  }
}

// A relative entry names whatever directory the process is in, so it is never searched.
TEST(FindExecutable, PassesOverRelativeEntries) {
  TempTree tree;
  MakeProgram(tree, "bin/tool", "#!/bin/sh\n");
  const fs::path before = fs::current_path();
  fs::current_path(tree.Root());
  const std::string found = FindExecutable("tool", "bin:./bin");
  fs::current_path(before);
  EXPECT_EQ(found, "");
}

TEST(StartDetached, HandsEachArgumentOverUnchanged) {
  TempTree tree;
  MakeProgram(tree, "recorder", kRecordingScript);
  const std::vector<std::string> arguments = {
      "/tmp/with blank/", "it's \"quoted\"",   "-leading-dash", "--",        "",
      "$(touch x); `ls`", "bad\xff\xfe bytes", "*.txt",         "two\nlines"};

  ASSERT_TRUE(StartDetached(tree.Path("recorder"), arguments));

  std::string expected;
  for (const std::string& argument : arguments) expected += argument + '\0';
  EXPECT_EQ(RecordOf(tree.Path("recorder")), expected);
  EXPECT_FALSE(fs::exists(tree.Path("x")));
}

// The started program's end is waited for: it does not stay behind as a zombie, and none of this
// process's descriptors reaches it.
TEST(StartDetached, LeavesNoChildAndNoDescriptorBehind) {
  TempTree tree;
  MakeProgram(tree, "fds",
              "#!/bin/sh\n/bin/ls /proc/$$/fd > \"$0.part\" && /bin/mv \"$0.part\" \"$0.args\"\n");
  const int open = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(open, 0);
  ASSERT_EQ(::dup2(open, 100), 100);
  ::close(open);

  ASSERT_TRUE(StartDetached(tree.Path("fds"), {}));
  const std::string listed = RecordOf(tree.Path("fds"));
  ::close(100);

  EXPECT_EQ(ChildrenLeftAfterWaiting(), std::vector<std::string>());
  EXPECT_NE(listed, "");
  EXPECT_EQ(listed.find("100"), std::string::npos) << listed;
}

TEST(StartDetached, FailsWhenTheProgramCannotRun) {
  TempTree tree;
  MakeProgram(tree, "bad-interpreter", "#!/nonexistent/sh\n");
  MakeProgram(tree, "garbage", std::string("\x01\x02\x03 not a program", 18));
  tree.File("not-executable", kRecordingScript);
  tree.Dir("directory");
  MakeProgram(tree, "recorder", kRecordingScript);

  const std::string cases[] = {
      tree.Path("bad-interpreter"),
      tree.Path("garbage"),
      tree.Path("not-executable"),
      tree.Path("directory"),
      tree.Path("missing"),
      "recorder",
      "",
  };
  const fs::path before = fs::current_path();
  fs::current_path(tree.Root());
  for (const std::string& program : cases) {
    EXPECT_FALSE(StartDetached(program, {"x"})) << program;
  }
  fs::current_path(before);
  EXPECT_EQ(ChildrenLeftAfterWaiting(), std::vector<std::string>());
}

// A fork would run the fork handlers of every library in this multi-threaded process, and one of
// them may wait for a lock that another thread holds: a start must not fork.
TEST(StartDetached, RunsNoForkHandlers) {
  TempTree tree;
  MakeProgram(tree, "recorder", kRecordingScript);
  ASSERT_EQ(::pthread_atfork([] { ++forkPreparations; }, nullptr, nullptr), 0);
  const int before = forkPreparations;

  ASSERT_TRUE(StartDetached(tree.Path("recorder"), {"x"}));

  EXPECT_EQ(RecordOf(tree.Path("recorder")), std::string("x", 2));
  EXPECT_EQ(forkPreparations, before);
  EXPECT_EQ(ChildrenLeftAfterWaiting(), std::vector<std::string>());
}
