/*
 * Checks ViewerByteFilter, which makes the bytes of a file readable: control bytes other than TAB
 * are dropped, LF, CR and CR LF each become CR LF, and very long lines are broken. The filter gets
 * the file in chunks and cannot see the next one, while ReferenceFilter has the whole file and
 * looks ahead; both must give the same text wherever the chunks are cut. The table holds both to
 * written-out results, and the random test then measures the filter by the reference.
 */
#include "engine/text/viewer_byte_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The filter byte by byte over the whole file, looking ahead into it: what the chunked filter
// must agree with.
std::string ReferenceFilter(std::string_view file) {
  std::string text;
  int column = 0;
  for (std::size_t i = 0; i < file.size(); ++i) {
    // Read as unsigned, or bytes from 0x80 up could turn negative and be dropped as if they were
    // below 32.
    const auto byte = static_cast<unsigned char>(file[i]);
    const bool nextIsLf = i + 1 < file.size() && file[i + 1] == '\n';
    if (byte == '\n') column = 0;
    if (byte >= 32 || byte == '\t') text += file[i];
    // A CR before LF writes nothing, as the LF gives the break. A long line about to end in LF is
    // not cut either, or an empty line would appear: 1002 bytes and LF give one break, 1002 bytes
    // and CR LF give two.
    if (byte == '\n' || (byte == '\r' && !nextIsLf) || (column > 1000 && !nextIsLf)) {
      text += "\r\n";
      column = 0;
    }
    // This runs after a reset too, so the first byte of the file has column 0 but the first byte
    // after a break has column 1. A cut at column 1001 thus falls after 1002 bytes at first and
    // after 1001 from then on. Dropped bytes count as well.
    ++column;
  }
  return text;
}

std::string Filtered(const std::vector<std::string_view>& chunks) {
  ViewerByteFilter filter;
  std::string text;
  // No call marks the end of the file, so the filter has to write the break for a last CR as soon
  // as it is fed.
  for (std::string_view chunk : chunks) filter.Feed(chunk, text);
  return text;
}

std::vector<std::string_view> Pieces(std::string_view file, std::size_t size) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < file.size(); at += size) pieces.push_back(file.substr(at, size));
  return pieces;
}

std::string Line(std::size_t length, char c = 'x') {
  return std::string(length, c);
}

struct FilterCase {
  const char* name;
  std::vector<std::string> chunks;  // the file, as the chunks that are fed
  std::string expected;
};

