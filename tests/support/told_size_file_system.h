// The machine's file system, but every file opened tells the given size, so that a small file
// the test writes goes the way a very large one would; its bytes, reads and seeks are the real
// ones, or, with seeking off, reads only, as from a pipe.
#pragma once

#include <cerrno>
#include <memory>
#include <string>

#include "engine/io/forwarding_file_system.h"

class ToldSizeFileSystem : public ForwardingFileSystem {
 public:
  ToldSizeFileSystem(std::int64_t toldSize, bool seekable)
      : ForwardingFileSystem(SystemFileSystem()), toldSize_(toldSize), seekable_(seekable) {}

  std::int64_t FileSize(const std::string&) override { return toldSize_; }
  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    std::unique_ptr<FileReader> inner = Inner().OpenRead(path);
    if (!inner) return nullptr;
    return std::make_unique<ToldSizeReader>(std::move(inner), toldSize_, seekable_);
  }
  // Every file is opened on its own, and so told as large.
  bool ReadStarts(std::span<StartRead>, ReadScratch&) override { return false; }

 private:
  class ToldSizeReader : public FileReader {
   public:
    ToldSizeReader(std::unique_ptr<FileReader> inner, std::int64_t size, bool seekable)
        : inner_(std::move(inner)), size_(size), seekable_(seekable) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      return inner_->Read(buffer, size);
    }
    std::int64_t Size() override { return size_; }
    std::int64_t Seek(std::int64_t offset, int whence) override {
      if (seekable_) return inner_->Seek(offset, whence);
      errno = ESPIPE;
      return -1;
    }

   private:
    std::unique_ptr<FileReader> inner_;
    std::int64_t size_;
    bool seekable_;
  };

  std::int64_t toldSize_;
  bool seekable_;
};
