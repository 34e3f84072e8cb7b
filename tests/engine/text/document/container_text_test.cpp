// The viewer's text of documents, compressed files and archive members, read from files the test
// writes: each format with the name the encoding panel shows, nested members, and damaged,
// hostile or missing ones.
#include "engine/text/document/container_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_fixture.h"
#include "temp_tree.h"
#include "told_size_file_system.h"

using namespace std::string_literals;

namespace {

// Stands for poppler, which the engine's tests do not link: the bytes as the page's text.
class PdfBytesAsText : public PdfTextSource {
 public:
  DocumentText Text(std::string_view bytes, const DocumentTextLimits&) override {
    // The prefix shows that the text came through this reader, and the line feed at the end lets a
    // test see it turned into CR LF.
    return {DocumentOutcome::Ok, "Seite " + std::string(bytes) + "\n"};
  }
};

// A reader that works but finds nothing, as with a PDF made of scanned pages.
class PdfWithoutText : public PdfTextSource {
 public:
  DocumentText Text(std::string_view, const DocumentTextLimits&) override {
    return {DocumentOutcome::NoText, {}};
  }
};

ContainerText TextOf(const TempTree& tree, const std::string& name,
                     const std::vector<std::string>& members, ContainerTextRequest request = {}) {
  PdfBytesAsText pdf;
  if (request.Pdf == nullptr) request.Pdf = &pdf;
  return ContainerTextOf(SystemFileSystem(), tree.Path(name), members, request);
}

struct TextCase {
  const char* Name;
  std::string FileName;
  std::string Bytes;
  // The chain of names from the outer archive inwards. It is empty when the file itself is the
  // document or the lone compressed file.
  std::vector<std::string> Members;
  std::string Text;
  std::string Format;
};

TEST(ContainerTextTest, GivesEachFormatsTextAndNamesIt) {
  // A little-endian byte order mark and five characters of two bytes each. The s suffix is needed
  // for the NULs among them.
  const std::string utf16 = "\xFF\xFEG\0r\0\xFC\0\xDF\0\n\0"s;
  const std::string inner = ArchiveOf(ArchiveFormat::TarGz, {{"notiz.txt", "tief drin\n"}});
  // Line feeds come out as CR LF, but a last line without one gets none. The format names the
  // innermost container, followed by the encoding unless the member is plain ASCII; a document
  // inside an archive goes by its own format alone.
  const std::vector<TextCase> cases = {
      {"docx", "a.docx", DocxOf({"Hallo Welt", "Zweite"}), {}, "Hallo Welt\r\nZweite\r\n", "DOCX"},
      {"xlsx",
       "a.xlsx",
       XlsxOf({{"Name", "Wert"}, {"M\xC3\xBCller", "3"}}),
       {},
       "Name\tWert\r\nM\xC3\xBCller\t3\r\n",
       "XLSX"},
      {"odt", "a.odt", OdtOf({"Brief", "Gru\xC3\x9F"}), {}, "Brief\r\nGru\xC3\x9F\r\n", "ODT"},
      {"epub", "a.epub", EpubOf({"Kapitel eins"}), {}, "Kapitel eins\r\n", "EPUB"},
      {"pdf through the reader given", "a.pdf", "%PDF", {}, "Seite %PDF\r\n", "PDF"},
      {"zip member in UTF-8",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"x.txt", "x"},
                                      {"2024/notiz.txt",
                                       "Gr\xC3\xBC\xC3\x9F"
                                       "e\nzwei"}}),
       {"2024/notiz.txt"},
       "Gr\xC3\xBC\xC3\x9F"
       "e\r\nzwei",
       "zip: UTF w/o BOM"},
      {"tar.gz member in UTF-16",
       "a.tar.gz",
       ArchiveOf(ArchiveFormat::TarGz, {{"u.txt", utf16}}),
       {"u.txt"},
       "Gr\xC3\xBC\xC3\x9F\r\n",
       "tar.gz: UTF-16 LE wBOM"},
      {"7z member in Windows-1252",
       "a.7z",
       ArchiveOf(ArchiveFormat::SevenZip, {{"w.txt", "Gr\xFC\xDF"}}),
       {"w.txt"},
       "Gr\xC3\xBC\xC3\x9F",
       "7z: Windows-1252"},
      {"plain ASCII names no encoding",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"a.txt", "abc"}}),
       {"a.txt"},
       "abc",
       "zip"},
      {"RTF member converted",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"b.rtf", R"({\rtf1\ansi Hallo \b fett\b0\par})"}}),
       {"b.rtf"},
       "Hallo fett",
       "zip"},
      {"a member of an archive inside the archive",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"innen.tar.gz", inner}}),
       {"innen.tar.gz", "notiz.txt"},
       "tief drin\r\n",
       "tar.gz"},
      {"a document inside an archive",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"b/bericht.docx", DocxOf({"Quartal"})}}),
       {"b/bericht.docx"},
       "Quartal\r\n",
       "DOCX"},
      {"a lone compressed file", "x.log.gz", GzipOf("Zeile\n"), {}, "Zeile\r\n", "gz"},
      {"a compressed file inside an archive",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"n.txt.gz", GzipOf("gepackt")}}),
       {"n.txt.gz"},
       "gepackt",
       "gz"},
      {"a member named like a way out is only a name",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"../../aussen.txt", "drinnen"}}),
       {"../../aussen.txt"},
       "drinnen",
       "zip"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TempTree tree;
    // Two levels deep on purpose: seen from d/e, the member name ../../aussen.txt leads to the
    // file written below. If that name were ever followed on disk, the text would be "draussen"
    // and not "drinnen".
    tree.Dir("d/e");
    tree.File("d/e/" + c.FileName, c.Bytes);
    tree.File("aussen.txt", "draussen");
    const ContainerText text = TextOf(tree, "d/e/" + c.FileName, c.Members);
    EXPECT_EQ(text.Outcome, ContainerTextOutcome::Ok);
    EXPECT_EQ(text.Text, c.Text);
    EXPECT_EQ(text.Format, c.Format);
    EXPECT_FALSE(text.Cut);
  }
}

