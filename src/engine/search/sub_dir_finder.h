// Finds the next subdirectory to enter during a post-order walk. Each directory on the current
// path is listed once and its listing kept while the walk is below it, so a walk stays linear in
// the number of entries and a sibling that vanishes meanwhile does not cut the listing short.
#pragma once

#include <string>
#include <vector>

#include "engine/io/file_system.h"

class SubDirFinder {
 public:
  explicit SubDirFinder(FileSystem& files) : files_(files) {}

  // Out name: the next subdirectory of directory after the entry resumeName ("" = from the
  // start), followed by the separator. A directory that is already on the current path (reached
  // again through a link or a bind mount), that has vanished, or that lies on a kernel virtual
  // file system is passed over. False when there is none.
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

  FileSystem& files_;
  std::vector<Level> levels_;
};

// Splits a directory path ending with the separator into its parent (with its final separator,
// "" when there is none) and its name.
void SplitDirectoryPath(const std::string& directory, std::string& parent, std::string& name);
