/*
 * Appends each piece to the shared buffer, tests it for NULs and, with a stream, feeds it the
 * window and keeps only the tail. TakeFirst comes before ReadChunk, which tests only newly read
 * bytes, and Finish comes last.
 */
#include "engine/search/chunk_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

ChunkReader::ChunkReader(FileReader& reader, FileBuffer& buffer, bool scanBinary,
                         ContentStream* stream, bool nulsAreText)
    : reader_(reader),
      buffer_(buffer),
      scanBinary_(scanBinary),
      stream_(stream),
      nulsAreText_(nulsAreText) {}

ChunkReader::Outcome ChunkReader::TakeFirst() {
  return Take(0) ? Outcome::More : Outcome::Binary;
}

ChunkReader::Outcome ChunkReader::ReadChunk(std::size_t chunk) {
  std::size_t read = 0;
  while (read < chunk) {
    // Taken anew for each piece, since Take may shrink the buffer.
    const std::size_t from = buffer_.Size();
    const std::size_t piece = std::min(kReadPiece, chunk - read);
    const std::int64_t n = reader_.Read(buffer_.Space(piece), piece);
    if (n < 0) {
      readError_ = errno;
      return Outcome::Failed;
    }
    if (n == 0) break;
    buffer_.Grow(static_cast<std::size_t>(n));
    // Counts bytes as read, before NULs are dropped, so a chunk of nothing but NULs is not
    // mistaken for the end.
    read += static_cast<std::size_t>(n);
    if (!Take(from)) return Outcome::Binary;
  }
  // With 40 bytes left, a chunk of 100 gives More; the next call gives End.
  return read == 0 ? Outcome::End : Outcome::More;
}

void ChunkReader::Finish() {
  if (stream_) stream_->Feed(buffer_.View(), carried_, true);
}

bool ChunkReader::TestNuls(std::size_t from) {
  if (binaryPass_) {
    buffer_.EraseNul(from);
  } else if (std::memchr(buffer_.View(from).data(), 0, buffer_.Size() - from)) {
    if (!scanBinary_) {
      binaryStop_ = true;
      return false;
    }
    // The bytes read so far start the binary pass: no second read of them.
    binaryPass_ = true;
    buffer_.EraseNul(0);
  }
  return true;
}

bool ChunkReader::Take(std::size_t from) {
  if (!nulsAreText_ && !TestNuls(from)) return false;
  if (stream_) {
    if (!stream_->Settled()) stream_->Feed(buffer_.View(), carried_, false);
    // Trimmed even once the stream is settled, or the buffer would grow with the file.
    buffer_.KeepTail(stream_->Carry());
    carried_ = buffer_.Size();
  }
  return true;
}
