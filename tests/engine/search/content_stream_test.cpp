/*
 * Checks that a text search over a file fed in pieces gives the same answer as one over the whole
 * content. One helper plays the file reader: it cuts the bytes, puts the tail the stream wants to
 * see again before each new piece, and asks for the verdict after the last piece. The first test
 * runs hand-made cases against stated answers, and the second runs random bytes, where the
 * whole-content matcher supplies the expected answer. Both give the same matcher object to the two
 * sides, so a difference can only come from the feeding in pieces.
 */
#include "engine/search/content_stream.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/text/text_forms.h"

namespace {

// Feeds the bytes in the given chunk sizes (the last chunk takes the rest), each window starting
// with the bytes the stream asks to carry over, as the file reader does.
bool Streamed(const std::string& bytes, const std::vector<std::size_t>& cuts,
              const EncodedTextMatcher& matcher, FileEncoding encoding, std::size_t markLength) {
  ContentStream stream(matcher, encoding, markLength);
  std::string window;
  auto feed = [&](std::string_view piece, bool last) {
    // The stream may ask for more than has been seen so far, as before the first piece, when the
    // window is still empty; the smaller number keeps the substr below from starting before the
    // window.
    const std::size_t carried = std::min(window.size(), stream.Carry());
    window = window.substr(window.size() - carried) + std::string(piece);
    stream.Feed(window, carried, last);
  };
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    // A cut past the end shrinks to what is left, possibly to nothing, so `at` never passes the
    // size and the substr after the loop stays valid.
    const std::size_t length = std::min(cut, bytes.size() - at);
    feed(std::string_view(bytes).substr(at, length), false);
    at += length;
  }
  // The end is announced even when the cuts have used up every byte; the last piece is then empty,
  // and the stream must settle what it held open from the carried bytes alone.
  feed(std::string_view(bytes).substr(at), true);
  return stream.Matched(false);
}

// The conversion's result is dereferenced unchecked, so pass only text that has a UTF-16 form.
std::string Le(std::string_view utf8) {
  return *Utf16Form(utf8, false);
}
std::string Be(std::string_view utf8) {
  return *Utf16Form(utf8, true);
}

const std::string kMarkLe = "\xFF\xFE";
// The literal is split because a hex escape takes every hex digit that follows: unsplit, the final
// e would become part of \x9F.
const std::string kGroesse =
    "Gr\xC3\xB6\xC3\x9F"
    "e";
// F6 can never occur in valid UTF-8, so this form itself proves that a file holding it is not
// UTF-8.
const std::string kGroesse1252 =
    "Gr\xF6\xDF"
    "e";
// "Ã©": its Windows-1252 form C3 A9 reads as UTF-8 where it stands.
const std::string kAtildeCopy = "\xC3\x83\xC2\xA9";

