// The content decision over a file read in chunks, without holding the whole file or copying it:
// the reader keeps the last Carry() bytes of each window in front of the next chunk, so an
// occurrence across a chunk boundary is found, and an occurrence whose neighbour is not read yet
// waits for the next window. Gives what TextMatcher::ContentMatches gives for the bytes read, as
// one text; over UTF-16 finders, what their search of the units after the mark gives. A text in
// bytes may have another form, which counts only where the bytes are not valid UTF-8: one scan
// looks for both.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text/text_matcher.h"
#include "engine/text/utf16_finder.h"

class StreamMatcher {
 public:
  // One text looked for: in bytes or in UTF-16 units; with neither it is never found. Other: the
  // text in bytes in another encoding, for bytes that are not valid UTF-8; otherMayBeUtf8 says
  // that its bytes alone do not prove that (Utf8MayHold).
  struct Text {
    const TextFinder* Bytes = nullptr;
    const Utf16Finder* Units = nullptr;
    const TextFinder* Other = nullptr;
    bool OtherMayBeUtf8 = false;
  };

  // The matcher, a literal one, is kept by reference: it must outlive the stream. markLength: the
  // bytes of a byte-order mark at the text's start, content only if the file turns out binary.
  explicit StreamMatcher(const TextMatcher& matcher, std::size_t markLength = 0);
  // The texts, primary first; their finders must outlive the stream. UTF-16 units are counted
  // from the stream's first byte, whose mark (of an even length) is never content.
  StreamMatcher(const std::vector<Text>& texts, bool wholeWord, std::size_t markLength);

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
  // Whether the text of that index was found, the same way: as typed, or in its other form where
  // the bytes around it are no UTF-8.
  bool Found(std::size_t text, bool binary = false) const;
  // Whether the text's other form was found where the bytes around it read as UTF-8: it counts
  // when the whole bytes are not valid UTF-8.
  bool FoundIfNoUtf8(std::size_t text, bool binary = false) const;

 private:
  // Where occurrences of one kind were seen.
  struct Seen {
    bool Past = false;    // past the mark
    bool InMark = false;  // only where the mark's bytes count
  };
  struct Needle {
    Text Form;
    Seen Sure;      // as typed, or the other form where the bytes around it are no UTF-8
    Seen IfNoUtf8;  // the other form, where they are
    std::size_t Length() const;
  };
  void Search(std::string_view window, bool atStart, bool atEnd);
  void SearchBytes(Needle& needle, std::string_view window, bool atStart, bool atEnd);
  void SearchUnits(Needle& needle, std::string_view window, bool atStart, bool atEnd);
  // An occurrence at offset at of the window, past the mark or in it; true when past.
  bool Take(Seen& seen, std::size_t at) const;

  std::vector<Needle> needles_;  // primary, then the second text when there is one
  bool wholeWord_;
  std::size_t carry_ = 0;
  std::size_t markLength_;
  std::size_t lastWindow_ = 0;   // size of the window before
  std::size_t windowStart_ = 0;  // the window's offset in the text
  bool atStart_ = true;          // no byte has been dropped from the windows' front yet
};
