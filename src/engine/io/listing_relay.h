// Listings that one walk of a tree makes (the background count's), handed on to a second walk of
// the same tree in the same order (the search's), so that a directory is listed once, not twice.
// The second walk never waits for the first: a listing not handed on yet it makes itself.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/io/file_system.h"

class ListingRelay {
 public:
  // Bounds the memory of a leader far ahead: beyond this many entries held, it hands nothing on
  // until the follower has caught up, and the follower lists those directories itself.
  static constexpr std::size_t kMaxEntriesHeld = 262144;

  // The leader lists with leaderFiles; the follower reads, and lists what it was not handed,
  // with followerFiles.
  ListingRelay(FileSystem& leaderFiles, FileSystem& followerFiles,
               std::size_t maxEntriesHeld = kMaxEntriesHeld)
      : leader_(*this, leaderFiles),
        follower_(*this, followerFiles),
        maxEntriesHeld_(maxEntriesHeld) {}
  ListingRelay(const ListingRelay&) = delete;
  ListingRelay& operator=(const ListingRelay&) = delete;

  FileSystem& Leader() { return leader_; }
  FileSystem& Follower() { return follower_; }

 private:
  // Forwards everything to its file system; the two sides differ only in listing.
  class Side : public FileSystem {
   public:
    Side(ListingRelay& relay, FileSystem& files) : relay_(relay), files_(files) {}
    bool IsDirectory(const std::string& path) override { return files_.IsDirectory(path); }
    std::int64_t FileSize(const std::string& path) override { return files_.FileSize(path); }
    std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
      return files_.OpenRead(path);
    }
    bool ReadStarts(std::span<StartRead> reads, ReadScratch& scratch) override {
      return files_.ReadStarts(reads, scratch);
    }

   protected:
    ListingRelay& relay_;
    FileSystem& files_;
  };
  class LeaderSide : public Side {
   public:
    using Side::Side;
    DirListing ListDirectory(const std::string& path) override;
  };
  class FollowerSide : public Side {
   public:
    using Side::Side;
    DirListing ListDirectory(const std::string& path) override;
  };

  struct Handed {
    std::uint64_t Order;
    DirListing Listing;
  };

  void Hand(const std::string& path, DirListing listing);
  bool Take(const std::string& path, DirListing& listing);
  void Forget(const std::string& path, std::uint64_t order);

  LeaderSide leader_;
  FollowerSide follower_;
  const std::size_t maxEntriesHeld_;
  std::mutex mutex_;
  std::unordered_map<std::string, Handed> handed_;
  std::deque<std::pair<std::uint64_t, std::string>> order_;  // handed paths, oldest first
  std::uint64_t nextOrder_ = 0;
  std::size_t entriesHeld_ = 0;
};
