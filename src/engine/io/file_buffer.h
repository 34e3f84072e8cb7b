// A growable byte buffer that files are read into directly. Each reader keeps one from file to
// file (in its ReadScratch), so reading a file costs no allocation and no fresh pages unless it
// is the largest yet.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/io/byte_block.h"

class FileBuffer {
 public:
  // Room for bytes more after the current end; returns where they go. Throws std::bad_alloc.
  char* Space(std::size_t bytes);
  void Grow(std::size_t bytes) { size_ += bytes; }
  void Reserve(std::size_t total);
  void Clear() { size_ = 0; }
  // Drops the NUL bytes from position from on, in place.
  void EraseNul(std::size_t from);
  // Keeps only the last bytes (all when fewer), moved to the front.
  void KeepTail(std::size_t bytes);
  // Gives back a buffer that a very large file left behind.
  void Trim();

  std::size_t Size() const { return size_; }
  char* Data() { return block_.Data(); }
  std::string_view View() const { return {block_.Data(), size_}; }
  std::string_view View(std::size_t from) const { return View().substr(from); }

 private:
  ByteBlock block_;
  std::size_t size_ = 0;
};

// Drops the NUL bytes of bytes[0, size) in place; returns how many bytes are left.
std::size_t DropNulBytes(char* bytes, std::size_t size);
