#include "widgets/line_start_index.h"

#include <algorithm>

void LineStartIndex::AddBlock() {
  blocks_.push_back(std::make_unique_for_overwrite<std::int64_t[]>(kBlockSize));
}

void LineStartIndex::Clear() {
  std::vector<std::unique_ptr<std::int64_t[]>>().swap(blocks_);
  size_ = 0;
}

std::size_t LineStartIndex::CountUpTo(std::int64_t position) const {
  // The last block whose first start is at or before the position holds the answer's end.
  const auto after =
      std::upper_bound(blocks_.begin(), blocks_.end(), position,
                       [](std::int64_t wanted, const std::unique_ptr<std::int64_t[]>& block) {
                         return wanted < block[0];
                       });
  if (after == blocks_.begin()) return 0;
  const auto block = static_cast<std::size_t>(after - blocks_.begin()) - 1;
  const std::int64_t* first = blocks_[block].get();
  const std::size_t held = std::min(kBlockSize, size_ - (block << kBlockShift));
  return (block << kBlockShift) +
         static_cast<std::size_t>(std::upper_bound(first, first + held, position) - first);
}
