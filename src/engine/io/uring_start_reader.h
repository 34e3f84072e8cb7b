// Reads the first bytes of many files with few system calls through an io_uring, a batch at a
// time: the sizes of the batch's files first, then, for the files that one read can give whole,
// each open, read and a read past the size that tells the end, together. Linux only; where the
// kernel refuses the ring, Available() is false and callers read file by file.
#pragma once

#include <cstdint>
#include <span>

struct UringRead {
  int DirectoryFd;   // the name is relative to it
  const char* Name;  // NUL-terminated
  char* Buffer;
  std::size_t Size;
  std::int64_t Result = -1;    // bytes read from the file's start, or -1: not opened or not read
  std::int64_t FileSize = -1;  // a regular file's size, or -1: not told
  bool Ended = false;          // all FileSize bytes came, and a read after them returned none
};

class UringStartReader {
 public:
  UringStartReader();
  ~UringStartReader();
  UringStartReader(const UringStartReader&) = delete;
  UringStartReader& operator=(const UringStartReader&) = delete;

  bool Available() const { return available_; }
  // Tells each file's size, and opens (non-blocking) and reads the regular files of 1 to Size - 1
  // bytes; empty and larger files are not opened. Ended says whether the read gave the whole file.
  // A request that does not end within a second (a FIFO swapped in after the listing, a hung disk)
  // is cancelled and its file reported as not read, so it can be tried again the ordinary way.
  // False when the kernel did not end the cancelled requests either: the ring must then be given
  // up, the buffers kept.
  bool Read(std::span<UringRead> reads);

 private:
  struct Ring;
  bool ReadBatch(std::span<UringRead> reads);
  template <typename Handler>
  bool Complete(unsigned& outstanding, Handler handle);
  bool CancelAll(unsigned outstanding);

  Ring* ring_ = nullptr;
  bool available_ = false;
};
