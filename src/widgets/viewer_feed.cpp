#include "widgets/viewer_feed.h"

#include "widgets/text_pane.h"

ViewerFeed::ViewerFeed(TextPane* pane) : pane_(pane) {
  pane_->ClearLines();
}

bool ViewerFeed::Add(std::string_view text) {
  if (full_) return false;
  unfinished_.append(text);
  std::size_t last = unfinished_.find_last_of("\r\n");
  // A CR at the very end may be the first half of a CR LF that the next piece finishes.
  if (last != std::string::npos && last + 1 == unfinished_.size() && unfinished_[last] == '\r') {
    last = last == 0 ? std::string::npos : unfinished_.find_last_of("\r\n", last - 1);
  }
  if (last == std::string::npos) return true;
  const bool crLf = unfinished_[last] == '\n' && last > 0 && unfinished_[last - 1] == '\r';
  full_ = !pane_->AddText(std::string_view(unfinished_).substr(0, crLf ? last - 1 : last));
  unfinished_.erase(0, last + 1);
  started_ = true;
  return !full_;
}

bool ViewerFeed::Finish() {
  if (!full_ && (started_ || !unfinished_.empty())) full_ = !pane_->AddText(unfinished_);
  unfinished_.clear();
  started_ = false;
  return !full_;
}
