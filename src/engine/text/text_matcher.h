// The two search texts of a search prepared for one setting of match case and whole word: the
// finders are built once and serve every name and content test made with that setting.
#pragma once

#include <optional>
#include <string_view>

#include "engine/text/count_occurrences.h"
#include "engine/text/text_search.h"

class TextMatcher {
 public:
  TextMatcher(std::string_view primaryText, std::string_view secondText, MatchOptions options);

  const MatchOptions& Options() const { return options_; }

  // A file name: every name while the primary text is empty, else one holding either text as a
  // substring. Whole words play no part in names.
  bool FileNameMatches(std::string_view name) const;
  // A directory name: one holding the primary text as a substring; never for an empty one.
  bool DirectoryNameMatches(std::string_view name) const;
  // Searchable content: the primary text and, when there is one, the second text somewhere,
  // each as a whole word when that is asked for. An empty primary text is in no content.
  bool ContentMatches(std::string_view content) const;

  const TextFinder& Primary() const { return primary_; }
  // Null when there is no second text.
  const TextFinder* Second() const { return second_ ? &*second_ : nullptr; }

 private:
  bool Holds(std::string_view text, const TextFinder& finder) const;

  MatchOptions options_;
  TextFinder primary_;
  std::optional<TextFinder> second_;
};
