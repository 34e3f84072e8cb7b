/*
 * Checks the conversion of UTF-8 into UTF-16 and Windows-1252, and four ways of judging UTF-8.
 * IsValidUtf8 judges a whole text, Utf8Validity the same text fed in pieces, InvalidUtf8Within a
 * stretch with its surroundings in view, and Utf8MayHold bytes without any surroundings. Tables
 * fix the expected answers first. The random tests then use IsValidUtf8 as the yardstick for the
 * other three, so its own table carries the rest.
 */
#include "engine/text/text_forms.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "engine/text/utf8_sequences.h"
#include "engine/text/windows1252.h"

using namespace std::string_literals;

namespace {

// An empty optional means the text has no such form, which differs from an empty string, the
// correct form of empty input.
struct FormCase {
  const char* name;
  std::string utf8;
  std::optional<std::string> littleEndian;
  std::optional<std::string> bigEndian;
  std::optional<std::string> windows1252;
};

TEST(TextFormsTest, WritesTheTextsOfTheTable) {
  // U+1F600 lies past the first plane, so UTF-16 writes it as D83D DE00, each unit in the asked
  // byte order. U+0081 maps to the byte 81, but U+0080 has no byte, since 80 already stands for
  // the euro sign. Literals with a NUL need the s suffix to keep their full length.
  const FormCase cases[] = {
      {"empty", "", "", "", ""},
      {"ASCII", "Ab", "A\0b\0"s, "\0A\0b"s, "Ab"},
      {"umlaut and sharp s", "\xC3\xB6\xC3\x9F", "\xF6\0\xDF\0"s, "\0\xF6\0\xDF"s, "\xF6\xDF"},
      {"euro sign", "\xE2\x82\xAC", "\xAC\x20", "\x20\xAC", "\x80"},
      {"a letter Windows-1252 lacks", "\xC5\x81", "\x41\x01", "\x01\x41", std::nullopt},
      {"a character past the first plane", "\xF0\x9F\x98\x80", "\x3D\xD8\x00\xDE"s,
       "\xD8\x3D\xDE\x00"s, std::nullopt},
      {"an unassigned byte's control character", "\xC2\x81", "\x81\0"s, "\0\x81"s, "\x81"},
      {"a control character Windows-1252 shows otherwise", "\xC2\x80", "\x80\0"s, "\0\x80"s,
       std::nullopt},
      {"not UTF-8",
       "Gr\xF6\xDF"
       "e",
       std::nullopt, std::nullopt, std::nullopt},
      {"a cut sequence", "ab\xC3", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16Form(c.utf8, false), c.littleEndian);
    EXPECT_EQ(Utf16Form(c.utf8, true), c.bigEndian);
    EXPECT_EQ(Windows1252Form(c.utf8), c.windows1252);
  }
}

TEST(TextFormsTest, EveryWindows1252ByteHasACharacterAndBack) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char32_t character = Windows1252Character(static_cast<unsigned char>(byte));
    // Coming back to the same byte also proves that no two bytes share a character.
    EXPECT_EQ(Windows1252Byte(character), byte);
  }
  // The round trip alone would also pass for a table with swapped entries, so a few known pairs
  // are fixed here.
  EXPECT_EQ(Windows1252Character(0x80), U'\u20AC');
  EXPECT_EQ(Windows1252Character(0x9F), U'\u0178');
  EXPECT_EQ(Windows1252Byte(U'\u0178'), 0x9F);
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
};

TEST(Utf8SequencesTest, TellsValidUtf8) {
  // The rejected rows include forms that look well built: C0 AF and E0 80 AF are longer spellings
  // of a slash, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000. The bad byte after
  // twenty letters checks that a fast pass over ASCII still examines what follows.
  const Utf8Case cases[] = {
      {"empty", "", true},
      {"ASCII longer than a block", std::string(40, 'a'), true},
      {"umlauts",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"NUL is valid", "a\0b"s, true},
      {"Windows-1252 umlaut",
       "Gr\xF6\xDF"
       "e",
       false},
      {"stray continuation after a block of ASCII", std::string(20, 'a') + "\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut at the end", "ab\xE2\x82", false},
      {"lead without continuation",
       "\xC3"
       "a",
       false},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  }
}

// The start and length count bytes. Bytes outside the stretch serve as context only, so a fault
// there must not be reported.
struct WithinCase {
  const char* name;
  std::string bytes;
  std::size_t start;
  std::size_t length;
  bool invalid;
};

