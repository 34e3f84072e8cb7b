// What can be read off a regular expression's text without running it, so that a search can
// skip with the fast literal search to the places where a match may start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PatternShortcuts {
  // One literal per top-level alternative, which every match of that alternative holds; empty
  // when some alternative has none. To be compared with A-Z folded unless CaseSensitive.
  std::vector<std::string> Literals;
  bool CaseSensitive = true;
  // No match can hold a line feed, so a match that holds a literal lies in the literal's line.
  bool StaysInLine = false;
};

// Conservative: a construct it does not know of gives no literals and no line rule.
PatternShortcuts ReadPatternShortcuts(std::string_view pattern, bool matchCase);
