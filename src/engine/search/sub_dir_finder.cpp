/*
 * Steps a walk from one subdirectory to the next, holding the listings of the current path as a
 * stack. LevelFor pops the levels that do not lead to the directory asked for and lists it only if
 * it is not then on top. FindNextSubDir resumes in that level, lists each candidate to judge it
 * and pushes the one it accepts, so the next call for that path finds its level ready. levels_
 * shrinks as the walk climbs, while entered_ only grows.
 */
#include "engine/search/sub_dir_finder.h"

#include <algorithm>
#include <cerrno>
#include <new>

void SplitDirectoryPath(const std::string& directory, std::string& parent, std::string& name) {
  std::string path = directory;
  // With the final separator left on, rfind would stop there and the name would be empty; "a/b/"
  // gives "a/" and "b".
  if (!path.empty() && path.back() == kPathSeparator) path.pop_back();
  const auto cut = path.rfind(kPathSeparator);
  parent = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  name = cut == std::string::npos ? path : path.substr(cut + 1);
}

DirListing ListForWalk(FileSystem& files, const std::string& path) {
  try {
    return files.ListDirectory(path);
  } catch (const std::bad_alloc&) {
    DirListing failed;
    failed.Error = ENOMEM;
    return failed;
  }
}

SubDirFinder::Level& SubDirFinder::LevelFor(const std::string& directory) {
  // The levels are the current path: leave those the walk has climbed out of.
  while (!levels_.empty() &&
         directory.compare(0, levels_.back().Path.size(), levels_.back().Path) != 0)
    levels_.pop_back();
  if (levels_.empty() || levels_.back().Path != directory) {
    // Once a listing has succeeded entered_ is not empty, so emptying levels_ later does not set
    // rootIsSystem_ anew.
    const bool root = levels_.empty() && entered_.empty();
    levels_.push_back({directory, ListForWalk(files_, directory), 0});
    const DirListing& listing = levels_.back().Listing;
    if (listing.Ok) entered_.insert(listing.Identity);
    if (root) rootIsSystem_ = listing.System;
  }
  return levels_.back();
}

const DirListing& SubDirFinder::Listing(const std::string& directory) {
  return LevelFor(directory).Listing;
}

bool SubDirFinder::FindNextSubDir(const std::string& directory, const std::string& resumeName,
                                  std::string& subDirName) {
  subDirName.clear();
  Level& level = LevelFor(directory);
  const auto& entries = level.Listing.Entries;
  if (resumeName.empty()) {
    level.Next = 0;
  } else {
    // The resume entry is normally the one handed out last; look from there.
    std::size_t i = level.Next > 0 ? level.Next - 1 : 0;
    while (i < entries.size() && entries[i].Name != resumeName) ++i;
    // A resume name not found from there on ends this directory: Next goes to the end and the call
    // returns false.
    level.Next = i < entries.size() ? i + 1 : entries.size();
  }
  while (level.Next < entries.size()) {
    const DirEntry& entry = entries[level.Next++];
    if (entry.Kind != EntryKind::Directory) continue;
    if (entry.ThroughLink && rootIsSystem_) {
      PassOver(DirSkip::VirtualFileSystem);
      continue;
    }
    const std::string path = directory + entry.Name + kPathSeparator;
    DirListing listing = ListForWalk(files_, path);
    if (listing.System || listing.Vanished) {
      PassOver(listing.System ? DirSkip::VirtualFileSystem : DirSkip::Unreadable);
      continue;
    }
    // A listing that failed for another reason skips both tests, so that directory is still handed
    // out, its error kept in its level.
    const bool enteredAgain =
        listing.Ok && ((entry.ThroughLink && entered_.count(listing.Identity)) ||
                       std::any_of(levels_.begin(), levels_.end(), [&](const Level& l) {
                         return l.Listing.Ok && l.Listing.Identity == listing.Identity;
                       }));
    if (enteredAgain) {
      PassOver(DirSkip::AlreadyEntered);
      continue;
    }
    if (listing.Ok) entered_.insert(listing.Identity);
    // Filled before the push, which may reallocate levels_ and leave level and entries dangling.
    subDirName = entry.Name + kPathSeparator;
    // The caller descends next: keep the listing so the directory is not listed twice.
    levels_.push_back({path, std::move(listing), 0});
    return true;
  }
  return false;
}
