// What one search looks for and where: the texts, the location as checked, and the options at
// its start. The options may change during a run; the search asks its host for them when it
// uses them, and the query's copy says only what held at the start.
#pragma once

#include <optional>
#include <string>

#include "engine/search/search_options.h"
#include "engine/text/text_matcher.h"

struct SearchQuery {
  std::string PrimaryText;
  std::string SecondText;  // may be empty
  std::string FileMask;
  std::string StartDirectory;  // ends with the separator
  SearchOptions Options;
};

// The query's texts prepared for the options of the moment: built once, and built again only
// when match case, whole word or regular expressions have changed since.
class QueryMatcher {
 public:
  explicit QueryMatcher(const SearchQuery& query) : query_(query) {}

  // Valid until the next call with a different match case, whole word or regular expressions.
  const TextMatcher& For(const SearchOptions& options);

 private:
  const SearchQuery& query_;
  std::optional<TextMatcher> matcher_;
};
