#include "engine/search/post_order_walk.h"

bool PostOrderWalk::Next() {
  if (done_) return false;
  std::string found;
  while (finder_.FindNextSubDir(current_, resumeName_, found)) {
    resumeName_.clear();
    current_ += found;
  }
  // Handle current; the next search for a subdirectory resumes after it in its parent.
  handled_ = current_;
  SplitDirectoryPath(handled_, current_, resumeName_);
  done_ = IsRoot();
  return true;
}
