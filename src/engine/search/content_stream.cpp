/*
 * Scans a file's chunks in one pass for all the texts and, for some Windows-1252 forms, checks the
 * same bytes for UTF-8 validity. Feed takes the chunks in order up to the last; Matched then joins
 * the finds with that verdict.
 */
#include "engine/search/content_stream.h"

#include <algorithm>

namespace {

std::vector<StreamMatcher::Text> MainTexts(const EncodedTextMatcher& matcher,
                                           FileEncoding encoding) {
  std::vector<StreamMatcher::Text> texts;
  for (std::size_t text = 0; text < matcher.TextCount(); ++text) {
    switch (encoding) {
      case FileEncoding::Utf16Le:
      case FileEncoding::Utf16Be:
        texts.push_back({nullptr, matcher.Utf16FinderFor(text, encoding == FileEncoding::Utf16Be)});
        break;
      case FileEncoding::Bytes:
        // Index 0 takes the primary form and any other index the second, so this fits two texts at
        // most.
        texts.push_back({text == 0 ? &matcher.Typed().Primary() : matcher.Typed().Second(), nullptr,
                         matcher.Windows1252Finder(text), matcher.Windows1252MayBeUtf8(text)});
        break;
    }
  }
  return texts;
}

}  // namespace

ContentStream::ContentStream(const EncodedTextMatcher& matcher, FileEncoding encoding,
                             std::size_t markLength)
    : main_(MainTexts(matcher, encoding), matcher.Options().WholeWord, markLength),
      texts_(matcher.TextCount()) {
  const std::vector<StreamMatcher::Text> texts = MainTexts(matcher, encoding);
  if (std::any_of(texts.begin(), texts.end(),
                  [](const StreamMatcher::Text& t) { return t.Other && t.OtherMayBeUtf8; })) {
    validity_.emplace();
  }
}

void ContentStream::Feed(std::string_view window, std::size_t carried, bool last) {
  main_.Feed(window, carried, last);
  // Once the texts are all found for sure, the bytes' validity decides nothing more.
  if (!validity_ || main_.Settled()) return;
  // The carried bytes were already checked with the previous window: with 10 bytes and 3 carried,
  // only the last 7 go in.
  validity_->Feed(window.substr(carried));
  if (last) {
    ended_ = true;
    valid_ = validity_->Finish();
  }
}

bool ContentStream::Matched(bool binary) const {
  if (main_.Matched(binary)) return true;
  // Finds that depend on invalid UTF-8 count only after the last chunk has proved the bytes
  // invalid.
  if (!validity_ || !ended_ || valid_) return false;
  for (std::size_t text = 0; text < texts_; ++text) {
    // Each text may qualify either way: one found for sure and one found only as Windows-1252
    // still match together.
    if (!main_.Found(text, binary) && !main_.FoundIfNoUtf8(text, binary)) return false;
  }
  return true;
}
