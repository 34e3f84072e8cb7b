#include "engine/search/stream_match.h"

#include <algorithm>

StreamMatcher::StreamMatcher(const TextMatcher& matcher) : wholeWord_(matcher.Options().WholeWord) {
  needles_.push_back({&matcher.Primary()});
  if (matcher.Second()) needles_.push_back({matcher.Second()});
  for (const Needle& needle : needles_) carry_ = std::max(carry_, needle.Finder->Length() + 1);
}

bool StreamMatcher::Settled() const {
  return std::all_of(needles_.begin(), needles_.end(), [](const Needle& n) { return n.Found; });
}

bool StreamMatcher::Matched() const {
  return needles_[0].Finder->Length() > 0 && Settled();
}

void StreamMatcher::Feed(std::string_view window, std::size_t carried, bool last) {
  if (carried < lastWindow_) atStart_ = false;
  lastWindow_ = window.size();
  if (!Settled()) Search(window, atStart_, last);
}

void StreamMatcher::Search(std::string_view window, bool atStart, bool atEnd) {
  for (Needle& needle : needles_) {
    const std::size_t length = needle.Finder->Length();
    if (needle.Found || length == 0) continue;
    OccurrenceWalk walk(*needle.Finder, window);
    for (std::size_t at = walk.Next(); at != TextFinder::npos; at = walk.Next()) {
      if (!wholeWord_) {
        needle.Found = true;
        break;
      }
      // Both neighbours must be known: the one before is in the window unless the text starts
      // here, the one after unless the text ends here.
      const std::size_t end = at + length;
      if ((at == 0 && !atStart) || (end == window.size() && !atEnd)) continue;
      const bool letterBefore = at > 0 && IsAsciiLetter(window[at - 1]);
      const bool letterAfter = end < window.size() && IsAsciiLetter(window[end]);
      if (!letterBefore && !letterAfter) {
        needle.Found = true;
        break;
      }
    }
  }
}
