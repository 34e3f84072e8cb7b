// Memory for file bytes, taken from the system in whole 2 MB steps and offered to the kernel as
// transparent huge pages: on a virtual machine the first touch of each 4 KB page can cost as much
// as the first touch of a whole 2 MB huge page.
#pragma once

#include <cstddef>

class ByteBlock {
 public:
  ByteBlock() = default;
  // At least size bytes; throws std::bad_alloc when the system has no memory for them.
  explicit ByteBlock(std::size_t size);
  ~ByteBlock();
  ByteBlock(ByteBlock&& other) noexcept;
  ByteBlock& operator=(ByteBlock&& other) noexcept;
  ByteBlock(const ByteBlock&) = delete;
  ByteBlock& operator=(const ByteBlock&) = delete;

  char* Data() const { return data_; }
  std::size_t Size() const { return size_; }

  static constexpr std::size_t kStep = std::size_t{2} << 20;

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};
