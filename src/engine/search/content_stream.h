// The content decision over a file read in chunks, in every form its texts are looked for in:
// UTF-16 content by the texts' UTF-16 forms; bytes by the typed forms and, for a text that has
// one, by its Windows-1252 form, which counts only once all the bytes have proven not to be valid
// UTF-8. Gives what EncodedTextMatcher::ContentMatches gives for the file read whole.
#pragma once

#include <optional>
#include <string_view>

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
  std::size_t Carry() const { return carry_; }
  void Feed(std::string_view window, std::size_t carried, bool last);
  bool Settled() const { return main_.Settled(); }
  bool Matched(bool binary) const;

 private:
  StreamMatcher main_;                        // the typed forms, or the UTF-16 ones
  std::optional<StreamMatcher> windows1252_;  // for bytes, when a text has such a form
  Utf8Validity validity_;                     // of the bytes, for those forms
  std::size_t texts_;
  std::size_t carry_;
  bool ended_ = false;
  bool valid_ = true;  // whether all bytes were valid UTF-8, once ended_
};
