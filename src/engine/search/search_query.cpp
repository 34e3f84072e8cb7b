#include "engine/search/search_query.h"

#include "engine/text/utf8_decoders.h"
#include "engine/text/utf8_sequences.h"

namespace {

// Bytes that are not valid UTF-8 as the UTF-8 of their Windows-1252 characters (the well-formed
// sequences among them kept), for the patterns, which run on UTF-8.
std::string Windows1252Text(std::string_view bytes) {
  Windows1252Decoder decoder;
  std::string scratch;
  std::string text(decoder.Feed(bytes, scratch));
  text += decoder.Finish(scratch);
  return text;
}

// A name matches by a pattern as its bytes, and when they are no UTF-8 as Windows-1252 text.
template <class Test>
bool NameMatches(std::string_view name, Test test) {
  return test(name) || (!IsValidUtf8(name) && test(Windows1252Text(name)));
}

}  // namespace

const TextMatcher& QueryMatcher::For(const SearchOptions& options) {
  const MatchOptions wanted{options.MatchCase, options.WholeWord};
  if (!matcher_ || matcher_->Options().MatchCase != wanted.MatchCase ||
      matcher_->Options().WholeWord != wanted.WholeWord || matcher_->IsPattern() != options.RegEx)
    matcher_.emplace(query_.PrimaryText, query_.SecondText, wanted, options.RegEx);
  return *matcher_;
}

const EncodedTextMatcher* QueryMatcher::Encoded(const SearchOptions& options) {
  if (options.RegEx) return nullptr;
  const MatchOptions wanted{options.MatchCase, options.WholeWord};
  if (!encoded_ || encoded_->Options().MatchCase != wanted.MatchCase ||
      encoded_->Options().WholeWord != wanted.WholeWord)
    encoded_.emplace(query_.PrimaryText, query_.SecondText, wanted);
  return &*encoded_;
}

bool QueryMatcher::FileNameMatches(std::string_view name, const SearchOptions& options) {
  if (const EncodedTextMatcher* encoded = Encoded(options)) return encoded->FileNameMatches(name);
  const TextMatcher& matcher = For(options);
  return NameMatches(name, [&](std::string_view n) { return matcher.FileNameMatches(n); });
}

bool QueryMatcher::DirectoryNameMatches(std::string_view name, const SearchOptions& options) {
  if (const EncodedTextMatcher* encoded = Encoded(options))
    return encoded->DirectoryNameMatches(name);
  const TextMatcher& matcher = For(options);
  return NameMatches(name, [&](std::string_view n) { return matcher.DirectoryNameMatches(n); });
}

PatternOutcome QueryMatcher::ContentOutcome(std::string_view content, FileEncoding encoding,
                                            const SearchOptions& options) {
  if (const EncodedTextMatcher* encoded = Encoded(options)) {
    return encoded->ContentMatches(content, encoding) ? PatternOutcome::Found
                                                      : PatternOutcome::NotFound;
  }
  if (encoding == FileEncoding::Bytes) {
    // Bytes that are no UTF-8 are read as Windows-1252 too, as the literal texts are.
    const TextMatcher& matcher = For(options);
    const PatternOutcome outcome = matcher.ContentOutcome(content);
    if (outcome != PatternOutcome::NotFound || IsValidUtf8(content)) return outcome;
    return matcher.ContentOutcome(Windows1252Text(content));
  }
  Utf16Decoder decoder(encoding == FileEncoding::Utf16Be);
  std::string scratch;
  std::string text(decoder.Feed(content, scratch));
  text += decoder.Finish(scratch);
  return For(options).ContentOutcome(text);
}
