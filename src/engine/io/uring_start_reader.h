// Reads the first bytes of many files with few system calls: each file's open and read go to
// the kernel together through an io_uring, a batch at a time. Linux only; where the kernel
// refuses the ring, Available() is false and callers read file by file.
#pragma once

#include <cstdint>
#include <span>

struct UringRead {
  int DirectoryFd;   // the name is relative to it
  const char* Name;  // NUL-terminated
  char* Buffer;
  std::size_t Size;
  std::int64_t Result = -1;  // bytes read from the file's start, or -1: not opened or not read
};

class UringStartReader {
 public:
  // This thread's reader.
  static UringStartReader& ForThisThread();

  bool Available() const { return available_; }
  // Opens each file non-blocking and reads up to Size bytes from its start. A read that does
  // not end within a second (a FIFO swapped in after the listing, a hung disk) is cancelled
  // and reported as -1, so it can be tried again the ordinary way.
  void Read(std::span<UringRead> reads);

  UringStartReader(const UringStartReader&) = delete;
  UringStartReader& operator=(const UringStartReader&) = delete;
  ~UringStartReader();

  static constexpr std::size_t kBatch = 16;

 private:
  UringStartReader();
  void ReadBatch(std::span<UringRead> reads);
  void CancelAll(unsigned outstanding);
  struct Ring;
  Ring* ring_ = nullptr;
  bool available_ = false;
};