TEST(ContainerTextTest, BinaryMemberKeepsItsBytesAndNamesNoEncoding) {
  TempTree tree;
  // The first two bytes are the byte order mark of UTF-16. A binary view must neither decode by it
  // nor name an encoding; of the five bytes only the NUL is absent from the text expected.
  tree.File("a.zip", ArchiveOf(ArchiveFormat::Zip, {{"p.bin", "\xFF\xFEG\0r"s}}));
  ContainerTextRequest request;
  request.Binary = true;
  const ContainerText text = TextOf(tree, "a.zip", {"p.bin"}, request);
  EXPECT_EQ(text.Outcome, ContainerTextOutcome::Ok);
  EXPECT_EQ(text.Text, "\xFF\xFEGr");
  EXPECT_EQ(text.Format, "zip");
}

TEST(ContainerTextTest, MemberPastTheTextLimitIsCut) {
  TempTree tree;
  tree.File("a.tar.gz", ArchiveOf(ArchiveFormat::TarGz, {{"lang.txt", std::string(5000, 'x')}}));
  ContainerTextRequest request;
  request.TextLimit = 1000;
  const ContainerText text = TextOf(tree, "a.tar.gz", {"lang.txt"}, request);
  EXPECT_EQ(text.Outcome, ContainerTextOutcome::Ok);
  EXPECT_TRUE(text.Cut);
  // Only the first 1000 characters are compared, so the test does not settle whether a little more
  // may follow them.
  EXPECT_EQ(text.Text.substr(0, 1000), std::string(1000, 'x'));
}

struct FailureCase {
  const char* Name;
  std::string FileName;
  std::string Bytes;
  std::vector<std::string> Members;
  ContainerTextOutcome Outcome;
};

