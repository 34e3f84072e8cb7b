// The machine's file system with faults put in on purpose: directories that cannot be listed,
// files that cannot be opened or fail part way through a read, each with the reason the system
// gives (EACCES, EIO); memory that runs out while a directory is listed or a file opened, on any
// thread or only on threads other than the one that made the file system (the content
// readers'); descriptors that run out likewise; reads that return fewer bytes than asked for, as
// sysfs, FUSE and network mounts do; reads watched one by one; batched start reads passed on to the
// machine's when asked for, and recorded, failing for the files that fail to open or read.
#pragma once

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/file_system.h"

class ScriptedFileSystem : public FileSystem {
 public:
  std::set<std::string> Unlistable;
  std::set<std::string> Unopenable;
  std::set<std::string> FailAfterFirstRead;
  std::set<std::string> FailEveryRead;
  std::set<std::string> NoMemoryAfterFirstRead;  // the second read throws std::bad_alloc
  std::set<std::string> NoMemory;
  std::set<std::string> NoMemoryOnOtherThreads;
  // Listing or opening these fails with EMFILE: always on other threads, and on the maker's the
  // given number of times first (-1: always).
  std::map<std::string, int> ShortOfDescriptors;
  // Each read of these returns at most the given number of bytes, start reads included.
  std::map<std::string, std::size_t> ShortReads;
  std::function<void(const std::string&)> BeforeList;
  std::function<void(const std::string&)> BeforeOpen;  // called on the opening thread
  // Called on the reading thread before each read of a file opened, counting from 1.
  std::function<void(const std::string&, int)> OnRead;
  bool PassStartReads = false;
  std::vector<std::string> StartsAsked;  // directory + name of every start read asked for

  DirListing ListDirectory(const std::string& path) override {
    if (BeforeList) BeforeList(path);
    RunOutOfMemory(path);
    if (RunsShortOfDescriptors(path)) {
      DirListing refused;
      refused.Error = EMFILE;
      return refused;
    }
    if (Unlistable.count(path)) {
      DirListing refused;
      refused.Error = EACCES;
      return refused;
    }
    return SystemFileSystem().ListDirectory(path);
  }
  bool IsDirectory(const std::string& path) override {
    return SystemFileSystem().IsDirectory(path);
  }
  std::int64_t FileSize(const std::string& path) override {
    return SystemFileSystem().FileSize(path);
  }
  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    if (BeforeOpen) BeforeOpen(path);
    RunOutOfMemory(path);
    if (RunsShortOfDescriptors(path)) {
      errno = EMFILE;
      return nullptr;
    }
    if (Unopenable.count(path)) {
      errno = EACCES;
      return nullptr;
    }
    auto reader = SystemFileSystem().OpenRead(path);
    if (reader && FailAfterFirstRead.count(path))
      return std::make_unique<FailingReader>(std::move(reader), 1);
    if (reader && FailEveryRead.count(path))
      return std::make_unique<FailingReader>(std::move(reader), 0);
    if (reader && NoMemoryAfterFirstRead.count(path))
      return std::make_unique<FailingReader>(std::move(reader), 1, true);
    if (const auto limit = ShortReads.find(path); reader && limit != ShortReads.end())
      return std::make_unique<ShortReader>(std::move(reader), limit->second);
    if (reader && OnRead) return std::make_unique<WatchedReader>(std::move(reader), path, OnRead);
    return reader;
  }
  bool ReadStarts(std::span<StartRead> reads, ReadScratch& scratch) override {
    if (!PassStartReads) return false;
    {
      // Readers ask from several threads at once.
      std::lock_guard lock(startsAskedLock_);
      for (const StartRead& read : reads) StartsAsked.push_back(*read.Directory + *read.Name);
    }
    if (!SystemFileSystem().ReadStarts(reads, scratch)) return false;
    for (StartRead& read : reads) {
      // A file that fails to open or to read fails in the batch too, and is read again the
      // ordinary way, where its fault is met.
      const std::string path = *read.Directory + *read.Name;
      if (Unopenable.count(path) || FailEveryRead.count(path) || FailAfterFirstRead.count(path)) {
        read.Result = -1;
        read.FileSize = -1;
        read.Ended = false;
        continue;
      }
      // A short first read: the bytes after it were not read, and nothing says the file ended.
      const auto limit = ShortReads.find(path);
      if (limit == ShortReads.end() || read.Result <= static_cast<std::int64_t>(limit->second))
        continue;
      read.Result = static_cast<std::int64_t>(limit->second);
      read.Ended = false;
    }
    return true;
  }

 private:
  void RunOutOfMemory(const std::string& path) const {
    if (NoMemory.count(path) ||
        (std::this_thread::get_id() != maker_ && NoMemoryOnOtherThreads.count(path)))
      throw std::bad_alloc();
  }

  // Only the maker's thread counts down, and other threads do not read the counts.
  bool RunsShortOfDescriptors(const std::string& path) {
    const auto found = ShortOfDescriptors.find(path);
    if (found == ShortOfDescriptors.end()) return false;
    if (std::this_thread::get_id() != maker_ || found->second < 0) return true;
    if (found->second == 0) return false;
    --found->second;
    return true;
  }

  std::thread::id maker_ = std::this_thread::get_id();
  std::mutex startsAskedLock_;

  class FailingReader : public FileReader {
   public:
    FailingReader(std::unique_ptr<FileReader> inner, int goodReads, bool throws = false)
        : inner_(std::move(inner)), goodReads_(goodReads), throws_(throws) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      if (reads_++ < goodReads_) return inner_->Read(buffer, size);
      if (throws_) throw std::bad_alloc();
      errno = EIO;
      return -1;
    }
    std::int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    int goodReads_;
    bool throws_;
    int reads_ = 0;
  };

  class WatchedReader : public FileReader {
   public:
    WatchedReader(std::unique_ptr<FileReader> inner, std::string path,
                  std::function<void(const std::string&, int)> onRead)
        : inner_(std::move(inner)), path_(std::move(path)), onRead_(std::move(onRead)) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      onRead_(path_, ++reads_);
      return inner_->Read(buffer, size);
    }
    std::int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    std::string path_;
    std::function<void(const std::string&, int)> onRead_;
    int reads_ = 0;
  };

  class ShortReader : public FileReader {
   public:
    ShortReader(std::unique_ptr<FileReader> inner, std::size_t limit)
        : inner_(std::move(inner)), limit_(limit) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      return inner_->Read(buffer, std::min(size, limit_));
    }
    std::int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    std::size_t limit_;
  };
};
