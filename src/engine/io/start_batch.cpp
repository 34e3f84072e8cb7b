#include "engine/io/start_batch.h"

#include <algorithm>
#include <new>

#include "engine/io/byte_block.h"
#include "engine/io/chunk_reader.h"

namespace {

// One block per thread for the batch's bytes: fresh pages are dear.
char* ThreadBatchBytes() {
  thread_local ByteBlock block(StartBatch::kSize * kReadPiece);
  return block.Data();
}

}  // namespace

StartBatch::StartBatch(FileSystem& files, const std::string& directory,
                       std::vector<std::string> names)
    : files_(files), directory_(directory), names_(std::move(names)) {}

const StartRead* StartBatch::For(std::size_t index) {
  if (unsupported_ || index >= names_.size()) return nullptr;
  if (index < first_ || index >= first_ + reads_.size()) {
    first_ = index;
    reads_.clear();
    char* bytes = nullptr;
    try {
      bytes = ThreadBatchBytes();
    } catch (const std::bad_alloc&) {
      unsupported_ = true;
      return nullptr;
    }
    const std::size_t count = std::min(kSize, names_.size() - index);
    for (std::size_t i = 0; i < count; ++i)
      reads_.push_back({&directory_, &names_[index + i], bytes + i * kReadPiece, kReadPiece});
    if (!files_.ReadStarts(reads_)) {
      unsupported_ = true;
      return nullptr;
    }
  }
  return &reads_[index - first_];
}
