/*
 * A side asks its incoming handover first, and copies what it had to list itself into its outgoing
 * one. A handover pairs a map by path with a queue of order numbers; the number tells whether a
 * queue entry still stands for the map's listing. One mutex guards both, and it is not held while
 * a directory is listed.
 */
#include "engine/io/listing_relay.h"

DirListing ListingRelay::Side::ListDirectory(const std::string& path) {
  DirListing listing;
  if (incoming_.Take(path, listing)) return listing;
  listing = Inner().ListDirectory(path);
  outgoing_.Hand(path, listing);
  return listing;
}

void ListingRelay::Handover::Hand(const std::string& path, const DirListing& listing) {
  std::lock_guard lock(mutex_);
  if (entriesHeld_ + listing.Entries.size() > maxEntriesHeld_) return;
  entriesHeld_ += listing.Entries.size();
  const std::uint64_t order = nextOrder_++;
  auto [at, added] = handed_.try_emplace(path, Handed{order, {}});
  if (!added) {
    entriesHeld_ -= at->second.Listing.Entries.size();
    // A path handed on again takes a new number, so its older queue entry no longer matches and
    // Forget leaves the new listing alone.
    at->second.Order = order;
  }
  at->second.Listing = listing;
  order_.emplace_back(order, path);
}

bool ListingRelay::Handover::Take(const std::string& path, DirListing& listing) {
  std::lock_guard lock(mutex_);
  const auto found = handed_.find(path);
  if (found == handed_.end()) return false;
  // Both walks go the same way: what was handed on before this directory and not taken, the
  // taker has passed by, and will not ask for again.
  const std::uint64_t order = found->second.Order;
  while (!order_.empty() && order_.front().first < order) {
    Forget(order_.front().second, order_.front().first);
    order_.pop_front();
  }
  listing = std::move(found->second.Listing);
  // Counted from listing, because the map's own was just moved from.
  entriesHeld_ -= listing.Entries.size();
  handed_.erase(found);
  if (!order_.empty() && order_.front().first == order) order_.pop_front();
  return true;
}

void ListingRelay::Handover::Forget(const std::string& path, std::uint64_t order) {
  const auto found = handed_.find(path);
  if (found == handed_.end() || found->second.Order != order) return;
  entriesHeld_ -= found->second.Listing.Entries.size();
  handed_.erase(found);
}
