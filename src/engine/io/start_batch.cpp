/*
 * Files queued by Add are read up to kReadBatch at a time into one block of the scratch, so
 * loading another batch reuses the bytes of the last one. For moves forward through the queue and
 * Peek takes an index, but both load through At. Once memory or the file system refuses a batch,
 * nothing more is read ahead.
 */
#include "engine/io/start_batch.h"

#include <algorithm>
#include <new>

#include "engine/io/read_sizes.h"

void StartBatch::Add(const std::string& directory, std::string name) {
  added_.push_back({&directory, std::move(name)});
}

const StartRead* StartBatch::For(const std::string& directory, const std::string& name) {
  // A file left out by the reader (the options changed meanwhile) is passed over.
  while (next_ < added_.size() && *added_[next_].Directory == directory &&
         added_[next_].Name < name)
    ++next_;
  // A miss leaves next_ on the later file, which can still be asked for.
  if (next_ == added_.size() || *added_[next_].Directory != directory || added_[next_].Name != name)
    return nullptr;
  return At(next_++);
}

const StartRead* StartBatch::Peek(std::size_t index) {
  return index < added_.size() ? At(index) : nullptr;
}

const StartRead* StartBatch::At(std::size_t index) {
  if (unsupported_) return nullptr;
  if (index < first_ || index >= first_ + reads_.size()) {
    first_ = index;
    reads_.clear();
    char* bytes = nullptr;
    try {
      bytes = scratch_.BatchBytes();
    } catch (const std::bad_alloc&) {
      unsupported_ = true;
      return nullptr;
    }
    // The last batch may be short: of 40 files, index 32 loads min(16, 8) = 8.
    const std::size_t count = std::min(kReadBatch, added_.size() - index);
    for (std::size_t i = 0; i < count; ++i)
      reads_.push_back({added_[index + i].Directory, &added_[index + i].Name,
                        bytes + i * kReadPiece, kReadPiece});
    if (!files_.ReadStarts(reads_, scratch_)) {
      unsupported_ = true;
      return nullptr;
    }
  }
  return &reads_[index - first_];
}
