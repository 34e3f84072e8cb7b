/*
 * Answers name and content tests by literal finders or by compiled patterns, a choice fixed at
 * construction. The literal finders are built in both modes, because pattern mode still asks them
 * whether a text is empty or present. Name tests are satisfied by either text, whereas content
 * tests need both and combine two three-way outcomes when the texts are patterns.
 */
#include "engine/text/text_matcher.h"

#include <variant>

namespace {

std::optional<PatternFinder> CompiledOrNone(std::string_view pattern, bool matchCase) {
  PatternCompilation compiled = PatternFinder::Compile(pattern, matchCase);
  if (auto* finder = std::get_if<PatternFinder>(&compiled)) return std::move(*finder);
  return std::nullopt;
}

}  // namespace

TextMatcher::TextMatcher(std::string_view primaryText, std::string_view secondText,
                         MatchOptions options, bool asPattern)
    : options_(options), asPattern_(asPattern), primary_(primaryText, options.MatchCase) {
  // An empty second text leaves second_ unset, which drops its condition from content tests
  // instead of making them fail.
  if (!secondText.empty()) second_.emplace(secondText, options.MatchCase);
  if (!asPattern) return;
  if (!primaryText.empty()) primaryPattern_ = CompiledOrNone(primaryText, options.MatchCase);
  if (second_) secondPattern_ = CompiledOrNone(secondText, options.MatchCase);
}

bool TextMatcher::NameHolds(std::string_view name, const TextFinder& finder,
                            const Pattern& pattern) const {
  // A name too complex for the pattern is no hit: names are short, and no skip reason fits one.
  if (asPattern_) return pattern && pattern->Holds(name, false) == PatternOutcome::Found;
  return finder.Find(name) != TextFinder::npos;
}

bool TextMatcher::FileNameMatches(std::string_view name) const {
  // The length comes from the literal finder, so an empty primary text accepts every name in
  // pattern mode too, where primaryPattern_ is then unset.
  return primary_.Length() == 0 || NameHolds(name, primary_, primaryPattern_) ||
         (second_ && NameHolds(name, *second_, secondPattern_));
}

bool TextMatcher::DirectoryNameMatches(std::string_view name) const {
  return NameHolds(name, primary_, primaryPattern_);
}

bool TextMatcher::Holds(std::string_view text, const TextFinder& finder) const {
  return options_.WholeWord ? finder.FindsWord(text) : finder.Find(text) != TextFinder::npos;
}

PatternOutcome TextMatcher::Holds(std::string_view text, const Pattern& pattern) const {
  return pattern ? pattern->Holds(text, options_.WholeWord) : PatternOutcome::NotFound;
}

bool TextMatcher::ContentMatches(std::string_view content) const {
  return ContentOutcome(content) == PatternOutcome::Found;
}

PatternOutcome TextMatcher::ContentOutcome(std::string_view content) const {
  if (!asPattern_) {
    const bool held = Holds(content, primary_) && (!second_ || Holds(content, *second_));
    return held ? PatternOutcome::Found : PatternOutcome::NotFound;
  }
  const PatternOutcome primary = Holds(content, primaryPattern_);
  // The test is on second_, not secondPattern_: a second text that did not compile still counts as
  // present, gives NotFound below and so rejects the content.
  if (primary == PatternOutcome::NotFound || !second_) return primary;
  // A text that is surely missing decides, even where the other one was too complex.
  const PatternOutcome second = Holds(content, secondPattern_);
  if (second == PatternOutcome::NotFound) return second;
  // Neither outcome is NotFound here, so the result is Found only if both are; Found with
  // TooComplex, in either order, gives TooComplex.
  return primary == PatternOutcome::Found ? second : primary;
}
