#include "engine/io/uring_start_reader.h"

#include <fcntl.h>
#include <liburing.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "engine/io/read_sizes.h"

namespace {

constexpr unsigned kEntries = 3 * kReadBatch + 2;
// How long a batch may take before what is left of it is cancelled. A cancelled read lets the
// read linked after it start, which may wait too: each round of the cancel waits a little, and
// after the last one the ring is given up.
constexpr std::chrono::seconds kPatience{1};
constexpr std::chrono::milliseconds kCancelPatience{50};
constexpr int kCancelRounds = 20;
constexpr std::uint64_t kCancelTag = ~std::uint64_t{0};
// A read's offset that means the file's own position, which the read moves on.
constexpr std::uint64_t kAtPosition = ~std::uint64_t{0};
// A file in a fixed slot has no descriptor of its own, so no O_CLOEXEC (the kernel refuses it).
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY;

}  // namespace

struct UringStartReader::Ring {
  io_uring Queue;
  bool FilesRegistered = false;
};

UringStartReader::UringStartReader() {
  auto* ring = new Ring;
  io_uring_params params{};
  if (io_uring_queue_init_params(kEntries, &ring->Queue, &params) != 0) {
    delete ring;
    return;
  }
  ring_ = ring;
  // The read that tells a file's end goes on from where the first read stopped.
  if (!(params.features & IORING_FEAT_RW_CUR_POS)) return;
  // Files open into fixed slots; a slot's next open closes the file before.
  if (io_uring_register_files_sparse(&ring_->Queue, kReadBatch) != 0) return;
  ring_->FilesRegistered = true;
  // A hung read is only safe to start when it can be cancelled: ask the kernel whether it
  // knows "cancel any" (it answers how many it cancelled, here none; older kernels refuse it).
  io_uring_sqe* sqe = io_uring_get_sqe(&ring_->Queue);
  io_uring_prep_cancel64(sqe, 0, IORING_ASYNC_CANCEL_ANY);
  sqe->user_data = kCancelTag;
  io_uring_cqe* cqe = nullptr;
  if (io_uring_submit_and_wait(&ring_->Queue, 1) != 1 ||
      io_uring_peek_cqe(&ring_->Queue, &cqe) != 0)
    return;
  available_ = cqe->res >= 0;
  io_uring_cqe_seen(&ring_->Queue, cqe);
}

UringStartReader::~UringStartReader() {
  if (!ring_) return;
  // The files still in the slots are closed here, before the ring goes: its teardown runs
  // later in the kernel, and a file it holds keeps its file system busy.
  if (ring_->FilesRegistered) io_uring_unregister_files(&ring_->Queue);
  io_uring_queue_exit(&ring_->Queue);
  delete ring_;
}

bool UringStartReader::Read(std::span<UringRead> reads) {
  for (std::size_t at = 0; at < reads.size(); at += kReadBatch)
    if (!ReadBatch(reads.subspan(at, std::min(kReadBatch, reads.size() - at)))) return false;
  return true;
}

template <typename Handler>
bool UringStartReader::Complete(unsigned& outstanding, std::chrono::nanoseconds patience,
                                Handler handle) {
  io_uring& queue = ring_->Queue;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (outstanding > 0) {
    const auto left =
        std::max(std::chrono::nanoseconds(0), deadline - std::chrono::steady_clock::now());
    __kernel_timespec limit{static_cast<long long>(left.count() / 1'000'000'000),
                            static_cast<long long>(left.count() % 1'000'000'000)};
    io_uring_cqe* cqe = nullptr;
    const int waited = io_uring_submit_and_wait_timeout(&queue, &cqe, outstanding, &limit, nullptr);
    unsigned head = 0, seen = 0;
    io_uring_for_each_cqe(&queue, head, cqe) {
      ++seen;
      if (cqe->user_data != kCancelTag) handle(*cqe);
    }
    io_uring_cq_advance(&queue, seen);
    outstanding -= std::min(outstanding, seen);
    if (outstanding == 0) break;
    const bool passing = waited >= 0 || waited == -ETIME || waited == -EINTR || waited == -EAGAIN ||
                         waited == -EBUSY;
    if (!passing || left.count() == 0) return false;
  }
  return true;
}

bool UringStartReader::ReadBatch(std::span<UringRead> reads) {
  io_uring& queue = ring_->Queue;
  // No stat first: the listing told the kind, and a read that fills the buffer says the file is
  // larger than one read, which the caller then reads the ordinary way. Both reads go on from the
  // file's position, so the second one starts where the first stopped: it returns nothing only
  // at the end, and its byte, if any, lands in a byte of its own.
  std::vector<char> past(reads.size());
  unsigned outstanding = 0;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    UringRead& read = reads[i];
    read.Result = -1;
    read.FileSize = -1;
    read.Ended = false;
    const unsigned slot = static_cast<unsigned>(i);
    io_uring_sqe* open = io_uring_get_sqe(&queue);
    io_uring_prep_openat_direct(open, read.DirectoryFd, read.Name, kOpenFlags, 0, slot);
    open->flags |= IOSQE_IO_LINK;
    open->user_data = 3 * i;
    io_uring_sqe* data = io_uring_get_sqe(&queue);
    io_uring_prep_read(data, static_cast<int>(slot), read.Buffer, static_cast<unsigned>(read.Size),
                       kAtPosition);
    // A read shorter than asked for would cancel a plain link.
    data->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
    data->user_data = 3 * i + 1;
    io_uring_sqe* end = io_uring_get_sqe(&queue);
    io_uring_prep_read(end, static_cast<int>(slot), &past[i], 1, kAtPosition);
    end->flags |= IOSQE_FIXED_FILE;
    end->user_data = 3 * i + 2;
    outstanding += 3;
  }
  std::vector<int> endReads(reads.size(), -1);
  const bool read = Complete(outstanding, kPatience, [&](const io_uring_cqe& cqe) {
    if (cqe.user_data % 3 == 1 && cqe.res >= 0) reads[cqe.user_data / 3].Result = cqe.res;
    if (cqe.user_data % 3 == 2) endReads[cqe.user_data / 3] = cqe.res;
  });
  for (std::size_t i = 0; i < reads.size(); ++i) {
    reads[i].Ended = reads[i].Result >= 0 && endReads[i] == 0;
    if (reads[i].Ended) reads[i].FileSize = reads[i].Result;
  }
  return read || CancelAll(outstanding);
}

bool UringStartReader::CancelAll(unsigned outstanding) {
  // Whatever answers from here on counts as not read, cancelled or not.
  for (int round = 0; round < kCancelRounds; ++round) {
    io_uring_sqe* sqe = io_uring_get_sqe(&ring_->Queue);
    io_uring_prep_cancel64(sqe, 0, IORING_ASYNC_CANCEL_ANY);
    sqe->user_data = kCancelTag;
    outstanding += 1;
    if (Complete(outstanding, kCancelPatience, [](const io_uring_cqe&) {})) return true;
  }
  return false;
}
