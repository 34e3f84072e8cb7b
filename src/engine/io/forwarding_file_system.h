// The base of a file system that changes some calls of another and passes the rest on: a call
// added to FileSystem reaches the inner one through every such layer without each repeating it.
#pragma once

#include "engine/io/file_system.h"

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  DirListing ListDirectory(const std::string& path) override { return inner_.ListDirectory(path); }
  bool IsDirectory(const std::string& path) override { return inner_.IsDirectory(path); }
  std::int64_t FileSize(const std::string& path) override { return inner_.FileSize(path); }
  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    return inner_.OpenRead(path);
  }
  bool ReadStarts(std::span<StartRead> reads, ReadScratch& scratch) override {
    return inner_.ReadStarts(reads, scratch);
  }

 protected:
  FileSystem& Inner() { return inner_; }

 private:
  FileSystem& inner_;
};
