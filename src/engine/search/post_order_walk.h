// Steps through a directory tree handing out each directory after all of its subdirectories,
// the start directory last. Shared by the search, the count and the content prefetch, so all
// three see the same directories in the same order.
#pragma once

#include <string>

#include "engine/search/sub_dir_finder.h"

class PostOrderWalk {
 public:
  // skipped, when given, counts the subdirectories passed over.
  PostOrderWalk(FileSystem& files, const std::string& startDirectory, SkipCounts* skipped = nullptr)
      : finder_(files, skipped), root_(startDirectory), current_(startDirectory) {}

  // Moves to the next directory to handle; false once the start directory has been handed out.
  bool Next();

  const std::string& Directory() const { return handled_; }  // ends with the separator
  const std::string& Parent() const { return current_; }     // "" above the root
  const std::string& Name() const { return resumeName_; }
  bool IsRoot() const { return handled_ == root_; }
  const DirListing& Listing() { return finder_.Listing(handled_); }

 private:
  SubDirFinder finder_;
  const std::string root_;
  std::string current_;
  std::string resumeName_;
  std::string handled_;
  bool done_ = false;
};
