/*
 * Owns an anonymous private mapping whose start and length are multiples of kStep. The constructor
 * trims it to shape, a move hands it over and leaves the source empty, and the destructor unmaps
 * it.
 */
#include "engine/io/byte_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

ByteBlock::ByteBlock(std::size_t size) {
  if (size == 0) return;
  const std::size_t rounded = (size + kStep - 1) / kStep * kStep;
  // Map one step more and cut it back to a step-aligned range, as a huge page needs.
  void* mapped =
      ::mmap(nullptr, rounded + kStep, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<char*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  // For a start 0.5 MB past a step, head is 1.5 MB and the tail cut 0.5 MB. head stays below
  // kStep, so the tail's length is never zero, which munmap would reject.
  const std::size_t head = (kStep - address % kStep) % kStep;
  if (head > 0) ::munmap(start, head);
  ::munmap(start + head + rounded, kStep - head);
  data_ = start + head;
  size_ = rounded;
  ::madvise(data_, size_, MADV_HUGEPAGE);
}

ByteBlock::~ByteBlock() {
  if (data_) ::munmap(data_, size_);
}

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    if (data_) ::munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}
