#include "widgets/viewer_feed.h"

#include "widgets/text_pane.h"

ViewerFeed::ViewerFeed(TextPane* pane) : pane_(pane) {
  pane_->ClearLines();
}

namespace {

constexpr std::string_view kBreaks = "\r\n";

// The last break of the bytes that ends a line for sure: a CR at the very end may be the first
// half of a CR LF that the next piece finishes.
std::size_t LastSureBreak(std::string_view bytes) {
  std::size_t last = bytes.find_last_of(kBreaks);
  if (last != std::string_view::npos && last + 1 == bytes.size() && bytes[last] == '\r') {
    last = last == 0 ? std::string_view::npos : bytes.find_last_of(kBreaks, last - 1);
  }
  return last;
}

// The length of the break at `at`: two for a CR LF.
std::size_t BreakLength(std::string_view bytes, std::size_t at) {
  return bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

}  // namespace

// The piece itself is never copied whole: only the line it finishes is joined to what waited,
// and only its own unfinished last line waits for the next piece.
bool ViewerFeed::Add(std::string_view text) {
  if (full_) return false;
  if (text.empty()) return true;
  const auto give = [&](std::string_view lines) {
    started_ = true;
    full_ = !pane_->AddText(lines);
    return !full_;
  };
  // A CR that waited ends its line, and takes an LF that starts the piece with it.
  if (!unfinished_.empty() && unfinished_.back() == '\r') {
    unfinished_.pop_back();
    if (!give(unfinished_)) return false;
    unfinished_.clear();
    if (text.front() == '\n') text.remove_prefix(1);
  }
  // The line that waited ends at the piece's first sure break.
  if (!unfinished_.empty()) {
    const std::size_t first = text.find_first_of(kBreaks);
    if (first == std::string_view::npos || LastSureBreak(text) == std::string_view::npos) {
      unfinished_.append(text);
      return true;
    }
    unfinished_.append(text.substr(0, first));
    if (!give(unfinished_)) return false;
    unfinished_.clear();
    text.remove_prefix(first + BreakLength(text, first));
  }
  const std::size_t last = LastSureBreak(text);
  if (last == std::string_view::npos) {
    unfinished_.assign(text);
    return true;
  }
  const bool crLf = text[last] == '\n' && last > 0 && text[last - 1] == '\r';
  if (!give(text.substr(0, crLf ? last - 1 : last))) return false;
  unfinished_.assign(text.substr(last + 1));
  return true;
}

bool ViewerFeed::Finish() {
  if (!full_ && (started_ || !unfinished_.empty())) full_ = !pane_->AddText(unfinished_);
  unfinished_.clear();
  started_ = false;
  return !full_;
}
