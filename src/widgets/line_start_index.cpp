#include "widgets/line_start_index.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

void LineStartIndex::FreeBlock::operator()(std::int64_t* block) const {
  std::free(block);
}

void LineStartIndex::AddBlock() {
  constexpr std::size_t kBytes = kBlockSize * sizeof(std::int64_t);
  void* memory = std::aligned_alloc(kBytes, kBytes);
  if (memory == nullptr) throw std::bad_alloc();
#ifdef __linux__
  // The first block stays in small pages, so a pane of a few lines holds a few pages only.
  if (!blocks_.empty()) madvise(memory, kBytes, MADV_HUGEPAGE);
#endif
  blocks_.emplace_back(static_cast<std::int64_t*>(memory));
}

void LineStartIndex::Clear() {
  std::vector<Block>().swap(blocks_);
  size_ = 0;
}

std::size_t LineStartIndex::CountUpTo(std::int64_t position) const {
  // The last block whose first start is at or before the position holds the answer's end.
  const auto after =
      std::upper_bound(blocks_.begin(), blocks_.end(), position,
                       [](std::int64_t wanted, const Block& block) { return wanted < block[0]; });
  if (after == blocks_.begin()) return 0;
  const auto block = static_cast<std::size_t>(after - blocks_.begin()) - 1;
  const std::int64_t* first = blocks_[block].get();
  const std::size_t held = std::min(kBlockSize, size_ - (block << kBlockShift));
  return (block << kBlockShift) +
         static_cast<std::size_t>(std::upper_bound(first, first + held, position) - first);
}