// Every case is also fed whole, cut in two at every offset and one byte at a time.
TEST(ViewerByteFilterTest, FiltersTheFilesOfTheTable) {
  // 5000 bytes without a break split as 1002 + 3 * 1001 + 995. After 1000 bytes and two NULs the
  // break comes at the second NUL, which stands at column 1001, although neither NUL is written.
  const FilterCase cases[] = {
      {"empty file", {}, ""},
      {"empty chunk", {""}, ""},
      {"LF only", {"one\ntwo\n\nthree"}, "one\r\ntwo\r\n\r\nthree"},
      {"CR only", {"one\rtwo\r\rthree"}, "one\r\ntwo\r\n\r\nthree"},
      {"CR LF stays", {"one\r\ntwo\r\n\r\nthree\r\n"}, "one\r\ntwo\r\n\r\nthree\r\n"},
      {"mixed breaks", {"a\r\nb\nc\rd\n\re"}, "a\r\nb\r\nc\r\nd\r\n\r\ne"},
      {"LF CR is two breaks", {"a\n\rb"}, "a\r\n\r\nb"},
      {"CR CR LF is two breaks", {"a\r\r\nb"}, "a\r\n\r\nb"},
      {"control bytes vanish", {"a\0b\1\2\3\4\5\6\7\x08"s + "c\x0B\x0C\x0E\x1A\x1F" + "d"}, "abcd"},
      {"TAB, blank, DEL and high bytes stay",
       {"\t \x7F\x80\xA4\xC3\xB6\xFF"},
       "\t \x7F\x80\xA4\xC3\xB6\xFF"},
      {"NUL-interleaved UTF-16 becomes readable",
       {"\xFF\xFE"
        "a\0b\0\n\0c\0"s},
       "\xFF\xFE"
       "ab\r\nc"},
      {"UTF-16 CR LF is two breaks: a NUL stands between CR and LF",
       {"a\0\r\0\n\0b\0"s},
       "a\r\n\r\nb"},
      {"UTF-32 mark keeps its FE FF",
       {"\0\0\xFE\xFF\0\0\0a"s},
       "\xFE\xFF"
       "a"},
      {"CR LF split across chunks", {"a\r", "\nb"}, "a\r\nb"},
      {"CR and LF with an empty chunk between", {"a\r", "", "\nb"}, "a\r\nb"},
      {"CR at the end of a chunk, another byte next", {"a\r", "b"}, "a\r\nb"},
      {"CR at the end of the file", {"a\r"}, "a\r\n"},
      {"LF at the end of the file", {"a\n"}, "a\r\n"},
      {"a 5000-byte line",
       {Line(5000)},
       Line(1002) + "\r\n" + Line(1001) + "\r\n" + Line(1001) + "\r\n" + Line(1001) + "\r\n" +
           Line(995)},
      {"a 5000-byte line over many chunks",
       {Line(999), Line(3), Line(2000), Line(1998)},
       Line(1002) + "\r\n" + Line(1001) + "\r\n" + Line(1001) + "\r\n" + Line(1001) + "\r\n" +
           Line(995)},
      {"1001 bytes are not cut", {Line(1001)}, Line(1001)},
      {"1002 bytes at the end of the file", {Line(1002)}, Line(1002) + "\r\n"},
      {"1002 bytes and LF: one break", {Line(1002) + "\n" + "y"}, Line(1002) + "\r\ny"},
      {"1002 bytes and CR LF: the cut and the break",
       {Line(1002) + "\r\ny"},
       Line(1002) + "\r\n\r\ny"},
      {"1002 bytes and CR: one break more", {Line(1002) + "\ry"}, Line(1002) + "\r\n\r\ny"},
      {"1002 bytes, cut, then LF in the next chunk", {Line(1002), "\ny"}, Line(1002) + "\r\ny"},
      {"a later line is cut after 1001 bytes",
       {"a\n" + Line(1002)},
       "a\r\n" + Line(1001) + "\r\nx"},
      {"a later line of 1000 bytes and LF",
       {"a\n" + Line(1000) + "\nb"},
       "a\r\n" + Line(1000) + "\r\nb"},
      {"dropped bytes count in the line", {Line(1000) + "\0\0y"s}, Line(1000) + "\r\ny"},
      {"a dropped byte can end the line", {Line(1001) + "\0"s}, Line(1001) + "\r\n"},
      {"1002 NULs: just a break", {std::string(1002, '\0')}, "\r\n"},
      {"CR LF at the cut", {Line(1001) + "\r\ny"}, Line(1001) + "\r\ny"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file;
    for (const std::string& chunk : c.chunks) file += chunk;
    EXPECT_EQ(ReferenceFilter(file), c.expected);
    EXPECT_EQ(Filtered({c.chunks.begin(), c.chunks.end()}), c.expected);
    EXPECT_EQ(Filtered({file}), c.expected);
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
      const std::string_view whole(file);
      ASSERT_EQ(Filtered({whole.substr(0, cut), whole.substr(cut)}), c.expected) << "cut " << cut;
    }
    EXPECT_EQ(Filtered(Pieces(file, 1)), c.expected);
  }
}

TEST(ViewerByteFilterTest, AppendsToTheTextItIsGiven) {
  ViewerByteFilter filter;
  std::string text = "kept";
  filter.Feed("a\r", text);
  // The break for the CR has already gone into the first string, so the LF that opens the next
  // chunk must write nothing.
  std::string next;
  filter.Feed("\nb", next);
  EXPECT_EQ(text, "kepta\r\n");
  EXPECT_EQ(next, "b");
}

// Files of line breaks, control bytes and long runs, cut into chunks at random offsets.
TEST(ViewerByteFilterTest, AgreesWithTheByteByByteFilterOnRandomFiles) {
  std::mt19937 random(20240611);
  const std::string alphabet = "\n\r\0\t\x01\x1F a\x7F\x80\xC3\xB6\xFF"s;
  for (int round = 0; round < 300; ++round) {
    // Breaks from every few bytes to a few per thousand, so that both short lines and cuts occur.
    const int breakEvery = 1 << (round % 11);
    std::string file(random() % 3000, 'x');
    for (char& c : file) {
      if (static_cast<int>(random() % static_cast<unsigned>(breakEvery)) == 0) {
        c = alphabet[random() % alphabet.size()];
      }
    }
    const std::string expected = ReferenceFilter(file);
    for (int chunking = 0; chunking < 20; ++chunking) {
      // Ten of the 20 chunkings use chunks of at most 8 bytes, which often part a CR from its LF;
      // the others allow up to 1500, enough for a whole cut line.
      const std::size_t maxChunk = 1 + random() % (chunking < 10 ? 8 : 1500);
      std::vector<std::string_view> chunks;
      for (std::size_t at = 0; at < file.size();) {
        const std::size_t size = std::min(file.size() - at, random() % (maxChunk + 1));
        // The view is made first because substr on the string itself would return a temporary, and
        // the stored views would outlive it.
        chunks.push_back(std::string_view(file).substr(at, size));
        at += size;
      }
      ASSERT_EQ(Filtered(chunks), expected) << "round " << round << ", chunking " << chunking;
    }
  }
}

}  // namespace
