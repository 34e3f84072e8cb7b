#include "search/file_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Kept between files; a larger buffer is given back once its file is done.
constexpr std::size_t kKeptCapacity = 64u << 20;

}  // namespace

void FileBuffer::Reserve(std::size_t total) {
  if (total <= capacity_) return;
  // Whole powers of two, so files of about the same size reuse the buffer; pages never written
  // cost nothing.
  total = std::bit_ceil(total);
  auto data = std::make_unique_for_overwrite<char[]>(total);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = total;
}

char* FileBuffer::Space(std::size_t bytes) {
  if (size_ + bytes > capacity_) Reserve(size_ + bytes);
  return data_.get() + size_;
}

void FileBuffer::EraseNul(std::size_t from) {
  // Moves whole runs between NULs: most binary files hold long runs of either.
  char* const begin = data_.get();
  char* const end = begin + size_;
  char* out = begin + from;
  for (char* in = out; in < end;) {
    char* nul = static_cast<char*>(std::memchr(in, 0, static_cast<std::size_t>(end - in)));
    char* runEnd = nul ? nul : end;
    if (out != in) std::memmove(out, in, static_cast<std::size_t>(runEnd - in));
    out += runEnd - in;
    in = runEnd;
    while (in < end && *in == 0) ++in;
  }
  size_ = static_cast<std::size_t>(out - begin);
}

void FileBuffer::KeepTail(std::size_t bytes) {
  if (bytes >= size_) return;
  std::memmove(data_.get(), data_.get() + size_ - bytes, bytes);
  size_ = bytes;
}

void FileBuffer::Trim() {
  if (capacity_ <= kKeptCapacity) return;
  data_.reset();
  size_ = capacity_ = 0;
}

FileBuffer& ThreadFileBuffer() {
  thread_local FileBuffer buffer;
  return buffer;
}
