/*
 * Runs MatchesMask over a table of names and masks, covering wildcards, ASCII case folding, UTF-8
 * and stray bytes, and empty strings.
 */
#include "engine/search/name_mask.h"

#include <gtest/gtest.h>

TEST(MatchesMask, TableOfNames) {
  struct Case {
    // Some names are split into two adjacent literals because a hex escape takes in every hex
    // digit after it: in "\xA4c" the c would become part of the escape.
    const char* name;
    const char* mask;
    bool match;
  } const cases[] = {
      {"a.xml", "*.xml", true},
      {"A.XML", "*.xml", true},
      {"a.xmlx", "*.xml", false},
      {"noext", "*.*", true},
      {".hidden", "*.*", true},
      {"brief.txt", "brief.txt", true},
      {"Brief.TXT", "brief.txt", true},
      {"brief.txt", "brief.tx", false},
      {"abc", "a?c", true},
      {"a\xC3\xA4"
       "c",
       "a?c", true},  // ? takes a whole UTF-8 character
      {"a\xE4"
       "c",
       "a?c", true},  // a byte that is not UTF-8 counts as one
      {"a\xC3\xA4"
       "c",
       "a??c", false},
      {"\xC3\x84.txt", "\xC3\xA4.txt", false},  // only ASCII letters fold
      {"[x].txt", "[x].txt", true},             // brackets are ordinary characters
      {"x.txt", "[x].txt", false},
      {"a\\b", "a\\b", true},
      {"abcabc.txt", "*abc.txt", true},
      {"aaa", "*a*a*a*", true},
      {"aa", "*a*a*a*", false},
      {"", "*", true},
      {"a", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.mask);
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match);
  }
}
