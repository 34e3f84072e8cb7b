// Two walks of one tree in the same order (the background count's and the search's) share their
// listings: whichever walk lists a directory first hands the listing on to the other, so that a
// directory is listed once, not twice, whichever of the two is ahead. Neither walk waits for the
// other: a listing not handed on yet it makes itself.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/io/file_system.h"
#include "engine/io/forwarding_file_system.h"

class ListingRelay {
 public:
  // Bounds the memory of a walk far ahead: beyond this many entries held for the other walk, it
  // hands nothing on until the other has caught up, and the other lists those directories itself.
  static constexpr std::size_t kMaxEntriesHeld = 262144;

  explicit ListingRelay(FileSystem& files, std::size_t maxEntriesHeld = kMaxEntriesHeld)
      : first_(files, toSecond_, toFirst_),
        second_(files, toFirst_, toSecond_),
        toFirst_(maxEntriesHeld),
        toSecond_(maxEntriesHeld) {}
  ListingRelay(const ListingRelay&) = delete;
  ListingRelay& operator=(const ListingRelay&) = delete;

  // The two walks' file systems; each is used by one thread.
  FileSystem& First() { return first_; }
  FileSystem& Second() { return second_; }

 private:
  // The listings one walk made for the other, in the order it made them.
  class Handover {
   public:
    explicit Handover(std::size_t maxEntriesHeld) : maxEntriesHeld_(maxEntriesHeld) {}
    void Hand(const std::string& path, const DirListing& listing);
    bool Take(const std::string& path, DirListing& listing);

   private:
    struct Handed {
      std::uint64_t Order;
      DirListing Listing;
    };
    void Forget(const std::string& path, std::uint64_t order);

    const std::size_t maxEntriesHeld_;
    std::mutex mutex_;
    std::unordered_map<std::string, Handed> handed_;
    std::deque<std::pair<std::uint64_t, std::string>> order_;  // handed paths, oldest first
    std::uint64_t nextOrder_ = 0;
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
