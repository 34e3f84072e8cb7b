// What one search looks for and where: the texts, the location as checked, and the options at
// its start. The options may change during a run; the search asks its host for them when it
// uses them, and the query's copy says only what held at the start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/search/search_options.h"
#include "engine/text/document/pdf_text_source.h"
#include "engine/text/encoded_text_matcher.h"
#include "engine/text/text_matcher.h"
#include "engine/text/utf16_recognition.h"

struct SearchQuery {
  std::string PrimaryText;
  std::string SecondText;  // may be empty
  std::string FileMask;
  std::string StartDirectory;  // ends with the separator
  SearchOptions Options;
  // The text of PDFs while documents are searched; without one a PDF is left out. Outlives the
  // search.
  PdfTextSource* Pdf = nullptr;
};

// The query's texts prepared for the options of the moment: built once, and built again only
// when match case, whole word or regular expressions have changed since. Literal texts are
// looked for in every encoding a file or name may hold them in; patterns run on the UTF-8 of
// UTF-16 content, and on bytes as they are and, where they are no UTF-8, as Windows-1252 text.
class QueryMatcher {
 public:
  explicit QueryMatcher(const SearchQuery& query) : query_(query) {}

  // Valid until the next call with a different match case, whole word or regular expressions.
  const TextMatcher& For(const SearchOptions& options);

  bool FileNameMatches(std::string_view name, const SearchOptions& options);
  bool DirectoryNameMatches(std::string_view name, const SearchOptions& options);
  // Searchable content in its encoding, as EncodedTextMatcher::ContentMatches takes it.
  PatternOutcome ContentOutcome(std::string_view content, FileEncoding encoding,
                                const SearchOptions& options);
  // The literal matcher of every encoding; none in pattern mode. Valid as For's.
  const EncodedTextMatcher* Encoded(const SearchOptions& options);

 private:
  const SearchQuery& query_;
  std::optional<TextMatcher> matcher_;
  std::optional<EncodedTextMatcher> encoded_;
};
