// The content decision over a file read in chunks, without holding the whole file or copying it:
// the reader keeps the last Carry() bytes of each window in front of the next chunk, so an
// occurrence across a chunk boundary is found, and an occurrence whose neighbour is not read yet
// waits for the next window. Gives what TextMatcher::ContentMatches gives for the bytes read, as
// one text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text/text_matcher.h"

class StreamMatcher {
 public:
  // The matcher, a literal one, is kept by reference: it must outlive the stream. markLength: the
  // bytes of a byte-order mark at the text's start, content only if the file turns out binary.
  explicit StreamMatcher(const TextMatcher& matcher, std::size_t markLength = 0);

  // How many bytes of a window the next one must begin with: the longest text and a neighbour.
  std::size_t Carry() const { return carry_; }
  // The next window: its first carried bytes are the last ones of the window before (all of it
  // when that was shorter than Carry()), the rest are new; last says that no more follow.
  void Feed(std::string_view window, std::size_t carried, bool last);
  // True once the decision can no longer change: further bytes need not be searched.
  bool Settled() const;
  // The decision, for a text file or for a binary one (which keeps its mark); valid after the
  // last Feed.
  bool Matched(bool binary = false) const;

 private:
  struct Needle {
    const TextFinder* Finder;
    bool Found = false;        // past the mark
    bool FoundInMark = false;  // only where the mark's bytes count
  };
  void Search(std::string_view window, bool atStart, bool atEnd);

  std::vector<Needle> needles_;  // primary, then the second text when there is one
  bool wholeWord_;
  std::size_t carry_ = 0;
  std::size_t markLength_;
  std::size_t lastWindow_ = 0;   // size of the window before
  std::size_t windowStart_ = 0;  // the window's offset in the text
  bool atStart_ = true;          // no byte has been dropped from the windows' front yet
};