// A file read in chunks gets the answer of the file read whole, for occurrences across chunk
// ends, in UTF-16 and in Windows-1252.
TEST(ContentStream, AgreesWithTheFileReadWhole) {
  // Cuts count bytes of the whole file, mark included: in the "needles" case, 2 for the mark and
  // 12 for six letters make 14, so the first window ends right after "needle" and the s that
  // spoils the whole word comes later. For the Windows-1252 cases, a form that also reads as part
  // of valid UTF-8 counts only if a bad byte stands somewhere in the file, before or after it, so
  // such a hit stays undecided until the end.
  struct Case {
    const char* name;
    std::string bytes;
    FileEncoding encoding;
    std::size_t mark;
    std::vector<std::size_t> cuts;
    std::string primary, second;
    bool wholeWord, matched;
  } const cases[] = {
      {"utf16 hit across a chunk end, cut within a unit",
       kMarkLe + Le("aaa needle bbb"),
       FileEncoding::Utf16Le,
       2,
       {9},
       "needle",
       "",
       false,
       true},
      {"utf16 big endian without mark, folded, odd cuts",
       Be("xx Needle"),
       FileEncoding::Utf16Be,
       0,
       {3, 3, 3, 3},
       "nEEDLE",
       "",
       false,
       true},
      {"utf16 units one byte off are no occurrence",
       kMarkLe + "x" + Le("needle"),
       FileEncoding::Utf16Le,
       2,
       {3, 5},
       "needle",
       "",
       false,
       false},
      {"utf16 word whose next letter is in the next chunk",
       kMarkLe + Le("needles"),
       FileEncoding::Utf16Le,
       2,
       {14},
       "needle",
       "",
       true,
       false},
      {"utf16 word after a longer one, across a chunk end",
       kMarkLe + Le("needles needle"),
       FileEncoding::Utf16Le,
       2,
       {17, 3},
       "needle",
       "",
       true,
       true},
      {"utf16 word right after the mark",
       kMarkLe + Le("needle x"),
       FileEncoding::Utf16Le,
       2,
       {1, 1},
       "needle",
       "",
       true,
       true},
      {"utf16 both texts, in different chunks",
       kMarkLe + Le("alpha and then beta"),
       FileEncoding::Utf16Le,
       2,
       {7, 11},
       "beta",
       "alpha",
       false,
       true},
      {"utf16 second text missing",
       kMarkLe + Le("alpha and then beta"),
       FileEncoding::Utf16Le,
       2,
       {7, 11},
       "beta",
       "gamma",
       false,
       false},
      {"utf16 text beyond latin",
       Be("ma Gr\xC3\xB6\xC3\x9F"
          "e"),
       FileEncoding::Utf16Be,
       0,
       {7},
       kGroesse,
       "",
       false,
       true},
      {"1252 hit in the last chunk, bad UTF-8 only in the first",
       "\xFF" + std::string(30, 'x') + " " + "\xC3\xA9",
       FileEncoding::Bytes,
       0,
       {4, 10, 10},
       kAtildeCopy,
       "",
       false,
       true},
      {"1252 form in a file that is all UTF-8, cut within sequences",
       "\xC3\xA9 x \xC3\xA9",
       FileEncoding::Bytes,
       0,
       {1, 5},
       kAtildeCopy,
       "",
       false,
       false},
      {"1252 form across a chunk end",
       "xx " + kGroesse1252 + " yy",
       FileEncoding::Bytes,
       0,
       {5},
       kGroesse,
       "",
       false,
       true},
      {"1252 whole word with a letter after",
       " " + kGroesse1252 + "n",
       FileEncoding::Bytes,
       0,
       {6},
       kGroesse,
       "",
       true,
       false},
      {"1252 whole word",
       " " + kGroesse1252 + ".",
       FileEncoding::Bytes,
       0,
       {6},
       kGroesse,
       "",
       true,
       true},
      {"typed primary, second in its 1252 form",
       "needle " + std::string(20, 'x') + kGroesse1252,
       FileEncoding::Bytes,
       0,
       {8, 8},
       "needle",
       kGroesse,
       false,
       true},
      {"one text in each form",
       kGroesse + " " + std::string(20, 'x') +
           " Gr\xF6\xDF"
           "e",
       FileEncoding::Bytes,
       0,
       {8, 8},
       kGroesse,
       "Gr\xC3\xB6\xC3\x9F",
       false,
       true},
      {"1252 second text missing",
       kGroesse1252 + " needle",
       FileEncoding::Bytes,
       0,
       {4},
       kGroesse,
       "haystack",
       false,
       false},
      {"the typed form after its 1252 form in valid UTF-8",
       "\xC3\xA9 xx " + kAtildeCopy,
       FileEncoding::Bytes,
       0,
       {3, 3},
       kAtildeCopy,
       "",
       false,
       true},
      {"bad UTF-8 only chunks after the 1252 hit",
       "\xC3\xA9" + std::string(30, 'x') + "\xFF",
       FileEncoding::Bytes,
       0,
       {2, 10, 10},
       kAtildeCopy,
       "",
       false,
       true},
      // "©" is C2 A9, its Windows-1252 form A9 a byte that ends many UTF-8 sequences.
      {"a 1252 form ending a sequence whose lead the window no longer holds",
       "\xF0\x9F\x98\xA9xyz",
       FileEncoding::Bytes,
       0,
       {4, 3},
       "\xC2\xA9",
       "",
       false,
       false},
      {"the same in a file with a bad byte",
       "\xF0\x9F\x98\xA9xyz\xFF",
       FileEncoding::Bytes,
       0,
       {4, 3},
       "\xC2\xA9",
       "",
       false,
       true},
      {"1252 form that no UTF-8 holds, at a chunk's start",
       kGroesse1252 + " und mehr",
       FileEncoding::Bytes,
       0,
       {1, 1, 1},
       kGroesse,
       "",
       false,
       true},
      {"typed form alone in a UTF-8 file with a mark",
       "\xEF\xBB\xBF" + kGroesse,
       FileEncoding::Bytes,
       3,
       {2, 2},
       kGroesse,
       "",
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Match case is off for the whole table; only the random test below varies it.
    const EncodedTextMatcher matcher(c.primary, c.second, {false, c.wholeWord});
    // The matcher gets the content without its mark, while the stream gets the full bytes and
    // skips the mark by its length, even when a cut splits it.
    const std::string content = c.bytes.substr(c.mark);
    EXPECT_EQ(matcher.ContentMatches(content, c.encoding), c.matched);
    EXPECT_EQ(Streamed(c.bytes, c.cuts, matcher, c.encoding, c.mark), c.matched);
  }
}

TEST(ContentStream, AgreesWithTheFileReadWholeOnRandomContent) {
  // The fixed seed repeats the same rounds on each run, so a reported round number can be
  // replayed. An added or moved draw changes all rounds after it.
  std::mt19937 random(7);
  // The explicit length keeps the zero byte from ending the string. The bytes can form whole
  // sequences such as C3 A9 as well as broken ones, and F6 is always bad, so both valid and
  // invalid UTF-8 turn up.
  const std::string alphabet = std::string("aAb \0\xC3\xA9\xF6\xE2\x82", 10);
  // Some texts can occur in one form only: C2 is not in the alphabet, so C2 A9 is never found as
  // typed, but its Windows-1252 form A9 is.
  const std::string texts[] = {"a",
                               "Ab",
                               "\xC3\xA9",
                               "a\xC3\xB6",
                               "b \xC3\xA9",
                               kAtildeCopy,
                               "\xC2\xA9",
                               "\xC2\xA9"
                               "b",
                               "\xE2\x82\xAC"};
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    for (std::size_t i = random() % 40; i > 0; --i) bytes += alphabet[random() % alphabet.size()];
    const std::string& primary = texts[random() % std::size(texts)];
    const std::string second = random() % 2 ? texts[random() % std::size(texts)] : "";
    const bool matchCase = random() % 2;
    const bool wholeWord = random() % 2;
    // Draws the values 0 to 2; an encoding numbered higher would go untested here.
    const FileEncoding encoding = static_cast<FileEncoding>(random() % 3);
    std::size_t mark = 0;
    if (encoding == FileEncoding::Utf16Le && random() % 2) {
      bytes = kMarkLe + bytes;
      mark = 2;
    }
    std::vector<std::size_t> cuts;
    // These cuts cover all the bytes, so each round ends with an empty last piece. The min keeps
    // the unsigned `left` from wrapping below zero when a cut is longer than the rest.
    for (std::size_t left = bytes.size(); left > 0;) {
      const std::size_t cut = 1 + random() % 7;
      cuts.push_back(cut);
      left -= std::min(cut, left);
    }
    const EncodedTextMatcher matcher(primary, second, {matchCase, wholeWord});
    ASSERT_EQ(Streamed(bytes, cuts, matcher, encoding, mark),
              matcher.ContentMatches(std::string_view(bytes).substr(mark), encoding))
        << round;
  }
}

}  // namespace
