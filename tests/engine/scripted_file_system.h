// The machine's file system with faults put in on purpose: directories that cannot be listed,
// files that cannot be opened or fail part way through a read.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/io/file_system.h"

class ScriptedFileSystem : public FileSystem {
 public:
  // The sets are matched against the path string exactly as the caller passes it, so a directory
  // must be entered with the trailing separator if the caller uses one.
  std::set<std::string> Unlistable;
  std::set<std::string> Unopenable;
  std::set<std::string> FailAfterFirstRead;
  std::function<void(const std::string&)> BeforeList;

  // The hook runs before the set is looked at, so a test can change the tree or Unlistable in it
  // and this very listing shows the change.
  DirListing ListDirectory(const std::string& path) override {
    if (BeforeList) BeforeList(path);
    if (Unlistable.count(path)) return {};
    return SystemFileSystem().ListDirectory(path);
  }
  bool IsDirectory(const std::string& path) override {
    return SystemFileSystem().IsDirectory(path);
  }
  std::int64_t FileSize(const std::string& path) override {
    return SystemFileSystem().FileSize(path);
  }
  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    if (Unopenable.count(path)) return nullptr;
    auto reader = SystemFileSystem().OpenRead(path);
    // A null reader for a file that cannot be opened is passed on as it is, never wrapped.
    if (reader && FailAfterFirstRead.count(path))
      return std::make_unique<FailingReader>(std::move(reader));
    return reader;
  }

 private:
  class FailingReader : public FileReader {
   public:
    explicit FailingReader(std::unique_ptr<FileReader> inner) : inner_(std::move(inner)) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      // A file that is taken in with a single call arrives whole; only the second call and later
      // ones fail.
      return reads_++ == 0 ? inner_->Read(buffer, size) : -1;
    }
    std::int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    int reads_ = 0;
  };
};
