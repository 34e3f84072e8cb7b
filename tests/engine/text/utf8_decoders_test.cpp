/*
 * Checks the decoders that turn UTF-16 or Windows-1252 bytes into UTF-8 piece by piece. A decoder
 * keeps the bytes of an unfinished character between calls to Feed, and Finish gives out what is
 * left, so the output must not depend on where the input is cut; the templates at the top test
 * that for both tables and for random bytes. The last tests turn to searching: hits in decoded
 * text must stand at the right offsets, and matching UTF-8 text must agree with matching its
 * UTF-16 form.
 */
#include "engine/text/utf8_decoders.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/count_occurrences.h"
#include "engine/text/encoded_text_matcher.h"
#include "engine/text/text_forms.h"
#include "engine/text/text_matcher.h"

using namespace std::string_literals;

namespace {

const std::string kSentence =
    "Die Gr\xC3\xB6\xC3\x9F"
    "e der Nadel";

// What the decoder gives for the pieces, put together.
template <typename Decoder>
std::string DecodeAll(Decoder& decoder, const std::vector<std::string_view>& pieces) {
  std::string out;
  std::string scratch;
  // The text returned may be a view into the piece or into scratch, which the next call is given
  // again, so it is appended at once.
  for (const std::string_view piece : pieces) out += decoder.Feed(piece, scratch);
  out += decoder.Finish(scratch);
  return out;
}

template <typename Decoder>
std::string DecodeInPieces(Decoder decoder, std::string_view bytes, std::size_t cut) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < bytes.size(); at += cut) pieces.push_back(bytes.substr(at, cut));
  return DecodeAll(decoder, pieces);
}

// Every way of cutting the bytes in two, and pieces of every small size.
template <typename Decoder>
void ExpectDecodedAnyCut(const Decoder& decoder, const std::string& bytes,
                         const std::string& expected) {
  for (std::size_t first = 0; first <= bytes.size(); ++first) {
    // A decoder carries held-back bytes from one Feed to the next, so each cut starts from a fresh
    // copy.
    Decoder copy = decoder;
    const std::string_view all(bytes);
    ASSERT_EQ(DecodeAll(copy, {all.substr(0, first), all.substr(first)}), expected)
        << "cut at " << first;
  }
  for (std::size_t cut = 1; cut <= 5; ++cut) {
    ASSERT_EQ(DecodeInPieces(decoder, bytes, cut), expected) << "pieces of " << cut;
  }
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string utf8;
};

TEST(Utf16DecoderTest, DecodesTheUnitsOfTheTable) {
  const std::string replacement = "\xEF\xBF\xBD";
  // D83D DE00 decodes as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, in UTF-8 F0 9F 98 80. Of two
  // first halves in a row the first becomes U+FFFD and the second still pairs with what follows.
  const DecodeCase cases[] = {
      {"the sentence", *Utf16Form(kSentence, false), kSentence},
      {"a character past the first plane", "a\0\x3D\xD8\x00\xDE"s, "a\xF0\x9F\x98\x80"},
      {"euro sign", "\xAC\x20"s, "\xE2\x82\xAC"},
      {"a first half alone",
       "\x3D\xD8"
       "a\0"s,
       replacement + "a"},
      {"a first half at the end", "a\0\x3D\xD8"s, "a" + replacement},
      {"two first halves", "\x3D\xD8\x3D\xD8\x00\xDE"s, replacement + "\xF0\x9F\x98\x80"},
      {"a second half alone",
       "\x00\xDE"
       "a\0"s,
       replacement + "a"},
      {"an odd last byte", "a\0b"s, "a" + replacement},
      {"NUL units stay", "a\0\0\0"s, "a\0"s},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDecodedAnyCut(Utf16Decoder(false), c.bytes, c.utf8);
    std::string bigEndian = c.bytes;
    // Swapping the bytes of each pair gives the big endian form; the bound leaves an odd last byte
    // in its place, where it decodes to U+FFFD in either order.
    for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2)
      std::swap(bigEndian[i], bigEndian[i + 1]);
    ExpectDecodedAnyCut(Utf16Decoder(true), bigEndian, c.utf8);
  }
}

