#include "engine/search/stream_match.h"

#include <algorithm>

StreamMatcher::StreamMatcher(const TextMatcher& matcher, std::size_t markLength)
    : wholeWord_(matcher.Options().WholeWord), markLength_(markLength) {
  needles_.push_back({&matcher.Primary()});
  if (matcher.Second()) needles_.push_back({matcher.Second()});
  for (const Needle& needle : needles_) carry_ = std::max(carry_, needle.Finder->Length() + 1);
}

bool StreamMatcher::Settled() const {
  return std::all_of(needles_.begin(), needles_.end(), [](const Needle& n) { return n.Found; });
}

bool StreamMatcher::Matched(bool binary) const {
  return needles_[0].Finder->Length() > 0 &&
         std::all_of(needles_.begin(), needles_.end(),
                     [&](const Needle& n) { return n.Found || (binary && n.FoundInMark); });
}

void StreamMatcher::Feed(std::string_view window, std::size_t carried, bool last) {
  if (carried < lastWindow_) atStart_ = false;
  windowStart_ += lastWindow_ - carried;
  lastWindow_ = window.size();
  if (!Settled()) Search(window, atStart_, last);
}

void StreamMatcher::Search(std::string_view window, bool atStart, bool atEnd) {
  for (Needle& needle : needles_) {
    const std::size_t length = needle.Finder->Length();
    if (needle.Found || length == 0) continue;
    OccurrenceWalk walk(*needle.Finder, window);
    for (std::size_t at = walk.Next(); at != TextFinder::npos; at = walk.Next()) {
      if (wholeWord_) {
        // Both neighbours must be known: the one before is in the window unless the text starts
        // here, the one after unless the text ends here.
        const std::size_t end = at + length;
        if ((at == 0 && !atStart) || (end == window.size() && !atEnd)) continue;
        const bool letterBefore = at > 0 && IsAsciiLetter(window[at - 1]);
        const bool letterAfter = end < window.size() && IsAsciiLetter(window[end]);
        if (letterBefore || letterAfter) continue;
      }
      // No byte of the mark is a letter: past it, a text file's occurrences are the same with
      // the mark or without.
      if (windowStart_ + at < markLength_) {
        needle.FoundInMark = true;
        continue;
      }
      needle.Found = true;
      break;
    }
  }
}
