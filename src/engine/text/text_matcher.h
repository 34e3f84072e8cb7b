// The two search texts of a search prepared for one setting of match case, whole word and
// regular expressions: the finders are built once and serve every name and content test made
// with that setting.
#pragma once

#include <optional>
#include <string_view>

#include "engine/text/count_occurrences.h"
#include "engine/text/pattern_finder.h"
#include "engine/text/text_search.h"

class TextMatcher {
 public:
  // With asPattern both texts are regular expressions. One that does not compile matches
  // nothing; the search's input check rejects it before any search starts.
  TextMatcher(std::string_view primaryText, std::string_view secondText, MatchOptions options,
              bool asPattern = false);

  const MatchOptions& Options() const { return options_; }
  bool IsPattern() const { return asPattern_; }

  // A file name: every name while the primary text is empty, else one holding either text as a
  // substring (a match of either pattern). Whole words play no part in names.
  bool FileNameMatches(std::string_view name) const;
  // A directory name: one holding the primary text as a substring (a match of the pattern);
  // never for an empty one.
  bool DirectoryNameMatches(std::string_view name) const;
  // Searchable content: the primary text and, when there is one, the second text somewhere,
  // each as a whole word when that is asked for. An empty primary text is in no content.
  bool ContentMatches(std::string_view content) const;
  // The same, and a pattern that ran into the match or depth limit before the answer was
  // known as TooComplex; a literal search always knows.
  PatternOutcome ContentOutcome(std::string_view content) const;

  // The literal finders, for searches whose texts are no patterns.
  const TextFinder& Primary() const { return primary_; }
  // Null when there is no second text.
  const TextFinder* Second() const { return second_ ? &*second_ : nullptr; }

 private:
  // A text's finder as a pattern: none when there is no such text or it does not compile.
  using Pattern = std::optional<PatternFinder>;
  bool Holds(std::string_view text, const TextFinder& finder) const;
  PatternOutcome Holds(std::string_view text, const Pattern& pattern) const;
  bool NameHolds(std::string_view name, const TextFinder& finder, const Pattern& pattern) const;

  MatchOptions options_;
  bool asPattern_;
  TextFinder primary_;
  std::optional<TextFinder> second_;
  Pattern primaryPattern_;
  Pattern secondPattern_;
};
