// The content decision over a file read in chunks, in every form its texts are looked for in:
// UTF-16 content by the texts' UTF-16 forms; bytes by the typed forms and, for a text that has
// one, by its Windows-1252 form in the same scan, which counts only where the bytes are not valid
// UTF-8: the bytes around it tell, or else all the bytes, checked as they come only for forms
// that valid UTF-8 may hold. Gives what EncodedTextMatcher::ContentMatches gives for the file
// read whole.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/search/stream_match.h"
#include "engine/text/encoded_text_matcher.h"
#include "engine/text/utf16_recognition.h"
#include "engine/text/utf8_sequences.h"

class ContentStream {
 public:
  // The matcher must outlive the stream. markLength: as for StreamMatcher; for UTF-16 the mark
  // the units follow.
  ContentStream(const EncodedTextMatcher& matcher, FileEncoding encoding, std::size_t markLength);

  // As StreamMatcher's.
  std::size_t Carry() const { return main_.Carry(); }
  void Feed(std::string_view window, std::size_t carried, bool last);
  bool Settled() const { return main_.Settled(); }
  bool Matched(bool binary) const;

 private:
  StreamMatcher main_;  // the typed forms with the Windows-1252 ones, or the UTF-16 forms
  std::optional<Utf8Validity> validity_;  // of the bytes, when a form needs it
  std::size_t texts_;
  bool ended_ = false;
  bool valid_ = true;  // whether all bytes were valid UTF-8, once ended_
};
