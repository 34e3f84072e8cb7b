/*
 * Checks how an encoding label and the length of a mark are derived from two views of a file: its
 * raw first bytes and its text after the filter has dropped the NULs. A mark in the first bytes
 * wins; without one, the text is searched for umlauts and sharp s in UTF-8. One test writes both
 * views by hand, the other runs the filter and then cuts the mark off.
 */
#include "engine/text/encoding_recognition.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/viewer_byte_filter.h"

using namespace std::string_literals;

namespace {

// firstBytes is raw, text is filtered, and removed counts bytes of text, not of the file. An empty
// label means that nothing was recognised.
struct EncodingCase {
  const char* name;
  std::string firstBytes;
  std::string text;
  std::string_view label;
  std::size_t removed;
};

TEST(EncodingRecognitionTest, NamesTheEncodingsOfTheTable) {
  // Without a mark, a C3 directly followed by one of seven second bytes gives the label: C3 B6
  // does, C3 A9 does not, and in C3 C3 B6 the second C3 still starts a pair.
  const EncodingCase cases[] = {
      {"empty file", "", "", "", 0},
      {"plain text", "wxyz", "wxyz", "", 0},
      {"UTF-8 mark", "\xEF\xBB\xBFx", "\xEF\xBB\xBFxyz", "UTF-8 wBOM", 3},
      {"UTF-8 mark is the whole file", "\xEF\xBB\xBF", "\xEF\xBB\xBF", "UTF-8 wBOM", 3},
      {"UTF-8 mark wins over umlauts", "\xEF\xBB\xBF\xC3", "\xEF\xBB\xBF\xC3\xA4", "UTF-8 wBOM", 3},
      {"UTF-16 big endian mark", "\xFE\xFF\0x"s, "\xFE\xFFx", "UTF-16 wBOM", 2},
      {"UTF-16 little endian mark", "\xFF\xFEx\0"s, "\xFF\xFEx", "UTF-16 wBOM", 2},
      {"UTF-16 mark is the whole file", "\xFF\xFE", "\xFF\xFE", "UTF-16 wBOM", 2},
      {"UTF-16 mark wins over umlauts", "\xFF\xFE\xC3\xA4", "\xFF\xFE\xC3\xA4", "UTF-16 wBOM", 2},
      {"UTF-32 little endian mark is taken as UTF-16", "\xFF\xFE\0\0"s, "\xFF\xFE", "UTF-16 wBOM",
       2},
      {"UTF-32 big endian mark", "\0\0\xFE\xFF"s, "\xFE\xFFx", "UTF-32 wBOM", 2},
      {"two bytes of the UTF-8 mark", "\xEF\xBB", "\xEF\xBB", "", 0},
      {"three bytes of the UTF-32 mark", "\0\0\xFE"s, "\xFE", "", 0},
      {"one byte of the UTF-16 mark", "\xFF", "\xFF", "", 0},
      {"mark bytes later in the file count for nothing", "xy\xFF\xFE", "xy\xFF\xFE", "", 0},
      {"UTF-8 o umlaut", "wxyz", "sch\xC3\xB6n", "UTF w/o BOM", 0},
      {"UTF-8 capital O umlaut", "wxyz", "\xC3\x96l", "UTF w/o BOM", 0},
      {"UTF-8 a umlaut", "wxyz", "K\xC3\xA4se", "UTF w/o BOM", 0},
      {"UTF-8 capital A umlaut", "wxyz", "\xC3\x84pfel", "UTF w/o BOM", 0},
      {"UTF-8 u umlaut", "wxyz", "f\xC3\xBCr", "UTF w/o BOM", 0},
      {"UTF-8 capital U umlaut", "wxyz", "GL\xC3\x9CT", "UTF w/o BOM", 0},
      {"UTF-8 sharp s", "wxyz", "Gru\xC3\x9F", "UTF w/o BOM", 0},
      {"umlaut after other UTF-8 letters", "wxyz", "caf\xC3\xA9 \xC3\x89t\xC3\xA9 \xC3\xBC",
       "UTF w/o BOM", 0},
      {"umlaut right after a lone C3", "wxyz", "\xC3\xC3\xB6", "UTF w/o BOM", 0},
      {"other UTF-8 letters only", "wxyz", "caf\xC3\xA9 \xC3\x89t\xC3\xA9", "", 0},
      {"C3 at the end of the text", "wxyz", "xyz\xC3", "", 0},
      {"second bytes without C3", "wxyz", "\xB6\x96\xA4\x84\xBC\x9C\x9F", "", 0},
      {"Windows-1252 umlauts", "wxyz", "K\xE4se f\xFCr Gru\xDF", "", 0},
      {"C3 and its second byte apart", "wxyz", "\xC3\r\n\xB6", "", 0},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RecognizedEncoding recognized = RecognizeEncoding(c.firstBytes, c.text);
    EXPECT_EQ(recognized.EncodingLabel, c.label);
    EXPECT_EQ(recognized.RemovedLength, c.removed);
  }
}

// The removed length is counted in the filtered text, where a mark's NULs are gone.
TEST(EncodingRecognitionTest, RemovesTheWholeMarkFromTheFilteredText) {
  // The last file has 16 bytes with a mark of 4, but its filtered text is FE FF x y z, so removing
  // 2 leaves xyz.
  const std::string files[] = {
      "\xEF\xBB\xBFxyz",
      "\xFE\xFF\0x\0y\0z"s,
      "\xFF\xFEx\0y\0z\0"s,
      "\0\0\xFE\xFF\0\0\0x\0\0\0y\0\0\0z"s,
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file.size());
    std::string text;
    ViewerByteFilter().Feed(file, text);
    // The mark is read from the raw file, since the filtered text no longer shows whether NULs
    // stood before FE FF.
    const RecognizedEncoding recognized =
        RecognizeEncoding(std::string_view(file).substr(0, kEncodingMarkBytes), text);
    EXPECT_EQ(text.substr(recognized.RemovedLength), "xyz");
  }
}

}  // namespace
