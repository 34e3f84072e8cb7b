#include "engine/io/uring_start_reader.h"

#include <fcntl.h>
#include <liburing.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

constexpr unsigned kEntries = 2 * UringStartReader::kBatch + 2;
// How long a batch may take before what is left of it is cancelled.
constexpr std::chrono::seconds kPatience{1};
constexpr std::uint64_t kCancelTag = ~std::uint64_t{0};
// A file in a fixed slot has no descriptor of its own, so no O_CLOEXEC (the kernel refuses it).
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY;

}  // namespace

struct UringStartReader::Ring {
  io_uring Queue;
};

UringStartReader& UringStartReader::ForThisThread() {
  thread_local UringStartReader reader;
  return reader;
}

UringStartReader::UringStartReader() {
  auto* ring = new Ring;
  if (io_uring_queue_init(kEntries, &ring->Queue, 0) != 0) {
    delete ring;
    return;
  }
  ring_ = ring;
  // Files open into fixed slots; a slot's next open closes the file before.
  if (io_uring_register_files_sparse(&ring_->Queue, kBatch) != 0) return;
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
  io_uring_queue_exit(&ring_->Queue);
  delete ring_;
}

void UringStartReader::Read(std::span<UringRead> reads) {
  for (std::size_t at = 0; at < reads.size(); at += kBatch)
    ReadBatch(reads.subspan(at, std::min(kBatch, reads.size() - at)));
}

void UringStartReader::ReadBatch(std::span<UringRead> reads) {
  io_uring& queue = ring_->Queue;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    UringRead& read = reads[i];
    read.Result = -1;
    const unsigned slot = static_cast<unsigned>(i);
    io_uring_sqe* open = io_uring_get_sqe(&queue);
    io_uring_prep_openat_direct(open, read.DirectoryFd, read.Name, kOpenFlags, 0, slot);
    open->flags |= IOSQE_IO_LINK;
    open->user_data = 2 * i;
    io_uring_sqe* data = io_uring_get_sqe(&queue);
    io_uring_prep_read(data, static_cast<int>(slot), read.Buffer, static_cast<unsigned>(read.Size),
                       0);
    data->flags |= IOSQE_FIXED_FILE;
    data->user_data = 2 * i + 1;
  }
  unsigned outstanding = static_cast<unsigned>(2 * reads.size());
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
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
      if (cqe->user_data % 2 == 1 && cqe->res >= 0) reads[cqe->user_data / 2].Result = cqe->res;
    }
    io_uring_cq_advance(&queue, seen);
    outstanding -= seen;
    if (outstanding > 0 && (waited == -ETIME || left.count() == 0)) {
      CancelAll(outstanding);
      return;
    }
  }
}

void UringStartReader::CancelAll(unsigned outstanding) {
  // Whatever answers from here on counts as not read, cancelled or not.
  io_uring& queue = ring_->Queue;
  io_uring_sqe* sqe = io_uring_get_sqe(&queue);
  io_uring_prep_cancel64(sqe, 0, IORING_ASYNC_CANCEL_ANY);
  sqe->user_data = kCancelTag;
  outstanding += 1;
  while (outstanding > 0) {
    io_uring_cqe* cqe = nullptr;
    if (io_uring_submit_and_wait(&queue, 1) < 0) continue;
    unsigned head = 0, seen = 0;
    io_uring_for_each_cqe(&queue, head, cqe)++ seen;
    io_uring_cq_advance(&queue, seen);
    outstanding -= seen;
  }
}
