/*
 * Each side first takes what the other left for it; otherwise it lists the directory itself, with
 * no lock held, and leaves a copy, even of a failed listing.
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
  auto [at, added] = handed_.try_emplace(path);
  // A path handed twice keeps the newer listing, so the older one's entries leave the count before
  // it is overwritten.
  if (!added) entriesHeld_ -= at->second.Entries.size();
  at->second = listing;
}

bool ListingRelay::Handover::Take(const std::string& path, DirListing& listing) {
  std::lock_guard lock(mutex_);
  const auto found = handed_.find(path);
  if (found == handed_.end()) return false;
  listing = std::move(found->second);
  entriesHeld_ -= listing.Entries.size();
  handed_.erase(found);
  return true;
}
