/*
 * Pins down what RtfToPlainText returns, down to the exact byte. The table tests pass their rows
 * to ExpectConversions, which converts each source and compares the result. Results can mix
 * encodings: a hex escape comes out as its single code page byte, while a Unicode escape comes out
 * as UTF-8. Broken RTF still yields the text read up to the damage, and input without the RTF
 * start comes back as it is. The last two tests look at cost instead: one converts in a child
 * process with little address space, the other checks output size on random input.
 */
#include "engine/text/rtf_to_text.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

struct RtfCase {
  const char* name;
  std::string rtf;
  std::string expected;
};

// Uses EXPECT_EQ so that one failing row does not hide the rows after it. The trace carries the
// row's name, because all failures here would otherwise point at the same source line.
void ExpectConversions(std::initializer_list<RtfCase> cases) {
  for (const RtfCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RtfToPlainText(c.rtf), c.expected);
  }
}

// Only one closing paragraph mark is dropped: A\par\par keeps the first and gives "A\r\n", while a
// closing \line is kept. In the row with tab and hyphens, \~ becomes the byte A0, \- vanishes and
// \_ becomes a plain hyphen. Its expected literal is split because \xA0 directly followed by "cd"
// would be read as one longer hex escape.
TEST(RtfToTextTest, ReadsTextAndControlWords) {
  ExpectConversions({
      {"paragraphs", R"({\rtf1\ansi\deff0 Hello\par World\par})", "Hello\r\nWorld"},
      {"only one final paragraph mark is dropped", R"({\rtf1 A\par\par})", "A\r\n"},
      {"final mark followed by formatting", R"({\rtf1 A\par\pard\plain })", "A"},
      {"a final line break stays", R"({\rtf1 A\line})", "A\r\n"},
      {"backslash before a line end is a paragraph", "{\\rtf1 a\\\nb}", "a\r\nb"},
      {"raw line ends are ignored", "{\\rtf1 Hel\r\nlo\r}", "Hello"},
      {"one delimiter space is eaten", R"({\rtf1\b bold\b0  text})", "bold text"},
      {"numeric parameters", R"({\rtf1\fs24 x\li-720 y\sb120z})", "xyz"},
      {"escaped braces and backslash", R"({\rtf1 a\\b\{c\}d})", "a\\b{c}d"},
      {"tab, no-break space, hyphens", R"({\rtf1 a\tab b\~c\-d\_e})",
       "a\tb\xA0"
       "cd-e"},
      {"named characters", R"({\rtf1\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
       "\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
      {"groups nest", R"({\rtf1 a{\b b{\i c}}d})", "abcd"},
      {"text after the last brace is ignored", R"({\rtf1 a}garbage{\rtf1 b})", "a"},
  });
}

TEST(RtfToTextTest, ReadsAWordPadDocument) {
  // The s suffix keeps the closing NUL, which a conversion from a plain literal would cut off. The
  // font table and the \* group must vanish, and so must the raw line ends between the control
  // words and the bytes after the last brace.
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 "
      "Calibri;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Gr\\'fc\\'dfe aus M\\'fcnchen\\par\r\n"
      "Zweite Zeile\\par\r\n}\r\n\0"s;  // WordPad ends its files with a NUL
  EXPECT_EQ(RtfToPlainText(rtf),
            "Gr\xFC\xDF"
            "e aus M\xFCnchen\r\nZweite Zeile");
}

TEST(RtfToTextTest, KeepsCodePageBytesAndConvertsUnicode) {
  ExpectConversions({
      {"hex escape keeps the byte", R"({\rtf1 K\'e4se \'C4})", "K\xE4se \xC4"},
      {"unicode with its fallback", R"({\rtf1 \u8364?5})", "\u20AC5"},
      {"negative unicode", R"({\rtf1\u-24?})", "\uFFE8"},
      {"surrogate pair", R"({\rtf1\u-10179?\u-8704?})", "\U0001F600"},
      {"fallback as hex escape", R"({\rtf1\u228\'e4 rest})", "\u00E4 rest"},
      {"fallback as control word", R"({\rtf1\u8212\emdash x})", "\u2014x"},
      {"no fallback with uc0", R"({\rtf1\uc0\u228 x})", "\u00E4x"},
      {"two fallbacks with uc2", R"({\rtf1\uc2\u228\'61\'65x})", "\u00E4x"},
      {"a group ends the fallback", R"({\rtf1\uc2\u228 x{\b y}})", "\u00E4y"},
      {"uc is local to its group", R"({\rtf1{\uc0\u228 a}\u228 bc})", "\u00E4a\u00E4c"},
  });
}

// In the \bin4 row the first four braces are picture data and only the fifth closes the group.
// Reading the data as syntax would end the document early and lose the b.
TEST(RtfToTextTest, SkipsHiddenDestinations) {
  ExpectConversions({
      {"tables and info",
       R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;})"
       R"({\stylesheet{\s0 Normal;}}{\info{\title T}{\author Me}}Body})",
       "Body"},
      {"ignorable groups", R"({\rtf1 a{\*\generator Riched20;}b{\*\unknown {nested}}c})", "abc"},
      {"field keeps its result",
       R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "x"}}{\fldrslt{link}}} now})", "see link now"},
      {"header and footer", R"({\rtf1{\header Head}{\footerr Foot}Text})", "Text"},
      {"list numbering", R"({\rtf1{\pntext\f1\'b7\tab}Item})", "Item"},
      {"binary picture data", R"({\rtf1 a{\pict\bin4 }}}}}b})", "ab"},
      {"picture hex data", R"({\rtf1 a{\pict\pngblip 89504e47}b})", "ab"},
  });
}