TEST(Utf8SequencesTest, JudgesAStretchFromItsSurroundings) {
  // A continuation is accepted when a lead before the stretch claims it: in x C3 B6 y the stretch
  // from offset 2 begins with B6, which belongs to C3. A lead claims at most three continuations,
  // so the fourth 80 in a row is invalid without looking further back.
  const WithinCase cases[] = {
      {"Windows-1252 umlaut",
       "Gr\xF6\xDF"
       "e",
       2, 2, true},
      {"ASCII",
       "Gr\xF6\xDF"
       "e",
       0, 2, false},
      {"a continuation of a sequence before", "x\xC3\xB6y", 2, 2, false},
      {"a lead whose continuation follows", "x\xC3\xB6y", 1, 1, false},
      {"a lead cut by the text's end", "xy\xC3", 2, 1, true},
      {"a lead followed by ASCII",
       "\xDF"
       "e",
       0, 1, true},
      {"four continuations in a row", "a\x80\x80\x80\x80", 4, 1, true},
      {"a continuation at the text's start",
       "\x80"
       "ab",
       0, 2, true},
      {"a bad sequence after the stretch", "ab\xFF", 0, 2, false},
  };
  for (const WithinCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InvalidUtf8Within(c.bytes, c.start, c.length), c.invalid);
  }
}

TEST(Utf8SequencesTest, AnInvalidStretchMeansAnInvalidText) {
  const std::string alphabet = "a\x80\xBF\xC3\xE2\xF0\xF6\x9F\x82";
  std::mt19937 random(1);
  // Despite its name this is the round number; the generator is seeded once, before the loop.
  for (unsigned seed = 0; seed < 5000; ++seed) {
    std::string text(1 + random() % 8, 'a');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const bool valid = IsValidUtf8(text);
    for (std::size_t start = 0; start < text.size(); ++start) {
      for (std::size_t length = 1; start + length <= text.size(); ++length) {
        if (InvalidUtf8Within(text, start, length)) {
          // The rule holds in one direction only. An invalid text can have stretches without a
          // fault, as "ab" in "ab\xFF" shows.
          ASSERT_FALSE(valid) << seed;
        }
      }
    }
  }
}

// The question is whether some valid text could contain these bytes. A lead at the end may
// therefore await its continuation, and up to three continuations at the start may belong to a
// lead before them. E0 80 is refused although it is cut, because E0 must be followed by A0 to BF.
TEST(Utf8SequencesTest, TellsBytesNoUtf8TextCanHold) {
  const struct {
    const char* name;
    std::string bytes;
    bool mayHold;
  } cases[] = {
      {"ASCII", "Grosse", true},
      {"UTF-8",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       true},
      {"a byte UTF-8 never uses",
       "f\xFC"
       "r",
       false},
      {"a lead followed by ASCII",
       "Stra\xDF"
       "e",
       false},
      {"a lead at the end", "caf\xE9", true},
      {"continuations at the start",
       "\xB6\x9F"
       "e",
       true},
      {"four continuations at the start", "\x80\x80\x80\x80", false},
      {"an overlong form", "\xC0\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"a lead cut whose next byte cannot follow it", "\xE0\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8MayHold(c.bytes), c.mayHold);
  }
}

TEST(Utf8SequencesTest, EveryStretchOfAValidTextMayBeHeld) {
  // E0, ED and F4 restrict the byte that follows them more than other leads do, and 80, 90 and A0
  // fall on both sides of those limits.
  const std::string alphabet = "a\x80\xBF\xC3\xA4\xE2\x82\xF0\x9F\x98\xE0\xED\xA0\xF4\x90";
  std::mt19937 random(9);
  for (int round = 0; round < 20000; ++round) {
    std::string text(1 + random() % 9, 'a');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    // An invalid text says nothing about the rule, so it is dropped.
    if (!IsValidUtf8(text)) continue;
    for (std::size_t start = 0; start < text.size(); ++start) {
      for (std::size_t length = 1; start + length <= text.size(); ++length) {
        ASSERT_TRUE(Utf8MayHold(text.substr(start, length))) << round;
      }
    }
  }
}

TEST(Utf8SequencesTest, PiecesAreValidAsTheWholeIs) {
  const std::string alphabet = "a\x80\xBF\xC3\xA4\xE2\x82\xF0\x9F\x98\xE0\xED\xA0\xF4\x90";
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(random() % 10, 'a');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    const bool valid = IsValidUtf8(bytes);
    // Tries every pair of cuts, including empty pieces; nine bytes give 55 pairs.
    for (std::size_t first = 0; first <= bytes.size(); ++first) {
      for (std::size_t second = first; second <= bytes.size(); ++second) {
        // The object carries an unfinished sequence from one Feed to the next, so each pair of
        // cuts needs a fresh one.
        Utf8Validity validity;
        validity.Feed(std::string_view(bytes).substr(0, first));
        validity.Feed(std::string_view(bytes).substr(first, second - first));
        validity.Feed(std::string_view(bytes).substr(second));
        // Finish must also reject a sequence still open at the end: C3 then A4 is valid in two
        // pieces, C3 alone is not.
        ASSERT_EQ(validity.Finish(), valid) << round << " cut at " << first << ", " << second;
      }
    }
  }
}

}  // namespace
