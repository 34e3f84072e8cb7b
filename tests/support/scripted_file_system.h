// The machine's file system with faults put in on purpose: directories that cannot be listed,
// files that cannot be opened or fail part way through a read, each with the reason the system
// gives (EACCES, EIO); memory that runs out while a directory is listed or a file opened, on any
// thread or only on threads other than the one that made the file system (the content
// readers'); descriptors that run out likewise; batched start reads passed on to the machine's
// when asked for, and recorded.
#pragma once

#include <cerrno>
#include <functional>
#include <map>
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
  std::function<void(const std::string&)> BeforeList;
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
    return reader;
  }
  bool ReadStarts(std::span<StartRead> reads, ReadScratch& scratch) override {
    if (!PassStartReads) return false;
    for (const StartRead& read : reads) StartsAsked.push_back(*read.Directory + *read.Name);
    return SystemFileSystem().ReadStarts(reads, scratch);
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
};