TEST(Windows1252DecoderTest, DecodesTheBytesOfTheTable) {
  // A byte that belongs to no valid UTF-8 sequence is read as Windows-1252 by itself. In F0 9F 98
  // followed by a, the three bytes become U+00F0, U+0178 and U+02DC, and the a stays.
  const struct {
    const char* name;
    std::string bytes;
    std::string utf8;
    // True once at least one byte was read as Windows-1252; ASCII and valid UTF-8 leave it false.
    bool readAny;
  } cases[] = {
      {"Windows-1252 sentence", *Windows1252Form(kSentence), kSentence, true},
      {"UTF-8 sentence stays", kSentence, kSentence, false},
      {"ASCII longer than a block", std::string(40, 'x') + "\xE4",
       std::string(40, 'x') + "\xC3\xA4", true},
      {"both in one file", "\xC3\xA4 \xE4", "\xC3\xA4 \xC3\xA4", true},
      {"euro sign and quotes",
       "\x80 \x84"
       "a\x93",
       "\xE2\x82\xAC \xE2\x80\x9E"
       "a\xE2\x80\x9C",
       true},
      {"an unassigned byte", "\x81", "\xC2\x81", true},
      {"a lead cut by the end", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A", true},
      {"a lead followed by ASCII",
       "\xC3"
       "a",
       "\xC3\x83"
       "a",
       true},
      {"overlong form", "\xE0\x80", "\xC3\xA0\xE2\x82\xAC", true},
      {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", false},
      {"four bytes, the last wrong",
       "\xF0\x9F\x98"
       "a",
       "\xC3\xB0\xC5\xB8\xCB\x9C"
       "a",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDecodedAnyCut(Windows1252Decoder(), c.bytes, c.utf8);
    // The helper above works on copies, so the flag is read from a separate decoder, and after
    // Finish: the last two bytes of "ab\xE2\x82" turn out to be no UTF-8 only when the input ends.
    Windows1252Decoder decoder;
    DecodeAll(decoder, {c.bytes});
    EXPECT_EQ(decoder.ReadAnyByte(), c.readAny);
  }
}

TEST(Windows1252DecoderTest, GivesAPieceOfUtf8AsItself) {
  // The last two bytes begin the three of a euro sign, E2 82 AC, so Feed has to hold them back.
  const std::string piece =
      "Gr\xC3\xB6\xC3\x9F"
      "e \xE2\x82";
  Windows1252Decoder decoder;
  std::string scratch;
  const std::string_view text = decoder.Feed(piece, scratch);
  EXPECT_EQ(text,
            "Gr\xC3\xB6\xC3\x9F"
            "e ");
  // Equal pointers show that the finished part is a view of the piece itself and not a copy in
  // scratch.
  EXPECT_EQ(text.data(), piece.data());
  EXPECT_EQ(decoder.Feed("\xAC", scratch), "\xE2\x82\xAC");
  EXPECT_FALSE(decoder.ReadAnyByte());
}

TEST(Windows1252DecoderTest, AnyCutOfRandomBytesDecodesAsTheWhole) {
  // These leads and continuations can form valid, cut, overlong (E0 80), surrogate (ED A0) and too
  // large (F4 90) sequences.
  const std::string alphabet = "a\x80\xBF\xC3\xA4\xE2\x82\xF0\x9F\x98\xE0\xED\xA0\xF4\x90";
  std::mt19937 random(3);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 12, 'a');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    Windows1252Decoder whole;
    // The expected text comes from the decoder itself, so this shows that cuts do not matter;
    // whether the text is right is for the table to show.
    const std::string expected = DecodeAll(whole, {bytes});
    SCOPED_TRACE(round);
    ExpectDecodedAnyCut(Windows1252Decoder(), bytes, expected);
  }
}

TEST(Utf8DecodersTest, NamesTheEncodings) {
  EXPECT_EQ(EncodingLabel({FileEncoding::Utf16Le, 2}), "UTF-16 LE wBOM");
  EXPECT_EQ(EncodingLabel({FileEncoding::Utf16Be, 2}), "UTF-16 BE wBOM");
  EXPECT_EQ(EncodingLabel({FileEncoding::Utf16Le, 0}), "UTF-16 LE");
  EXPECT_EQ(EncodingLabel({FileEncoding::Utf16Be, 0}), "UTF-16 BE");
  EXPECT_EQ(EncodingLabel({FileEncoding::Bytes, 0}), "");
  EXPECT_EQ(kWindows1252Label, "Windows-1252");
}

TEST(Utf8DecodersTest, TheDecodedTextHoldsTheHitsAtTheirCharacters) {
  // A file of several lines: the hits the viewer counts in the decoded text stand where the
  // word stands, whatever the encoding was.
  const std::string text =
      "Die Gr\xC3\xB6\xC3\x9F"
      "e der Nadel\r\n\xE2\x82\xAC gro\xC3\x9F: Gr\xC3\xB6\xC3\x9F"
      "e.";
  const std::string word =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  // Byte offsets in the UTF-8 text: the first line takes 21 bytes and its break 2, then the euro
  // sign, blank, "groß" and ": " take 3 + 1 + 5 + 2 = 11, which makes 34.
  const TArrayOfInteger expected = {4, 34};
  ASSERT_EQ(text.substr(34, word.size()), word);
  for (const bool bigEndian : {false, true}) {
    Utf16Decoder decoder(bigEndian);
    const std::string decoded = DecodeAll(decoder, {*Utf16Form(text, bigEndian)});
    std::int32_t length = 0;
    std::int32_t count = 0;
    TArrayOfInteger positions;
    EXPECT_EQ(CountOccurrences(decoded, word, true, length, count, positions, {}), 2);
    EXPECT_EQ(positions, expected);
  }
  Windows1252Decoder decoder;
  const std::string decoded = DecodeAll(decoder, {*Windows1252Form(text)});
  std::int32_t length = 0;
  std::int32_t count = 0;
  TArrayOfInteger positions;
  EXPECT_EQ(CountOccurrences(decoded, word, true, length, count, positions, {}), 2);
  EXPECT_EQ(positions, expected);
}

TEST(Utf8DecodersTest, DecodedUtf16MatchesAsTheUnitsDo) {
  // The viewer searches the decoded text as bytes; the content check searches the units. Both
  // must agree on every text, case and word setting.
  const std::vector<std::string> alphabet = {"a",
                                             "A",
                                             "z",
                                             "Z",
                                             " ",
                                             "\xC3\xB6",
                                             "\xC3\x96",
                                             "\xC3\x9F",
                                             "\xE2\x82\xAC",
                                             "\xC5\x81",
                                             "\xF0\x9F\x98\x80",
                                             "1",
                                             "\xE4\x81\x81"};
  std::mt19937 random(11);
  auto pick = [&](std::size_t count) {
    std::string text;
    // Whole characters are joined, so the text is valid UTF-8. U+0141 and U+4041 each have a byte
    // that reads as A, which would mislead a search that ignored the other byte.
    for (std::size_t i = 0; i < count; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  for (int round = 0; round < 2000; ++round) {
    const std::string text = pick(random() % 30);
    const std::string primary = pick(1 + random() % 3);
    const std::string second = random() % 3 == 0 ? pick(1 + random() % 2) : "";
    // Braces evaluate from left to right, so the two draws keep their order and the fixed seed
    // gives the same rounds.
    const MatchOptions options{random() % 2 == 0, random() % 2 == 0};
    const TextMatcher typed(primary, second, options);
    const EncodedTextMatcher encoded(primary, second, options);
    for (const bool bigEndian : {false, true}) {
      ASSERT_EQ(encoded.ContentMatches(*Utf16Form(text, bigEndian),
                                       bigEndian ? FileEncoding::Utf16Be : FileEncoding::Utf16Le),
                typed.ContentMatches(text))
          << round;
    }
  }
}

}  // namespace
