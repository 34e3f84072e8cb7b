// Two walks of one tree (the background count's, and the search's with its readers) share their
// listings: whichever lists a directory first hands the listing on to the other, so that a
// directory is listed once, not twice, whichever of the two is ahead. The search's readers list
// on several threads in an order of their own, so a listing waits for the other side in any
// order until it is taken. Neither side waits for the other: a listing not handed on yet it makes
// itself.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/io/file_system.h"
#include "engine/io/forwarding_file_system.h"

class ListingRelay {
 public:
  // Bounds the memory of a side far ahead: beyond this many entries held for the other side, it
  // hands nothing on until the other has taken some, and the other lists those directories
  // itself.
  static constexpr std::size_t kMaxEntriesHeld = 262144;

  explicit ListingRelay(FileSystem& files, std::size_t maxEntriesHeld = kMaxEntriesHeld)
      : first_(files, toSecond_, toFirst_),
        second_(files, toFirst_, toSecond_),
        toFirst_(maxEntriesHeld),
        toSecond_(maxEntriesHeld) {}
  ListingRelay(const ListingRelay&) = delete;
  ListingRelay& operator=(const ListingRelay&) = delete;

  // The two sides' file systems: the count's, used by one thread, and the search's, used by its
  // walk and its readers.
  FileSystem& First() { return first_; }
  FileSystem& Second() { return second_; }

 private:
  // The listings one side made for the other, by path, until taken.
  class Handover {
   public:
    explicit Handover(std::size_t maxEntriesHeld) : maxEntriesHeld_(maxEntriesHeld) {}
    void Hand(const std::string& path, const DirListing& listing);
    bool Take(const std::string& path, DirListing& listing);

   private:
    const std::size_t maxEntriesHeld_;
    std::mutex mutex_;
    std::unordered_map<std::string, DirListing> handed_;
    std::size_t entriesHeld_ = 0;
  };

  // One walk's side: lists what it was not handed, and hands on what it listed.
  class Side : public ForwardingFileSystem {
   public:
    Side(FileSystem& files, Handover& outgoing, Handover& incoming)
        : ForwardingFileSystem(files), outgoing_(outgoing), incoming_(incoming) {}
    DirListing ListDirectory(const std::string& path) override;

   private:
    Handover& outgoing_;
    Handover& incoming_;
  };

  Side first_;
  Side second_;
  Handover toFirst_;
  Handover toSecond_;
};
