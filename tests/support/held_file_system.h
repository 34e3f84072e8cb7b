// A search held at one file until the test lets it go, so that a step taken during a search
// comes at a known point of the walk and never depends on how fast the machine searches.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/io/forwarding_file_system.h"

// The machine's file system, but the file of the given name, wherever it lies, is told as larger
// than the size from which the window shows a file's progress. The first read of it, by a reader
// checking ahead or by the window's thread, waits until Release(): the walk, which waits for that
// file with events running, has done nothing after the file yet, and a key pressed then reaches a
// running search. The file's bytes are all 'x'.
class HeldFileSystem : public ForwardingFileSystem {
 public:
  explicit HeldFileSystem(std::string heldName)
      : ForwardingFileSystem(SystemFileSystem()), heldName_("/" + std::move(heldName)) {}

  // Whether the file's read waits now.
  bool Waiting() const { return waiting_; }
  void Release() { released_ = true; }

  std::int64_t FileSize(const std::string& path) override {
    return IsHeld(path) ? kToldSize : Inner().FileSize(path);
  }
  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    if (!IsHeld(path)) return Inner().OpenRead(path);
    return std::make_unique<HeldReader>(*this);
  }
  // Every file is opened on its own, the held one too.
  bool ReadStarts(std::span<StartRead>, ReadScratch&) override { return false; }

 private:
  // Between the progress threshold (10,000,000 bytes) and the size limit (25,600,000 bytes).
  static constexpr std::int64_t kToldSize = 12'000'000;

  bool IsHeld(const std::string& path) const { return path.ends_with(heldName_); }

  void WaitAtFirstRead() {
    if (held_.exchange(true)) return;
    waiting_ = true;
    // The limit only ends a test that never releases. A reader's thread has no events to run.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      (void)QTest::qWaitFor([this] { return released_.load(); }, 60000);
    } else {
      for (int wait = 0; wait < 60000 && !released_; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waiting_ = false;
  }

  class HeldReader : public FileReader {
   public:
    explicit HeldReader(HeldFileSystem& files) : files_(files) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      files_.WaitAtFirstRead();
      const auto n = static_cast<std::size_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(size), kToldSize - position_));
      std::memset(buffer, 'x', n);
      position_ += static_cast<std::int64_t>(n);
      return static_cast<std::int64_t>(n);
    }
    std::int64_t Size() override { return kToldSize; }

   private:
    HeldFileSystem& files_;
    std::int64_t position_ = 0;
  };

  const std::string heldName_;
  std::atomic<bool> held_{false};  // the first read has come
  std::atomic<bool> waiting_{false};
  std::atomic<bool> released_{false};
};
