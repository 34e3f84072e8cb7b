/*
 * Searches for typed UTF-8 texts in contents and names held in several encodings and compares each
 * result with an expected one. One sentence is turned into several files; each goes through the
 * recognition of UTF-16, loses its mark and then reaches the matcher together with the recognised
 * encoding. Other tests skip the recognition and hand over bytes with a fixed encoding, to pin
 * down when the Windows-1252 form of a text may count. A matcher is built once per case from two
 * texts and two options and is then asked without being changed.
 */
#include "engine/text/encoded_text_matcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_forms.h"
#include "engine/text/utf16_recognition.h"

using namespace std::string_literals;

namespace {

// The sentence as a user types it, and the encodings a file may hold it in.
const std::string kSentence =
    "Die Gr\xC3\xB6\xC3\x9F"
    "e der Nadel";

// One encoding of a text: name goes into the failure trace, bytes is the whole file including its
// mark if it has one.
struct EncodedFile {
  const char* name;
  std::string bytes;
};

// The results of both conversions are dereferenced unchecked, so utf8 must be valid UTF-8 whose
// characters all have a Windows-1252 code. The second argument of Utf16Form picks the byte order:
// true puts the high byte first, to go with the mark FE FF.
std::vector<EncodedFile> FilesOf(const std::string& utf8) {
  return {
      {"UTF-8", utf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 LE with a mark", "\xFF\xFE" + *Utf16Form(utf8, false)},
      {"UTF-16 BE with a mark", "\xFE\xFF" + *Utf16Form(utf8, true)},
      {"UTF-16 LE without a mark", *Utf16Form(utf8, false)},
      {"UTF-16 BE without a mark", *Utf16Form(utf8, true)},
      {"Windows-1252", *Windows1252Form(utf8)},
  };
}

// The content check's view of a file: recognised, its mark left out.
bool Matches(const EncodedTextMatcher& matcher, const std::string& bytes) {
  // The recognition gets the bytes with their mark still on, and MarkLength then says how much to
  // cut. Files without a mark have the same expected results, so their byte order has to be told
  // from the contents.
  const Utf16Recognition recognition = RecognizeUtf16(bytes);
  std::string_view content(bytes);
  // The UTF-8 mark is cut by hand, apart from the UTF-16 mark. A file starts with at most one of
  // the two.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  content.remove_prefix(recognition.MarkLength);
  return matcher.ContentMatches(content, recognition.Encoding);
}

// An empty second text asks for nothing more, so primary decides alone; otherwise both must be in
// the file. found holds for all seven encodings alike.
struct SearchCase {
  const char* name;
  std::string primary;
  std::string second;
  bool matchCase;
  bool wholeWord;
  bool found;
};

TEST(EncodedTextMatcherTest, FindsTheTextInEveryEncodingOfTheFile) {
  // The literal is split before the e because a hex escape takes in all hex digits that follow:
  // \x9Fe would be read as one number.
  const std::string groesse =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  // Under the word rule an ASCII letter next to an occurrence spoils it. In Größe, "röß" fails
  // because of the G, yet "Grö" passes since the ß behind it does not count as a letter, and "ße"
  // passes between ö and a blank. Folding is just as narrow: DIE finds Die, but Ö does not find ö.
  const SearchCase cases[] = {
      {"the word", groesse, "", false, false, true},
      {"the word with match case", groesse, "", true, false, true},
      {"small g without match case",
       "gr\xC3\xB6\xC3\x9F"
       "e",
       "", false, false, true},
      {"small g with match case",
       "gr\xC3\xB6\xC3\x9F"
       "e",
       "", true, false, false},
      {"capital umlaut does not fold",
       "GR\xC3\x96\xC3\x9F"
       "E",
       "", false, false, false},
      {"ASCII capitals fold", "DIE", "", false, false, true},
      {"ASCII capitals with match case", "DIE", "", true, false, false},
      {"the word as a whole word", groesse, "", false, true, true},
      {"inside the word", "r\xC3\xB6\xC3\x9F", "", false, false, true},
      {"inside the word as a whole word", "r\xC3\xB6\xC3\x9F", "", false, true, false},
      {"umlauts are no letters for the word test", "Gr\xC3\xB6", "", false, true, true},
      {"sharp s and e between umlaut and blank",
       "\xC3\x9F"
       "e",
       "", false, true, true},
      {"part of a word with whole word", "Nade", "", false, true, false},
      {"a word missing",
       "Gr\xC3\xA4\xC3\x9F"
       "e",
       "", false, false, false},
      {"both texts", groesse, "Nadel", false, false, true},
      {"both texts as whole words", "nadel", groesse, false, true, true},
      {"the second text missing", groesse, "Faden", false, false, false},
      {"the second text in the other case with match case", groesse, "nadel", true, false, false},
      {"the second text with umlauts", "Nadel",
       "Gr\xC3\xB6\xC3\x9F"
       "E",
       false, false, true},
      {"the second text part of a word", "Nadel", "r\xC3\xB6", false, true, false},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One matcher serves all seven files, so no search may leave anything behind that changes the
    // next one.
    const EncodedTextMatcher matcher(c.primary, c.second, {c.matchCase, c.wholeWord});
    for (const EncodedFile& file : FilesOf(kSentence)) {
      SCOPED_TRACE(file.name);
      EXPECT_EQ(Matches(matcher, file.bytes), c.found);
    }
  }
}

TEST(EncodedTextMatcherTest, EmptyPrimaryTextIsInNoContent) {
  // Nadel stands in each of these files, so a false result can come from the empty primary text
  // alone.
  const EncodedTextMatcher matcher("", "Nadel", {});
  for (const EncodedFile& file : FilesOf(kSentence)) {
    SCOPED_TRACE(file.name);
    EXPECT_FALSE(Matches(matcher, file.bytes));
  }
}

TEST(EncodedTextMatcherTest, ReadsWindows1252OnlyWhereTheBytesAreNoUtf8) {
  // A Windows-1252 hit counts if the content as a whole is not valid UTF-8. Typed Ã¶ becomes C3
  // B6: in "schön" these bytes are a proper ö and do not count, but with FF before or behind them
  // they do. The last content, 41 01, is the UTF-16 little endian form of Ł, which must not be
  // found in content searched as bytes.
  const struct {
    const char* name;
    std::string content;
    std::string text;
    bool found;
  } cases[] = {
      {"the umlaut of a Windows-1252 file",
       "Gr\xF6\xDF"
       "e",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       true},
      {"the same bytes with NULs dropped from a binary file",
       "xx\x01Gr\xF6\xDF"
       "e\x02",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       true},
      {"a euro sign", "5 \x80", "5 \xE2\x82\xAC", true},
      // C3 B6 is ö in UTF-8 and the two characters Ã¶ in Windows-1252.
      {"Windows-1252 bytes that are UTF-8 in a UTF-8 file", "sch\xC3\xB6n", "\xC3\x83\xC2\xB6",
       false},
      {"the same bytes in a file with a byte that is no UTF-8", "sch\xC3\xB6n \xFF",
       "\xC3\x83\xC2\xB6", true},
      {"a bad byte before them", "\xFF sch\xC3\xB6n", "\xC3\x83\xC2\xB6", true},
      {"a typed text of no Windows-1252 form", "\x41\x01", "\xC5\x81", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodedTextMatcher matcher(c.text, "", {});
    // FileEncoding::Bytes is passed directly, so no recognition step can change how these short
    // contents are read.
    EXPECT_EQ(matcher.ContentMatches(c.content, FileEncoding::Bytes), c.found);
  }
}

// Both forms of a text are looked for in one scan; the bytes' validity, where it must decide,
// is the whole content's, wherever the byte that is no UTF-8 stands.
TEST(EncodedTextMatcherTest, EitherFormCountsByTheWholeContent) {
  // "\xC3\x83\xC2\xB6" is typed Ã¶, whose Windows-1252 form C3 B6 is the UTF-8 of ö.
  const std::string mojibake = "\xC3\x83\xC2\xB6";
  // Takes 7 bytes in UTF-8 and 5 in Windows-1252, where ö and ß shrink to F6 and DF.
  const std::string groesse =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  const std::string longText =
      "Die Gr\xC3\xB6\xC3\x9F"
      "e der Nadel im Heuhaufen der Scheune";
  // Word rule and validity act together in "aö ö" with FF at the end: the first C3 B6 fails
  // because of the a before it, the search goes on to the second between blanks, and that one
  // counts since FF makes the content invalid. With two texts, each may be found in either form,
  // but one found only in its other form needs such an invalid byte.
  const struct {
    const char* name;
    std::string content;
    std::string primary;
    std::string second;
    bool wholeWord;
    bool found;
  } cases[] = {
      {"both forms in one file",
       "Gr\xF6\xDF"
       "e und Gr\xC3\xB6\xC3\x9F"
       "e",
       groesse, "", false, true},
      {"the other form first in valid UTF-8, then the typed one", "sch\xC3\xB6n und " + mojibake,
       mojibake, "", false, true},
      {"the other form many times in valid UTF-8", "\xC3\xB6\xC3\xB6 x \xC3\xB6", mojibake, "",
       false, false},
      {"a byte that is no UTF-8 far after the other form",
       "sch\xC3\xB6n" + std::string(5000, 'x') + "\xFF", mojibake, "", false, true},
      {"a byte that is no UTF-8 far before the other form",
       "\xFF" + std::string(5000, 'x') + "sch\xC3\xB6n", mojibake, "", false, true},
      {"the other form as a word, valid UTF-8", "a \xC3\xB6 b", mojibake, "", true, false},
      {"the other form inside a word, then as one, not UTF-8", "a\xC3\xB6 \xC3\xB6 \xFF", mojibake,
       "", true, true},
      {"the second text only in the other form, valid UTF-8", "Nadel sch\xC3\xB6n", "Nadel",
       mojibake, false, false},
      {"the second text only in the other form, not UTF-8", "Nadel sch\xC3\xB6n \xFF", "Nadel",
       mojibake, false, true},
      {"both texts only in their other forms, valid UTF-8", "sch\xC3\xB6n \xC3\xA4", mojibake,
       "\xC3\x83\xC2\xA4", false, false},
      {"both texts only in their other forms, not UTF-8", "sch\xC3\xB6n \xC3\xA4\xFF", mojibake,
       "\xC3\x83\xC2\xA4", false, true},
      {"a long text in Windows-1252", "x " + *Windows1252Form(longText) + " x", longText, "", false,
       true},
      {"a long text in Windows-1252 as a word", "x" + *Windows1252Form(longText), longText, "",
       true, false},
      {"a long text typed", "x " + longText, longText, "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodedTextMatcher matcher(c.primary, c.second, {false, c.wholeWord});
    EXPECT_EQ(matcher.ContentMatches(c.content, FileEncoding::Bytes), c.found);
  }
}

TEST(EncodedTextMatcherTest, WholeWordsInWindows1252) {
  const std::string text =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  const EncodedTextMatcher matcher(text, "", {false, true});
  // The n behind the e is a letter, so the occurrence is part of a longer word.
  EXPECT_FALSE(
      matcher.ContentMatches("Die Gr\xF6\xDF"
                             "en",
                             FileEncoding::Bytes));
  // Here the letter stands in front; one side is enough to reject.
  EXPECT_FALSE(
      matcher.ContentMatches("XGr\xF6\xDF"
                             "e",
                             FileEncoding::Bytes));
  // A rejected occurrence does not end the search: the first has X before it and n behind it, the
  // second stands between a blank and a full stop and counts.
  EXPECT_TRUE(
      matcher.ContentMatches("XGr\xF6\xDF"
                             "en Gr\xF6\xDF"
                             "e.",
                             FileEncoding::Bytes));
}

TEST(EncodedTextMatcherTest, UnitsOfUtf16AreNotSearchedAsBytes) {
  // The typed form's bytes at an odd offset of UTF-16 units: no occurrence.
  const EncodedTextMatcher matcher("AB", "", {true, false});
  // The bytes are 20 41 00 42 00 20, so 41 00 42 00 stands at offset 1, across the two-byte units.
  // The suffix s keeps the NULs, which would otherwise end the string.
  EXPECT_FALSE(matcher.ContentMatches(" A\0B\0 "s, FileEncoding::Utf16Le));
  EXPECT_TRUE(matcher.ContentMatches("A\0B\0"s, FileEncoding::Utf16Le));
  // Big endian AB is 00 41 00 42, which these four bytes do not hold.
  EXPECT_FALSE(matcher.ContentMatches("A\0B\0"s, FileEncoding::Utf16Be));
  // A UTF-16 file is searched in UTF-16 only: its bytes read as bytes hold "AB" too.
  EXPECT_FALSE(matcher.ContentMatches("xxABxx"s, FileEncoding::Utf16Le));
}

TEST(EncodedTextMatcherTest, MatchesNamesWrittenInWindows1252) {
  const std::string groesse =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  // Names are read in the same two forms as contents, but the texts combine differently. A file
  // name matches if second is found though primary is not, and also if primary is empty; a
  // directory name matches in neither case.
  const struct {
    const char* name;
    std::string fileName;
    std::string primary;
    std::string second;
    bool matchCase;
    bool fileMatches;
    bool directoryMatches;
  } cases[] = {
      {"Windows-1252 name",
       "Gr\xF6\xDF"
       "e.txt",
       groesse, "", false, true, true},
      {"UTF-8 name",
       "Gr\xC3\xB6\xC3\x9F"
       "e.txt",
       groesse, "", false, true, true},
      {"Windows-1252 name, other case",
       "GR\xF6\xDF"
       "E.txt",
       groesse, "", false, true, true},
      {"Windows-1252 name, other case with match case",
       "GR\xF6\xDF"
       "E.txt",
       groesse, "", true, false, false},
      {"capital umlaut does not fold",
       "Gr\xD6\xDF"
       "e.txt",
       groesse, "", false, false, false},
      {"second text in a Windows-1252 name",
       "Gr\xF6\xDF"
       "e.txt",
       "Nadel", groesse, false, true, false},
      {"a valid UTF-8 name is not read as Windows-1252", "sch\xC3\xB6n", "\xC3\x83\xC2\xB6", "",
       false, false, false},
      {"ASCII text in a Windows-1252 name",
       "Gr\xF6\xDF"
       "e.txt",
       ".TXT", "", false, true, true},
      {"empty primary text, every file", "x\xF6", "", "", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodedTextMatcher matcher(c.primary, c.second, {c.matchCase, false});
    EXPECT_EQ(matcher.FileNameMatches(c.fileName), c.fileMatches);
    EXPECT_EQ(matcher.DirectoryNameMatches(c.fileName), c.directoryMatches);
  }
}

}  // namespace
