// The byte positions where a text's lines start, ascending, kept in blocks of a fixed size:
// growing never moves the starts kept, so a text of millions of lines neither stalls nor holds
// its index twice while the index grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class LineStartIndex {
 public:
  // A block fills one huge page (2 MB): a text of millions of lines faults in its index a
  // block at a time instead of a small page at a time.
  static constexpr unsigned kBlockShift = 18;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockShift;

  void Add(std::int64_t start) {  // not below the last one; called for every line, so inline
    if ((size_ & kBlockMask) == 0) AddBlock();
    blocks_.back()[size_ & kBlockMask] = start;
    ++size_;
  }
  void Clear();  // the memory goes too
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  std::int64_t operator[](std::size_t index) const {
    return blocks_[index >> kBlockShift][index & kBlockMask];
  }
  // How many starts are at or before the position.
  std::size_t CountUpTo(std::int64_t position) const;

 private:
  void AddBlock();

  struct FreeBlock {
    void operator()(std::int64_t* block) const;
  };
  using Block = std::unique_ptr<std::int64_t[], FreeBlock>;

  static constexpr std::size_t kBlockMask = kBlockSize - 1;

  std::vector<Block> blocks_;
  std::size_t size_ = 0;
};
