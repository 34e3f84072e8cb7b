// Reads the first bytes of many files with few system calls through an io_uring, a batch at a
// time: each file's open, its read and a read after it that tells the end, all together, with
// no stat. Linux only; where the kernel refuses the ring, Available() is false and callers read
// file by file.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

struct UringRead {
  int DirectoryFd;   // the name is relative to it
  const char* Name;  // NUL-terminated
  char* Buffer;
  std::size_t Size;
  std::int64_t Result = -1;    // bytes read from the file's start, or -1: not opened or not read
  std::int64_t FileSize = -1;  // the file's size when it came whole, or -1
  bool Ended = false;          // a read after the Result bytes returned none
};

class UringStartReader {
 public:
  UringStartReader();
  ~UringStartReader();
  UringStartReader(const UringStartReader&) = delete;
  UringStartReader& operator=(const UringStartReader&) = delete;

  bool Available() const { return available_; }
  // Opens (non-blocking) and reads each file, which the caller knows to be a regular file by its
  // listing, up to Size bytes. Ended says whether the read gave the whole file; a file larger
  // than Size never ends here.
  // A request that does not end within a second (a FIFO swapped in after the listing, a hung disk)
  // is cancelled and its file reported as not read, so it can be tried again the ordinary way.
  // False when the kernel did not end the cancelled requests either: the ring must then be given
  // up, the buffers kept.
  bool Read(std::span<UringRead> reads);

 private:
  struct Ring;
  bool ReadBatch(std::span<UringRead> reads);
  template <typename Handler>
  bool Complete(unsigned& outstanding, std::chrono::nanoseconds patience, Handler handle);
  bool CancelAll(unsigned outstanding);

  Ring* ring_ = nullptr;
  bool available_ = false;
};
