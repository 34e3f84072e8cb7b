// The first bytes of a sequence of files, read ahead a batch at a time where the file system can
// (FileSystem::ReadStarts), for a reader that checks them one by one in the same order. A batch
// is read only when its first file is asked for, so a reader that stops asking (a cancel) stops
// the opening too. Reading ahead shows nowhere: a file read ahead and then not checked leaves no
// trace, and a file that did not come whole is read again the ordinary way.
#pragma once

#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/read_scratch.h"

class StartBatch {
 public:
  StartBatch(FileSystem& files, ReadScratch& scratch) : files_(files), scratch_(scratch) {}

  // Adds the next file; directory must outlive the batch. Names of one directory come in
  // ascending byte order, as listings give them.
  void Add(const std::string& directory, std::string name);

  // The start read of directory + name when it is the next file added (files passed over are
  // skipped), reading its batch first when needed; nullptr when it was not added or the file
  // system cannot read ahead.
  const StartRead* For(const std::string& directory, const std::string& name);

  // The start read of the index-th file added, reading its batch first when needed, without
  // asking for it: For still gives it, or passes over it; nullptr as for For.
  const StartRead* Peek(std::size_t index);

 private:
  struct File {
    const std::string* Directory;
    std::string Name;
  };

  const StartRead* At(std::size_t index);

  FileSystem& files_;
  ReadScratch& scratch_;
  std::vector<File> added_;
  std::vector<StartRead> reads_;
  std::size_t next_ = 0;   // the first file not asked for yet
  std::size_t first_ = 0;  // index of reads_[0] among the files
  bool unsupported_ = false;
};