// Depth counts the archives, the outermost included: 1 gives a zip with unten.txt directly inside,
// and each further level wraps the result as stufe.zip. A chain for depth 4 therefore names
// stufe.zip three times before unten.txt.
std::string NestedZips(int depth) {
  std::string archive = ArchiveOf(ArchiveFormat::Zip, {{"unten.txt", "unten"}});
  for (int level = 1; level < depth; ++level)
    archive = ArchiveOf(ArchiveFormat::Zip, {{"stufe.zip", archive}});
  return archive;
}

TEST(ContainerTextTest, DamagedHostileAndMissingMembersTellWhy) {
  const std::string zip = ArchiveOf(ArchiveFormat::Zip, {{"a.txt", "Text"}});
  // Two thousand differing lines pack to far more than 200 bytes, so the cut falls inside the
  // member's data and also removes the directory at the end of the zip.
  std::string longer;
  for (int line = 0; line < 2000; ++line) longer += "Zeile " + std::to_string(line) + "\n";
  const std::string cutShort = ArchiveOf(ArchiveFormat::Zip, {{"a.txt", longer}}).substr(0, 200);
  // Missing covers a wrong name as well as a chain that does not fit the file, such as one through
  // a text file or into a docx. The last row packs 20 << 20 equal bytes, about 21 million, into a
  // small zip, so the size unpacked has to trigger the limit and not the size of the file.
  const std::vector<FailureCase> cases = {
      {"no such member", "a.zip", zip, {"b.txt"}, ContainerTextOutcome::Missing},
      {"a chain through a file that is no archive",
       "a.zip",
       zip,
       {"a.txt", "b.txt"},
       ContainerTextOutcome::Missing},
      {"an archive but no member named", "a.zip", zip, {}, ContainerTextOutcome::Missing},
      {"a document with a member named",
       "a.docx",
       DocxOf({"x"}),
       {"word/document.xml"},
       ContainerTextOutcome::Missing},
      {"garbage named zip",
       "a.zip",
       "kein Archiv, nur Text",
       {"a.txt"},
       ContainerTextOutcome::Damaged},
      {"a zip cut short inside its member",
       "a.zip",
       cutShort,
       {"a.txt"},
       ContainerTextOutcome::Damaged},
      {"garbage named docx", "a.docx", "kein Dokument", {}, ContainerTextOutcome::Damaged},
      {"a damaged docx inside a zip",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"b.docx", "kaputt"}}),
       {"b.docx"},
       ContainerTextOutcome::Damaged},
      {"an encrypted member",
       "a.zip",
       ZipOf({{"a.txt", "geheim"}}, "kennwort"),
       {"a.txt"},
       ContainerTextOutcome::Encrypted},
      {"nesting past the depth opened",
       "a.zip",
       NestedZips(4),
       {"stufe.zip", "stufe.zip", "stufe.zip", "unten.txt"},
       ContainerTextOutcome::TooDeep},
      {"a member unpacking past its budget",
       "a.zip",
       ArchiveOf(ArchiveFormat::Zip, {{"null.txt", std::string(20 << 20, '0')}}),
       {"null.txt"},
       ContainerTextOutcome::ExpansionLimit},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TempTree tree;
    tree.File(c.FileName, c.Bytes);
    const ContainerText text = TextOf(tree, c.FileName, c.Members);
    EXPECT_EQ(text.Outcome, c.Outcome);
    // No failure may hand out a part of the text, not even where some of the member could still be
    // unpacked.
    EXPECT_EQ(text.Text, "");
  }
}

// The counterpart to the TooDeep row above: a.zip and two nested zips make three archives, the
// most that are opened.
TEST(ContainerTextTest, ThirdLevelIsStillOpened) {
  TempTree tree;
  tree.File("a.zip", NestedZips(3));
  const ContainerText text = TextOf(tree, "a.zip", {"stufe.zip", "stufe.zip", "unten.txt"});
  EXPECT_EQ(text.Outcome, ContainerTextOutcome::Ok);
  EXPECT_EQ(text.Text, "unten");
}

