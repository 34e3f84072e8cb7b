#include "engine/search/search_query.h"

#include "engine/text/utf8_decoders.h"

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
  return For(options).FileNameMatches(name);
}

bool QueryMatcher::DirectoryNameMatches(std::string_view name, const SearchOptions& options) {
  if (const EncodedTextMatcher* encoded = Encoded(options))
    return encoded->DirectoryNameMatches(name);
  return For(options).DirectoryNameMatches(name);
}

PatternOutcome QueryMatcher::ContentOutcome(std::string_view content, FileEncoding encoding,
                                            const SearchOptions& options) {
  if (const EncodedTextMatcher* encoded = Encoded(options)) {
    return encoded->ContentMatches(content, encoding) ? PatternOutcome::Found
                                                      : PatternOutcome::NotFound;
  }
  if (encoding == FileEncoding::Bytes) return For(options).ContentOutcome(content);
  Utf16Decoder decoder(encoding == FileEncoding::Utf16Be);
  std::string scratch;
  std::string text(decoder.Feed(content, scratch));
  text += decoder.Finish(scratch);
  return For(options).ContentOutcome(text);
}
