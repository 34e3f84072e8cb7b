#include "engine/search/stream_match.h"

#include <algorithm>

#include "engine/text/either_form_walk.h"
#include "engine/text/utf8_sequences.h"

namespace {

std::vector<StreamMatcher::Text> TypedTexts(const TextMatcher& matcher) {
  std::vector<StreamMatcher::Text> texts{{&matcher.Primary(), nullptr}};
  if (matcher.Second()) texts.push_back({matcher.Second(), nullptr});
  return texts;
}

// Whether the bytes of an occurrence, read with the few bytes around it, are no UTF-8; only where
// those bytes are in the window (or the text begins or ends there), else it cannot tell.
bool NoUtf8Around(std::string_view window, std::size_t at, std::size_t length, bool atStart,
                  bool atEnd) {
  constexpr std::size_t kAround = 3;  // a sequence's bytes beyond its first
  if (at < kAround && !atStart) return false;
  if (at + length + kAround > window.size() && !atEnd) return false;
  return InvalidUtf8Within(window, at, length);
}

}  // namespace

std::size_t StreamMatcher::Needle::Length() const {
  // The carry serves both byte forms.
  if (Form.Bytes) return std::max(Form.Bytes->Length(), Form.Other ? Form.Other->Length() : 0);
  return Form.Units ? Form.Units->Length() : 0;
}

StreamMatcher::StreamMatcher(const TextMatcher& matcher, std::size_t markLength)
    : StreamMatcher(TypedTexts(matcher), matcher.Options().WholeWord, markLength) {}

StreamMatcher::StreamMatcher(const std::vector<Text>& texts, bool wholeWord, std::size_t markLength)
    : wholeWord_(wholeWord), markLength_(markLength) {
  for (const Text& text : texts) needles_.push_back({text, {}, {}});
  // A unit's occurrence may begin one byte into a window that starts between two units, and its
  // neighbour before is a whole unit.
  for (const Needle& needle : needles_) {
    carry_ = std::max(carry_, needle.Length() + (needle.Form.Units ? 3 : 1));
  }
}

bool StreamMatcher::Settled() const {
  return std::all_of(needles_.begin(), needles_.end(), [](const Needle& n) { return n.Sure.Past; });
}

bool StreamMatcher::Matched(bool binary) const {
  if (needles_[0].Length() == 0) return false;
  for (std::size_t text = 0; text < needles_.size(); ++text) {
    if (!Found(text, binary)) return false;
  }
  return true;
}

bool StreamMatcher::Found(std::size_t text, bool binary) const {
  const Seen& seen = needles_[text].Sure;
  return seen.Past || (binary && seen.InMark);
}

bool StreamMatcher::FoundIfNoUtf8(std::size_t text, bool binary) const {
  const Seen& seen = needles_[text].IfNoUtf8;
  return seen.Past || (binary && seen.InMark);
}

void StreamMatcher::Feed(std::string_view window, std::size_t carried, bool last) {
  if (carried < lastWindow_) atStart_ = false;
  windowStart_ += lastWindow_ - carried;
  lastWindow_ = window.size();
  if (!Settled()) Search(window, atStart_, last);
}

void StreamMatcher::Search(std::string_view window, bool atStart, bool atEnd) {
  for (Needle& needle : needles_) {
    if (needle.Sure.Past || needle.Length() == 0) continue;
    if (needle.Form.Bytes) {
      SearchBytes(needle, window, atStart, atEnd);
    } else {
      SearchUnits(needle, window, atStart, atEnd);
    }
  }
}

bool StreamMatcher::Take(Seen& seen, std::size_t at) const {
  // No byte of the mark is a letter: past it, a text file's occurrences are the same with the
  // mark or without.
  if (windowStart_ + at < markLength_) {
    seen.InMark = true;
    return false;
  }
  seen.Past = true;
  return true;
}

void StreamMatcher::SearchBytes(Needle& needle, std::string_view window, bool atStart, bool atEnd) {
  const TextFinder& typed = *needle.Form.Bytes;
  const TextFinder* other = needle.Form.Other;
  // Both neighbours must be known: the one before is in the window unless the text starts here,
  // the one after unless the text ends here.
  auto standsAlone = [&](std::size_t at, std::size_t length) {
    if (!wholeWord_) return true;
    const std::size_t end = at + length;
    if ((at == 0 && !atStart) || (end == window.size() && !atEnd)) return false;
    const bool letterBefore = at > 0 && IsAsciiLetter(window[at - 1]);
    const bool letterAfter = end < window.size() && IsAsciiLetter(window[end]);
    return !letterBefore && !letterAfter;
  };
  EitherFormWalk walk(typed, other, window);
  for (EitherFormWalk::Hit hit = walk.Next(); hit.At != EitherFormWalk::npos; hit = walk.Next()) {
    if (hit.First && standsAlone(hit.At, typed.Length()) && Take(needle.Sure, hit.At)) return;
    if (!hit.Other || !standsAlone(hit.At, other->Length())) continue;
    const bool noUtf8 = !needle.Form.OtherMayBeUtf8 ||
                        NoUtf8Around(window, hit.At, other->Length(), atStart, atEnd);
    if (!noUtf8) {
      Take(needle.IfNoUtf8, hit.At);
    } else if (Take(needle.Sure, hit.At)) {
      return;
    }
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
    if (Take(needle.Sure, skip + at)) return;
  }
}
