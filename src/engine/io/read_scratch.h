// What one reader of files keeps from file to file: the file buffer, the block for a batch of
// file starts and the ring that reads them. A search owns one, each content worker owns one, and
// a file loaded outside a search brings its own, so no reader overwrites the bytes of another.
// Release() gives everything back; nothing it held stays open after it.
#pragma once

#include <memory>

#include "engine/io/byte_block.h"
#include "engine/io/file_buffer.h"

class UringStartReader;

class ReadScratch {
 public:
  ReadScratch();
  ~ReadScratch();
  ReadScratch(const ReadScratch&) = delete;
  ReadScratch& operator=(const ReadScratch&) = delete;

  FileBuffer& Buffer() { return buffer_; }
  // Room for kReadBatch file starts of kReadPiece bytes each. Throws std::bad_alloc.
  char* BatchBytes();
  // The ring for batched start reads, set up at the first call; nullptr where the kernel has
  // none or it was given up.
  UringStartReader* Ring();
  // Gives up the ring after the kernel failed to end its requests: their buffers are kept
  // alive with it, and reads go the ordinary way from here on.
  void AbandonRing();

 private:
  FileBuffer buffer_;
  ByteBlock batch_;
  std::unique_ptr<UringStartReader> ring_;
  bool ringRefused_ = false;
};
