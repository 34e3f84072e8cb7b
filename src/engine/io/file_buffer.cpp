#include "engine/io/file_buffer.h"

#include <bit>
#include <cstring>

namespace {

// Kept between files; a larger buffer is given back once its file is done.
constexpr std::size_t kKeptCapacity = 64u << 20;

}  // namespace

void FileBuffer::Reserve(std::size_t total) {
  if (total <= block_.Size()) return;
  // Whole powers of two, so files of about the same size reuse the buffer; pages never written
  // cost nothing.
  ByteBlock block(std::bit_ceil(total));
  if (size_ > 0) std::memcpy(block.Data(), block_.Data(), size_);
  block_ = std::move(block);
}

char* FileBuffer::Space(std::size_t bytes) {
  if (size_ + bytes > block_.Size()) Reserve(size_ + bytes);
  return block_.Data() + size_;
}

void FileBuffer::EraseNul(std::size_t from) {
  size_ = from + DropNulBytes(block_.Data() + from, size_ - from);
}

void FileBuffer::KeepTail(std::size_t bytes) {
  if (bytes >= size_) return;
  std::memmove(block_.Data(), block_.Data() + size_ - bytes, bytes);
  size_ = bytes;
}

void FileBuffer::Trim() {
  if (block_.Size() <= kKeptCapacity) return;
  block_ = ByteBlock();
  size_ = 0;
}

std::size_t DropNulBytes(char* bytes, std::size_t size) {
  // Moves whole runs between NULs: most binary files hold long runs of either.
  char* const end = bytes + size;
  char* out = bytes;
  for (char* in = out; in < end;) {
    char* nul = static_cast<char*>(std::memchr(in, 0, static_cast<std::size_t>(end - in)));
    char* runEnd = nul ? nul : end;
    if (out != in) std::memmove(out, in, static_cast<std::size_t>(runEnd - in));
    out += runEnd - in;
    in = runEnd;
    while (in < end && *in == 0) ++in;
  }
  return static_cast<std::size_t>(out - bytes);
}
