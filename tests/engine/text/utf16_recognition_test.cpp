/*
 * Checks how RecognizeUtf16 tells UTF-16 text from other files by their first bytes, giving an
 * encoding and the length of the byte order mark. A table covers marks, text without a mark and
 * characters that rule text out, and a second test covers the limit of what is looked at. The last
 * test feeds headers of binary formats and random bytes, which must come out as Bytes. Random
 * input is drawn from fixed seeds, so each run sees the same bytes.
 */
#include "engine/text/utf16_recognition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/text/text_forms.h"

using namespace std::string_literals;

namespace {

// The literal is split because a hex escape takes in every hex digit after it, and the e would
// become part of \x9F.
const std::string kSentence =
    "Die Gr\xC3\xB6\xC3\x9F"
    "e der Nadel";

std::string Le(const std::string& utf8) {
  return *Utf16Form(utf8, false);
}

std::string Be(const std::string& utf8) {
  return *Utf16Form(utf8, true);
}

struct RecognitionCase {
  const char* name;
  std::string firstBytes;
  FileEncoding encoding;
  // Bytes the mark takes up; 0 also for a UTF-32 mark, as such a file counts as Bytes here.
  std::size_t markLength;
};

TEST(Utf16RecognitionTest, TellsTheFilesOfTheTable) {
  const std::string greek = "\xCE\xB1\xCE\xB2\xCE\xB3 ";  // three Greek letters and a blank
  // The UTF-32 little endian mark begins with FF FE, the whole UTF-16 mark, so the two have to be
  // told apart by the bytes after it. Text without a mark may hold a few wide characters: one unit
  // of 10 and two of 16 pass, two of 8 and nine of 12 do not. The s suffix keeps NULs that would
  // otherwise end a literal.
  const RecognitionCase cases[] = {
      {"empty file", "", FileEncoding::Bytes, 0},
      {"little endian mark", "\xFF\xFE" + Le(kSentence), FileEncoding::Utf16Le, 2},
      {"big endian mark", "\xFE\xFF" + Be(kSentence), FileEncoding::Utf16Be, 2},
      {"mark alone", "\xFF\xFE", FileEncoding::Utf16Le, 2},
      {"mark before text of no Latin letters", "\xFE\xFF" + Be(greek + greek),
       FileEncoding::Utf16Be, 2},
      {"UTF-32 little endian mark", "\xFF\xFE\0\0H\0\0\0"s, FileEncoding::Bytes, 0},
      {"UTF-32 big endian mark", "\0\0\xFE\xFF\0\0\0H"s, FileEncoding::Bytes, 0},
      {"little endian without a mark", Le(kSentence), FileEncoding::Utf16Le, 0},
      {"big endian without a mark", Be(kSentence), FileEncoding::Utf16Be, 0},
      {"two characters are enough", Le("Hi"), FileEncoding::Utf16Le, 0},
      {"one character is too few", Le("H"), FileEncoding::Bytes, 0},
      {"an odd last byte is left out", Le("Hallo") + "x", FileEncoding::Utf16Le, 0},
      {"line breaks and tabs are text", Le("a\tb\r\nc\fd"), FileEncoding::Utf16Le, 0},
      {"one wide character in eight", Le("Preis: 5 \xE2\x82\xAC"), FileEncoding::Utf16Le, 0},
      {"two wide characters in eight",
       Le("\xE2\x82\xAC\xE2\x82\xAC"
          "abcdef"),
       FileEncoding::Bytes, 0},
      {"Greek text without a mark", Le(greek + greek + greek), FileEncoding::Bytes, 0},
      {"a surrogate pair", Le("abcdefghijklmn\xF0\x9F\x98\x80"), FileEncoding::Utf16Le, 0},
      {"a first half at the end of what is looked at", Le("abcdefghijklmn") + "\x3D\xD8",
       FileEncoding::Utf16Le, 0},
      {"a first half without its second", Le("abcdefg") + "\x3D\xD8" + Le("hijklmn"),
       FileEncoding::Bytes, 0},
      {"a second half alone", Le("abcdefg") + "\x00\xDE"s + Le("hijklmn"), FileEncoding::Bytes, 0},
      {"a NUL character", Le("abc") + "\0\0"s + Le("def"), FileEncoding::Bytes, 0},
      {"a control character",
       Le("abc\x01"
          "def"),
       FileEncoding::Bytes, 0},
      {"a C1 control character",
       Le("abc\xC2\x85"
          "def"),
       FileEncoding::Bytes, 0},
      {"a noncharacter", Le("abcdefg") + "\xFF\xFF" + Le("hijklmn"), FileEncoding::Bytes, 0},
      {"UTF-8 text", kSentence, FileEncoding::Bytes, 0},
      {"UTF-8 text with a NUL", "Hallo\0Welt"s, FileEncoding::Bytes, 0},
      {"UTF-32 text without a mark", "H\0\0\0a\0\0\0l\0\0\0"s, FileEncoding::Bytes, 0},
      {"NULs between bytes that are controls", "\x01\0\x02\0\x03\0"s, FileEncoding::Bytes, 0},
  };
  for (const RecognitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Utf16Recognition found = RecognizeUtf16(c.firstBytes);
    EXPECT_EQ(found.Encoding, c.encoding);
    EXPECT_EQ(found.MarkLength, c.markLength);
  }
}

TEST(Utf16RecognitionTest, LooksOnlyAtTheFirstBytes) {
  // Each a takes two bytes, so with an even kUtf16ProbeBytes this text fills the probe exactly and
  // anything appended lies beyond it.
  std::string text = Le(std::string(kUtf16ProbeBytes / 2, 'a'));
  EXPECT_EQ(RecognizeUtf16(text + "\x01\x02\x03\x04"s).Encoding, FileEncoding::Utf16Le);
  // This is the low byte of the last unit in the probe: 61 00 becomes 01 00, a control character,
  // which is enough to rule text out.
  text[kUtf16ProbeBytes - 2] = '\x01';
  EXPECT_EQ(RecognizeUtf16(text).Encoding, FileEncoding::Bytes);
}

// Files that hold NULs without being text, made from bytes as such files begin.
std::string Random(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Every second byte is NUL, just as in Latin text in little endian, so that pattern alone cannot
// decide; control values among the numbers, such as 01 00, set them apart.
std::string SmallLittleEndianNumbers(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    bytes += static_cast<char>(random() % 256);
    bytes += '\0';
  }
  return bytes;
}

TEST(Utf16RecognitionTest, TakesNoBinaryFileForText) {
  const std::string elf =
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0\x01\0\0\0"s;
  const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0\0\0\x01\0\x08\x06\0\0\0"s;
  const std::string jpeg = "\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\x01\0H\0H\0\0"s;
  const std::string wave = "RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0"s;
  const std::string zip = "PK\x03\x04\x14\0\0\0\x08\0"s;
  const std::string sqlite = "SQLite format 3\0\x10\0\x01\x01\0\x40\x20\x20"s;
  const std::string object = elf + std::string(40, '\0') + Random(2000, 1);
  // The last row holds 400 bytes of good text before its random bytes, so its rejection has to
  // come from what follows them.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"ELF program", elf + Random(4000, 2)},
      {"object file", object},
      {"PNG image", png + Random(4000, 3)},
      {"JPEG image", jpeg + Random(4000, 4)},
      {"WAVE sound", wave + SmallLittleEndianNumbers(2000, 5)},
      {"ZIP archive", zip + Random(4000, 6)},
      {"SQLite database", sqlite + std::string(4000, '\0')},
      {"zeros", std::string(4096, '\0')},
      {"random bytes", Random(4096, 7)},
      {"small little endian numbers", SmallLittleEndianNumbers(2048, 8)},
      {"text padded with NULs", std::string(100, 'x') + std::string(3996, '\0')},
      {"UTF-16 text that turns into a table", Le(std::string(200, 'a')) + Random(3696, 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecognizeUtf16(c.bytes).Encoding, FileEncoding::Bytes);
  }
  // Random stretches of any length, little and big endian alike.
  for (std::uint32_t seed = 100; seed < 400; ++seed) {
    SCOPED_TRACE(seed);
    // Lengths run from 4 to 100 bytes: seed 100 gives 4 + 3 = 7, and 300 seeds in a row reach each
    // remainder of 97 at least three times.
    EXPECT_EQ(RecognizeUtf16(Random(4 + seed % 97, seed)).Encoding, FileEncoding::Bytes);
  }
}

}  // namespace
