// Reads an archive as a search would, for time and peak memory measured from outside
// (/usr/bin/time -v): archive_bomb [--large-files] [--quiet] FILE... walks each FILE with the
// size limit of a search without large files (or with none) and prints what it met.
// archive_bomb_make writes hostile archives to read.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>

#include "engine/io/archive/archive_reader.h"
#include "engine/io/archive/container_walk.h"
#include "engine/search/read_rule.h"

namespace {

// Walks each archive named on the command line and prints the time, the budget used and a tally of
// how its members ended. main reads the options and calls Read once per path; Read sets up
// descriptor, budget, reader and visitor, and WalkMembers calls the visitor back. The visitor
// gathers bytes and outcomes, which Read prints after the walk.
class CountingVisitor : public MemberVisitor {
 public:
  explicit CountingVisitor(std::uint64_t sizeLimit) : sizeLimit_(sizeLimit) {}
  void Member(std::span<const std::string>, const ArchiveMember& member,
              ArchiveReader& reader) override {
    // A negative size means none was announced. It has to be ruled out before the cast, which
    // would turn -1 into a huge number and count the member as too large.
    if (member.Size >= 0 && static_cast<std::uint64_t>(member.Size) > sizeLimit_) {
      ++outcomes["zu groß (angesagt)"];
      return;
    }
    // The limit is passed here too, for members that announce no size or hold more than they
    // announce.
    ContainerOutcome outcome = reader.ReadMember(
        [this](std::string_view piece) {
          bytes += piece.size();
          return true;
        },
        sizeLimit_);
    ++outcomes[Name(outcome)];
  }
  void Stopped(std::span<const std::string> path, ContainerOutcome outcome) override {
    // An empty path stands for the file itself, any other for an archive inside it, so the two are
    // tallied apart.
    ++outcomes[(path.empty() ? "Datei: " : "Mitglied: ") + Name(outcome)];
  }
  static std::string Name(ContainerOutcome outcome) {
    std::string_view label = OutcomeLabel(outcome);
    return outcome == ContainerOutcome::Ok               ? "gelesen"
           : outcome == ContainerOutcome::MemberTooLarge ? "zu groß"
           : outcome == ContainerOutcome::Cancelled      ? "abgebrochen"
                                                         : std::string(label);
  }
  std::map<std::string, int> outcomes;
  std::uint64_t bytes = 0;

 private:
  std::uint64_t sizeLimit_;
};

// Returns 1 only if the file cannot be opened; an archive that fails to read shows up in the tally
// and still gives 0.
int Read(const char* path, std::uint64_t sizeLimit, bool quiet) {
  auto start = std::chrono::steady_clock::now();
  int descriptor = open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::perror(path), 1;
  std::uint64_t size = static_cast<std::uint64_t>(lseek(descriptor, 0, SEEK_END));
  // Finding the size moved the offset to the end, so it is put back before the reader gets the
  // descriptor.
  lseek(descriptor, 0, SEEK_SET);
  ExpansionBudget budget(size);
  ArchiveReader reader({&budget}, path);
  CountingVisitor visitor(sizeLimit);
  if (reader.OpenDescriptor(descriptor) == ContainerOutcome::Ok)
    WalkMembers(reader, visitor, sizeLimit);
  else
    visitor.Stopped({}, reader.Outcome());
  close(descriptor);
  if (quiet) return 0;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %.3f s, budget %llu of %llu bytes, members' bytes %llu\n", path, seconds,
              static_cast<unsigned long long>(budget.Used()),
              static_cast<unsigned long long>(budget.Limit()),
              static_cast<unsigned long long>(visitor.bytes));
  for (const auto& [outcome, count] : visitor.outcomes)
    std::printf("  %s: %d\n", outcome.c_str(), count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t sizeLimit = kSizeLimit;
  bool quiet = false;
  int first = 1;
  // Options are taken only ahead of the first file. An unknown one sets first to argc, and the
  // loop's increment then makes it argc + 1, which is why the test below uses >=.
  for (; first < argc && argv[first][0] == '-'; ++first) {
    std::string option = argv[first];
    if (option == "--large-files")
      sizeLimit = kNoSizeLimit;
    else if (option == "--quiet")
      quiet = true;
    else
      first = argc;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: archive_bomb [--large-files] [--quiet] FILE...\n");
    return 2;
  }
  int result = 0;
  // A file that fails to open does not end the run; the rest are still read and the exit code
  // becomes 1.
  for (int i = first; i < argc; ++i) result |= Read(argv[i], sizeLimit, quiet);
  return result;
}
