// What a search left out, by reason: files whose contents it did not search, and directories it
// did not enter or could not see into. The walk and the file scan count where they decide; the
// counts stay with the run's state, so whoever ran the search can show them afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Why the content of a file that matches the mask was not searched. A search by name alone (no
// search text, or neither kind of file) searches no content and so leaves none out; the files it
// could not open still count, as their failure lines do.
enum class FileSkip : std::uint8_t {
  None,
  Binary,           // a binary file while binary files are not searched
  TooLarge,         // over the size limit while large files are not searched
  ArchiveOrOffice,  // an archive or office file while those are skipped
  Unreadable,       // could not be opened or read, vanished, or memory ran out for it
  Text,             // a text file while text files are not searched
  TooComplex,       // the pattern ran into the match or depth limit in it
  // Containers opened while archives and documents are searched, and their members:
  Encrypted,       // needs a password
  Damaged,         // not what its name says, truncated or garbled
  TooDeep,         // an archive nested deeper than archives are opened
  ExpansionLimit,  // unpacked past what its size allows (a bomb)
  NoText,          // a PDF without a text layer
};

enum class DirSkip : std::uint8_t {
  Unreadable,         // could not be listed, or vanished before it could be
  VirtualFileSystem,  // on a kernel virtual file system, or a link seen from one
  AlreadyEntered,     // entered before and reached again through a link, or a loop
};

class SkipCounts {
 public:
  void Count(FileSkip reason) {
    if (reason != FileSkip::None) ++files_[Index(reason)];
  }
  void Count(DirSkip reason) { ++directories_[static_cast<std::size_t>(reason)]; }

  std::int64_t Of(FileSkip reason) const {
    return reason == FileSkip::None ? 0 : files_[Index(reason)];
  }
  std::int64_t Of(DirSkip reason) const { return directories_[static_cast<std::size_t>(reason)]; }
  std::int64_t Total() const;
  // Adds every count of other.
  void Add(const SkipCounts& other);

  bool operator==(const SkipCounts&) const = default;

 private:
  static std::size_t Index(FileSkip reason) { return static_cast<std::size_t>(reason) - 1; }

  std::array<std::int64_t, 11> files_{};
  std::array<std::int64_t, 3> directories_{};
};

// Every reason as "label: count", files first, in a fixed order, zeros included, and a last line
// with the total.
std::vector<std::string> SkipReportLines(const SkipCounts& counts);
