// A quick first answer for ASCII texts: whether a pattern matches anywhere, from an automaton
// that reads each byte once instead of trying every start position.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

struct hs_database;

class PatternScreen {
 public:
  // Null where the automaton's compiler does not take the pattern (look-arounds, back
  // references, patterns that may match nothing, non-ASCII patterns) or the processor lacks
  // what it needs.
  static std::unique_ptr<const PatternScreen> Compile(std::string_view pattern, bool matchCase);
  ~PatternScreen();
  PatternScreen(const PatternScreen&) = delete;
  PatternScreen& operator=(const PatternScreen&) = delete;

  // Whether the ASCII text holds a non-empty match; no answer when the scan failed.
  std::optional<bool> HasMatch(std::string_view text) const;

 private:
  explicit PatternScreen(hs_database* database) : database_(database) {}
  hs_database* database_;
};
