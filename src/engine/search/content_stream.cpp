#include "engine/search/content_stream.h"

#include <algorithm>
#include <vector>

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
        texts.push_back(
            {text == 0 ? &matcher.Typed().Primary() : matcher.Typed().Second(), nullptr});
        break;
    }
  }
  return texts;
}

std::vector<StreamMatcher::Text> Windows1252Texts(const EncodedTextMatcher& matcher) {
  std::vector<StreamMatcher::Text> texts;
  for (std::size_t text = 0; text < matcher.TextCount(); ++text) {
    texts.push_back({matcher.Windows1252Finder(text), nullptr});
  }
  return texts;
}

}  // namespace

ContentStream::ContentStream(const EncodedTextMatcher& matcher, FileEncoding encoding,
                             std::size_t markLength)
    : main_(MainTexts(matcher, encoding), matcher.Options().WholeWord, markLength),
      texts_(matcher.TextCount()),
      carry_(main_.Carry()) {
  const std::vector<StreamMatcher::Text> forms = Windows1252Texts(matcher);
  const bool anyForm =
      std::any_of(forms.begin(), forms.end(), [](const StreamMatcher::Text& t) { return t.Bytes; });
  if (encoding == FileEncoding::Bytes && anyForm) {
    windows1252_.emplace(forms, matcher.Options().WholeWord, markLength);
    carry_ = std::max(carry_, windows1252_->Carry());
  }
}

void ContentStream::Feed(std::string_view window, std::size_t carried, bool last) {
  main_.Feed(window, carried, last);
  if (!windows1252_) return;
  // Once the typed forms are all found, the other forms decide nothing more.
  if (main_.Settled()) return;
  windows1252_->Feed(window, carried, last);
  validity_.Feed(window.substr(carried));
  if (last) {
    ended_ = true;
    valid_ = validity_.Finish();
  }
}

bool ContentStream::Matched(bool binary) const {
  if (main_.Matched(binary)) return true;
  if (!windows1252_ || !ended_ || valid_) return false;
  // Each text in either form.
  for (std::size_t text = 0; text < texts_; ++text) {
    if (!main_.Found(text, binary) && !windows1252_->Found(text, binary)) return false;
  }
  return true;
}
