// Finds the next subdirectory to enter during a post-order walk. Each directory on the current
// path is listed once and its listing kept while the walk is below it, so a walk stays linear in
// the number of entries and a sibling that vanishes meanwhile does not cut the listing short.
// Links are followed, but a directory already entered is not entered again through a link, so
// loops end and a fan of links cannot make the walk exponential.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/search/skip_counts.h"

class SubDirFinder {
 public:
  // skipped, when given, counts the subdirectories passed over, each with its reason.
  explicit SubDirFinder(FileSystem& files, SkipCounts* skipped = nullptr)
      : files_(files), skipped_(skipped) {}

  // Out name: the next subdirectory of directory after the entry resumeName ("" = from the
  // start), followed by the separator. Passed over: a directory already on the current path
  // (reached again through a link or a bind mount), one reached through a link that this walk
  // has entered before by any path, one that has vanished or lies on a kernel virtual file
  // system, and every link when the walk starts on such a file system (it stays there). False
  // when there is none.
  bool FindNextSubDir(const std::string& directory, const std::string& resumeName,
                      std::string& subDirName);

  // The listing of directory; it must be the deepest directory asked for so far.
  const DirListing& Listing(const std::string& directory);

 private:
  struct Level {
    std::string Path;
    DirListing Listing;
    std::size_t Next = 0;  // index of the entry after the last one handed out
  };
  Level& LevelFor(const std::string& directory);
  void PassOver(DirSkip reason) {
    if (skipped_) skipped_->Count(reason);
  }

  FileSystem& files_;
  SkipCounts* skipped_;
  std::vector<Level> levels_;
  std::set<FileIdentity> entered_;
  bool rootIsSystem_ = false;
};

// Splits a directory path ending with the separator into its parent (with its final separator,
// "" when there is none) and its name.
void SplitDirectoryPath(const std::string& directory, std::string& parent, std::string& name);

// The listing of a directory for a walk; one that memory ran out for is a failed listing with
// the error ENOMEM, so that the walk goes on and the search can say so.
DirListing ListForWalk(FileSystem& files, const std::string& path);
