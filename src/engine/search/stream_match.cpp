#include "engine/search/stream_match.h"

#include <algorithm>

namespace {

std::vector<StreamMatcher::Text> TypedTexts(const TextMatcher& matcher) {
  std::vector<StreamMatcher::Text> texts{{&matcher.Primary(), nullptr}};
  if (matcher.Second()) texts.push_back({matcher.Second(), nullptr});
  return texts;
}

}  // namespace

std::size_t StreamMatcher::Needle::Length() const {
  if (Form.Bytes) return Form.Bytes->Length();
  return Form.Units ? Form.Units->Length() : 0;
}

StreamMatcher::StreamMatcher(const TextMatcher& matcher, std::size_t markLength)
    : StreamMatcher(TypedTexts(matcher), matcher.Options().WholeWord, markLength) {}

StreamMatcher::StreamMatcher(const std::vector<Text>& texts, bool wholeWord, std::size_t markLength)
    : wholeWord_(wholeWord), markLength_(markLength) {
  for (const Text& text : texts) needles_.push_back({text});
  // A unit's occurrence may begin one byte into a window that starts between two units, and its
  // neighbour before is a whole unit.
  for (const Needle& needle : needles_) {
    carry_ = std::max(carry_, needle.Length() + (needle.Form.Units ? 3 : 1));
  }
}

bool StreamMatcher::Settled() const {
  return std::all_of(needles_.begin(), needles_.end(), [](const Needle& n) { return n.Found; });
}

bool StreamMatcher::Matched(bool binary) const {
  if (needles_[0].Length() == 0) return false;
  for (std::size_t text = 0; text < needles_.size(); ++text) {
    if (!Found(text, binary)) return false;
  }
  return true;
}

bool StreamMatcher::Found(std::size_t text, bool binary) const {
  const Needle& needle = needles_[text];
  return needle.Found || (binary && needle.FoundInMark);
}

void StreamMatcher::Feed(std::string_view window, std::size_t carried, bool last) {
  if (carried < lastWindow_) atStart_ = false;
  windowStart_ += lastWindow_ - carried;
  lastWindow_ = window.size();
  if (!Settled()) Search(window, atStart_, last);
}

void StreamMatcher::Search(std::string_view window, bool atStart, bool atEnd) {
  for (Needle& needle : needles_) {
    if (needle.Found || needle.Length() == 0) continue;
    if (needle.Form.Bytes) {
      SearchBytes(needle, window, atStart, atEnd);
    } else {
      SearchUnits(needle, window, atStart, atEnd);
    }
  }
}

bool StreamMatcher::Take(Needle& needle, std::size_t at) {
  // No byte of the mark is a letter: past it, a text file's occurrences are the same with the
  // mark or without.
  if (windowStart_ + at < markLength_) {
    needle.FoundInMark = true;
    return false;
  }
  needle.Found = true;
  return true;
}

void StreamMatcher::SearchBytes(Needle& needle, std::string_view window, bool atStart, bool atEnd) {
  const std::size_t length = needle.Length();
  OccurrenceWalk walk(*needle.Form.Bytes, window);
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
    if (Take(needle, at)) return;
  }
}

void StreamMatcher::SearchUnits(Needle& needle, std::string_view window, bool atStart, bool atEnd) {
  const Utf16Finder& finder = *needle.Form.Units;
  const std::size_t length = needle.Length();
  // Units begin at even offsets of the stream; an odd last byte is part of the next window's
  // first unit, or at the end of no unit.
  const std::size_t skip = std::min(windowStart_ % 2, window.size());
  std::string_view units = window.substr(skip);
  units = units.substr(0, units.size() & ~std::size_t{1});
  for (std::size_t at = finder.Find(units); at != Utf16Finder::npos;
       at = finder.Find(units, at + 2)) {
    if (wholeWord_) {
      const std::size_t end = at + length;
      if ((at == 0 && !(atStart && skip == 0)) || (end == units.size() && !atEnd)) continue;
      const bool letterBefore = at > 0 && finder.IsLetterAt(units, at - 2);
      const bool letterAfter = end < units.size() && finder.IsLetterAt(units, end);
      if (letterBefore || letterAfter) continue;
    }
    if (Take(needle, skip + at)) return;
  }
}
