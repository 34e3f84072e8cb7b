// Regular expressions over bytes: compiled once, then run over any number of names and contents,
// from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/text/pattern_shortcuts.h"

// Why a pattern does not compile: the engine's own message and the byte offset in the pattern
// where it noticed the fault.
struct PatternError {
  std::string Message;
  std::size_t Offset = 0;
};

enum class PatternOutcome {
  Found,
  NotFound,
  // The match or depth limit was hit: the text could not be searched to the end in reasonable
  // time, so whether it holds a match is not known.
  TooComplex,
};

struct PatternMatch {
  PatternOutcome Outcome = PatternOutcome::NotFound;
  std::size_t Start = 0;   // byte offset, when found
  std::size_t Length = 0;  // in bytes, never 0 when found
};

class PatternFinder;
using PatternCompilation = std::variant<PatternFinder, PatternError>;

// The pattern matches bytes taken as UTF-8, where invalid bytes match nothing but do not stop
// the search; \w, \d, \b and caseless matching know Unicode; ^ and $ are line anchors. An empty
// match is never a hit. Copies share the compiled code, which is never changed after compiling.
class PatternFinder {
 public:
  static PatternCompilation Compile(std::string_view pattern, bool matchCase);

  // The first non-empty match starting at or after from.
  PatternMatch Find(std::string_view text, std::size_t from = 0) const;
  // The first match starting at or after from that stands alone as a word (StandsAlone); every
  // way the pattern can match is tried, also shorter and later ones inside a rejected match.
  PatternMatch FindWord(std::string_view text, std::size_t from = 0) const;
  // Whether text holds a match, as a word when asked.
  PatternOutcome Holds(std::string_view text, bool wholeWord) const;

  const PatternShortcuts& Shortcuts() const;

  struct Compiled;

 private:
  explicit PatternFinder(std::shared_ptr<const Compiled> compiled);

  friend class PatternScanner;
  std::shared_ptr<const Compiled> compiled_;
};

// Walks through the successive matches of one text, each starting where the previous one ended,
// keeping what the literal search already learned of the text between steps.
class PatternScanner {
 public:
  PatternScanner(const PatternFinder& finder, std::string_view text, bool wholeWord);

  // The next match starting at or after from; from only grows from call to call.
  PatternMatch Next(std::size_t from);
  // How many matches follow one another from from on, where that is known without finding
  // each one (a pattern that is one class repeated, in ASCII text); else nothing.
  std::optional<std::int64_t> CountFrom(std::size_t from);

 private:
  PatternMatch Search(bool wrappedInWordRule, std::size_t from);
  std::size_t NextCandidate(std::size_t from);
  PatternMatch Run(bool wrappedInWordRule, std::size_t start, std::size_t end);
  bool TextIsAscii();
  PatternMatch NextRun(std::size_t from);
  std::uint64_t RunMask(std::size_t block);

  const PatternFinder::Compiled& compiled_;
  std::string_view text_;
  bool wholeWord_;
  std::vector<std::size_t> literalAt_;  // each literal's next occurrence, once looked for
  // The end of the line last searched, and the candidate it was found from: no line feed lies
  // between them.
  std::size_t lineEndFrom_ = 0;
  std::size_t lineEnd_ = 0;
  std::optional<bool> ascii_;  // whether the text is all ASCII, once looked at
  // Which bytes of the 64 at runBlock_ belong to a run pattern's class.
  std::size_t runBlock_ = static_cast<std::size_t>(-1);
  std::uint64_t runMask_ = 0;
};