TEST(ContainerTextTest, PdfWithoutTextOrWithoutReader) {
  TempTree tree;
  tree.File("scan.pdf", "%PDF");
  ContainerTextRequest request;
  PdfWithoutText pdf;
  request.Pdf = &pdf;
  EXPECT_EQ(TextOf(tree, "scan.pdf", {}, request).Outcome, ContainerTextOutcome::NoText);
  // Calls the function directly because TextOf would fill in a reader. Without one, a PDF counts
  // as having no text and not as damaged.
  EXPECT_EQ(ContainerTextOf(SystemFileSystem(), tree.Path("scan.pdf"), {}, {}).Outcome,
            ContainerTextOutcome::NoText);
}

// An archive too large to be held whole is read from its file, seeking where the file can; from
// one that cannot seek, a 7z (its index at its end) cannot be read.
TEST(ContainerTextTest, LargeArchiveIsReadFromItsFile) {
  // The text wanted is in the second member, so reading the first one by mistake would give "heu".
  const std::string sevenZip =
      ArchiveOf(ArchiveFormat::SevenZip, {{"a.txt", "heu"}, {"b/c.txt", "die nadel"}});
  struct Case {
    const char* name;
    bool seekable;
    ContainerTextOutcome outcome;
    std::string text;
  } const cases[] = {
      {"seekable", true, ContainerTextOutcome::Ok, "die nadel"},
      {"read on only", false, ContainerTextOutcome::Damaged, ""},
  };
  TempTree tree;
  tree.File("gross.7z", sevenZip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The archive on disk is tiny; 100 << 20, or 104,857,600, is passed as a number so that no
    // file of that size has to be written.
    ToldSizeFileSystem files(std::int64_t{100} << 20, c.seekable);
    const std::vector<std::string> member = {"b/c.txt"};
    const ContainerText text = ContainerTextOf(files, tree.Path("gross.7z"), member, {});
    EXPECT_EQ(text.Outcome, c.outcome);
    EXPECT_EQ(text.Text, c.text);
  }
}

TEST(ContainerTextTest, MissingFileIsUnreadable) {
  TempTree tree;
  const ContainerText text = TextOf(tree, "weg.zip", {"a.txt"});
  EXPECT_EQ(text.Outcome, ContainerTextOutcome::Unreadable);
  // The system's error code is passed on, so a caller can tell a file that is not there from one
  // that failed otherwise.
  EXPECT_EQ(text.Error, ENOENT);
}

// With a member named, the answer is yes whatever the search setting. Without one, it takes the
// document search and a name that is a document or a lone compressed file, in either case of
// letters; a plain zip or text file stays out.
TEST(ContainerTextTest, WhichLinesShowContainerText) {
  struct Case {
    const char* FileName;
    std::vector<std::string> Members;
    bool SearchDocuments;
    bool Shown;
  };
  // The range-based for keeps this temporary vector alive until the loop ends, so the reference to
  // each case stays valid.
  for (const Case& c : std::vector<Case>{
           {"a.zip", {"b.txt"}, false, true},
           {"a.zip", {"b.txt"}, true, true},
           {"a.docx", {}, true, true},
           {"a.PDF", {}, true, true},
           {"x.log.gz", {}, true, true},
           {"a.docx", {}, false, false},
           {"x.log.gz", {}, false, false},
           {"a.zip", {}, true, false},
           {"a.txt", {}, true, false},
       }) {
    SCOPED_TRACE(c.FileName + std::string(c.SearchDocuments ? " searched" : ""));
    EXPECT_EQ(ShowsContainerText(c.FileName, c.Members, c.SearchDocuments), c.Shown);
  }
}

}  // namespace