TEST(RtfToTextTest, MalformedInputYieldsTheTextReadSoFar) {
  ExpectConversions({
      {"missing closing braces", R"({\rtf1 Hello{\b World)", "HelloWorld"},
      {"extra closing braces", R"({\rtf1 a}}})", "a"},
      {"truncated control word", R"({\rtf1 Hello\pa)", "Hello"},
      {"truncated after a backslash", "{\\rtf1 Hello\\", "Hello"},
      {"truncated hex escape", R"({\rtf1 Hello\'e)", "Hello"},
      {"hex escape without digits", R"({\rtf1 a\'zz})", "azz"},
      {"truncated destination", R"({\rtf1 Hi{\fonttbl{\f0 Ar)", "Hi"},
      {"binary length beyond the end", R"({\rtf1 a{\pict\bin999 xy)", "a"},
      {"huge parameters", R"({\rtf1\uc99999999999999 \u228 abc{}d\fs-99999999999 e})", "\u00E4de"},
  });
}

TEST(RtfToTextTest, ReturnsOtherTextUnchanged) {
  ExpectConversions({
      {"plain text", "plain text {\\rtf1 x}", "plain text {\\rtf1 x}"},
      {"leading blank", " {\\rtf1 x}", " {\\rtf1 x}"},
      {"prefix too short", "{\\rt", "{\\rt"},
      {"empty", "", ""},
  });
}

// Wraps the text in balanced braces, so the groups around it close again and the caller's own
// closing brace still ends the document.
std::string Nested(std::string_view inside, std::size_t depth) {
  return std::string(depth, '{') + std::string(inside) + std::string(depth, '}');
}

// Braces must be counted at any depth. If those beyond some limit were missed, an inner brace
// could pass for the document's end and drop the "c", or the end could be overlooked and "tail" be
// added.
TEST(RtfToTextTest, DeepNestingKeepsTextAndTheDocumentsEnd) {
  ExpectConversions({
      {"text inside and after deep nesting", "{\\rtf1 a" + Nested("b", 5000) + "c}tail", "abc"},
      {"the end is the document's own last brace", "{\\rtf1 a" + Nested("", 3000) + "}x{b}", "a"},
      {"hidden groups inside nesting", "{\\rtf1 a" + Nested("{\\*\\x hidden}b", 300) + "c}", "abc"},
      {"formatting groups deep inside", "{\\rtf1 " + Nested("{\\b x}{\\i y}", 2000) + "}", "xy"},
  });
}

#if !defined(__SANITIZE_ADDRESS__)
// Converts under a limit of a little more address space than the process holds already, and
// exits 0 when the text is the one expected.
[[noreturn]] void ConvertWithLittleMemory(const std::string& rtf, const std::string& expected) {
  // The first field of statm is the total program size in pages.
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const auto limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + (64 << 20));
  const rlimit address{limit, limit};
  // Lowers the limit for the whole process, so this may run only in the child of a death test.
  setrlimit(RLIMIT_AS, &address);
  // Leaves at once, without static destructors or exit handlers, so the exit code depends on the
  // comparison alone.
  std::_Exit(RtfToPlainText(rtf) == expected ? 0 : 1);
}
#endif

// Memory grows with the nesting only up to a fixed depth: a file of nothing but opening braces
// converts within a limit far below one group state per brace.
TEST(RtfToTextTest, NestingTakesBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves address space beyond any limit";
#else
  // These are 16,777,216 braces, so even four bytes of state for each would use up the 64 MiB of
  // headroom.
  constexpr std::size_t kBraces = std::size_t{16} << 20;
  const std::string rtf = "{\\rtf1 a" + Nested("b", kBraces) + "c}";
  // This style runs the test binary again for the child, which builds the input before it measures
  // its size and sets the limit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ConvertWithLittleMemory(rtf, "abc"), testing::ExitedWithCode(0), "");
#endif
}

// Arbitrary bytes, rich in RTF syntax, never crash or read past the end, and never give more text
// than they hold: no construct yields more bytes than it is written with.
TEST(RtfToTextTest, SurvivesRandomInput) {
  const std::string pieces[] = {"{",
                                "}",
                                "\\",
                                "\\'",
                                "\\u",
                                "\\uc",
                                "-",
                                "9",
                                "0",
                                " ",
                                "a",
                                "\\par",
                                "\\*",
                                "\\bin",
                                "e4",
                                "\r\n",
                                "\\fonttbl",
                                "\xFF",
                                std::string(1, '\0')};
  std::mt19937 random(5);
  for (int round = 0; round < 3000; ++round) {
    // Input without this start would be returned unchanged, and the parser would not be exercised.
    std::string rtf = "{\\rtf1";
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      rtf += random() % 4 == 0 ? std::string(1, static_cast<char>(random()))
                               : pieces[random() % std::size(pieces)];
    }
    // Holds exactly the input with no terminator after it, so the address sanitizer can see a read
    // past the end.
    const auto buffer = std::make_unique<char[]>(rtf.size());
    std::copy(rtf.begin(), rtf.end(), buffer.get());
    const std::string text = RtfToPlainText(std::string_view(buffer.get(), rtf.size()));
    ASSERT_LE(text.size(), rtf.size()) << "round " << round;
  }
}

}  // namespace
