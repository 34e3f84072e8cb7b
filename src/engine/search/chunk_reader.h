// Reads the rest of a file, one chunk per call, into a FileBuffer: the text pass with its NUL
// test, and from the first NUL on the binary pass that drops NULs. A chunk is read in pieces
// that are tested while they are still in the processor's cache. With a ContentStream the buffer
// holds only the current window; otherwise it gathers the whole searchable text.
#pragma once

#include <cstdint>

#include "engine/io/file_buffer.h"
#include "engine/io/file_system.h"
#include "engine/io/read_sizes.h"
#include "engine/search/content_stream.h"

class ChunkReader {
 public:
  enum class Outcome { More, End, Binary, Failed };

  // The buffer holds the first bytes of the file, not tested yet. nulsAreText: the file is UTF-16,
  // whose NULs are part of its characters: no NUL test, every byte kept.
  ChunkReader(FileReader& reader, FileBuffer& buffer, bool scanBinary, ContentStream* stream,
              bool nulsAreText = false);

  // Tests the bytes the buffer came with: Binary when a NUL is among them and binary files are
  // not searched, otherwise More.
  Outcome TakeFirst();
  // Reads and tests up to one chunk: More, End (nothing was left), Binary (a NUL, and binary
  // files are not searched: stop reading) or Failed (a read error).
  Outcome ReadChunk(std::size_t chunk);
  // No more bytes follow: the stream's last window.
  void Finish();

  bool IsBinary() const { return binaryPass_ || binaryStop_; }
  // Why the read failed (an errno value), after Failed.
  int ReadError() const { return readError_; }

 private:
  bool Take(std::size_t from);
  // The text or binary pass over the bytes from from on: false to stop at a binary file.
  bool TestNuls(std::size_t from);

  FileReader& reader_;
  FileBuffer& buffer_;
  bool scanBinary_;
  ContentStream* stream_;
  bool nulsAreText_;
  std::size_t carried_ = 0;  // bytes at the buffer's front repeated from the last window
  bool binaryPass_ = false;
  bool binaryStop_ = false;
  int readError_ = 0;
};
