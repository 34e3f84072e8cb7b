/*
 * Sets up the batch block and the ring at first use, and moves both into a store that is never
 * freed once the ring is given up.
 */
#include "engine/io/read_scratch.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/io/read_sizes.h"
#include "engine/io/uring_start_reader.h"

namespace {

// Rings whose requests the kernel would not end, with the memory those requests may still
// write: never freed.
struct Abandoned {
  std::unique_ptr<UringStartReader> Ring;
  ByteBlock Bytes;
};

void KeepForever(Abandoned abandoned) {
  static std::mutex mutex;
  static auto* kept = new std::vector<Abandoned>;
  std::lock_guard lock(mutex);
  kept->push_back(std::move(abandoned));
}

}  // namespace

ReadScratch::ReadScratch() = default;

// Defined here because destroying ring_ needs the complete UringStartReader, which the header only
// declares.
ReadScratch::~ReadScratch() = default;

char* ReadScratch::BatchBytes() {
  if (batch_.Size() == 0) batch_ = ByteBlock(kReadBatch * kReadPiece);
  return batch_.Data();
}

UringStartReader* ReadScratch::Ring() {
  if (!ring_ && !ringRefused_) {
    auto ring = std::make_unique<UringStartReader>();
    if (ring->Available())
      ring_ = std::move(ring);
    else
      ringRefused_ = true;
  }
  return ring_.get();
}

void ReadScratch::AbandonRing() {
  KeepForever({std::move(ring_), std::move(batch_)});
  // The move left ring_ null, so without this flag the next Ring() would set up another.
  ringRefused_ = true;
}
