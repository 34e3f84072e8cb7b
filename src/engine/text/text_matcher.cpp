/*
 * Runs one or two prepared finders over names and contents: a file name needs either text, content
 * needs both.
 */
#include "engine/text/text_matcher.h"

TextMatcher::TextMatcher(std::string_view primaryText, std::string_view secondText,
                         MatchOptions options)
    : options_(options), primary_(primaryText, options.MatchCase) {
  // Left unset, second_ cannot make a content test fail.
  if (!secondText.empty()) second_.emplace(secondText, options.MatchCase);
}

bool TextMatcher::FileNameMatches(std::string_view name) const {
  // Find gives npos for an empty needle, so the length test is what lets every name through.
  return primary_.Length() == 0 || primary_.Find(name) != TextFinder::npos ||
         (second_ && second_->Find(name) != TextFinder::npos);
}

bool TextMatcher::DirectoryNameMatches(std::string_view name) const {
  return primary_.Find(name) != TextFinder::npos;
}

bool TextMatcher::Holds(std::string_view text, const TextFinder& finder) const {
  return options_.WholeWord ? finder.FindsWord(text) : finder.Find(text) != TextFinder::npos;
}

bool TextMatcher::ContentMatches(std::string_view content) const {
  return Holds(content, primary_) && (!second_ || Holds(content, *second_));
}
