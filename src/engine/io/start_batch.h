// The first bytes of a directory's files, read ahead a batch at a time where the file system can
// (FileSystem::ReadStarts), for a scan that checks them one by one on its own thread. Reading
// ahead shows nowhere: a file read ahead and then not checked leaves no trace, and a file that
// did not come whole is read again the ordinary way. One batch per thread at a time: the bytes
// live in a block of the thread's.
#pragma once

#include <string>
#include <vector>

#include "engine/io/file_system.h"

class StartBatch {
 public:
  // names: the files whose contents the scan may check, in its order.
  StartBatch(FileSystem& files, const std::string& directory, std::vector<std::string> names);

  // The start read for names[index], reading its batch first when needed; nullptr when the file
  // system cannot read ahead.
  const StartRead* For(std::size_t index);

  std::size_t Size() const { return names_.size(); }
  const std::string& Name(std::size_t index) const { return names_[index]; }

  static constexpr std::size_t kSize = 16;

 private:
  FileSystem& files_;
  const std::string& directory_;
  std::vector<std::string> names_;
  std::vector<StartRead> reads_;
  std::size_t first_ = 0;  // index of reads_[0] in names_
  bool unsupported_ = false;
};
