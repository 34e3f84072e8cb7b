// Archives, compressed files and documents searched as a search runs, with and without readers
// ahead: a member is checked like a file and has a line of its own, a document is one result,
// hostile input is left out with its reason, and with the option off nothing changes.
#include "engine/search/container_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "engine/search/result_line_records.h"
#include "engine/search/result_lines.h"
#include "engine/search/search_runner.h"
#include "recording_host.h"
#include "temp_tree.h"
#include "told_size_file_system.h"
#include "zip_fixture.h"

namespace {

// A string rather than a view, so that it can stand among the expected lines of a pane.
const std::string kSep(kSeparatorLine);

// Keeps what each hit line stands for, as the window does, and the members told for -l.
class MemberRecordingHost : public RecordingHost {
 public:
  ResultLineRecords Records;
  std::vector<std::string> Told;  // "directory+name{a:b}" per member hit written

  // The record must be added before the line: LineCount is then the index the line is about to
  // get. After AppendLine it would be one too high, and each record would belong to the line below
  // its own.
  void AppendHitLine(Pane pane, std::string_view line, const ResultHit& hit) override {
    Records.Add(pane, LineCount(pane), hit);
    AppendLine(pane, line);
  }
  void MemberHitWritten(std::string_view directory, std::string_view fileName,
                        std::span<const std::string> members) override {
    std::string told = std::string(directory) + std::string(fileName);
    // The first member is preceded by '{' and each later one by ':', so innen.tgz and
    // tief/unten.txt come out as "{innen.tgz:tief/unten.txt}".
    char between = '{';
    for (const std::string& member : members) told += between + member, between = ':';
    Told.push_back(told + '}');
  }
};

// Stands in for the PDF reader: a PDF's bytes are its text, or name the outcome it gives.
class FakePdfText : public PdfTextSource {
 public:
  // Bytes other than the two key words come back unchanged as the text, so a test file needs no
  // real PDF structure. The limits are not looked at.
  DocumentText Text(std::string_view bytes, const DocumentTextLimits&) override {
    if (bytes == "locked") return {DocumentOutcome::Encrypted, {}};
    if (bytes == "scanned") return {DocumentOutcome::NoText, {}};
    return {DocumentOutcome::Ok, std::string(bytes)};
  }
};

// One complete search, run in the constructor, whose host, state and status can be checked
// afterwards. It has no second search text and takes the files "*"; tests that need a second text,
// a hook or another file system set up their own host and state.
struct Search {
  MemberRecordingHost host;
  SearchRunState state;
  SearchStatus status = SearchStatus::NotRun;

  // The options go both to the host, which is asked for them during the run, and into the query.
  // The PDF source is not owned and has to outlive the constructor; null means that there is no
  // reader for PDFs.
  Search(const TempTree& tree, const SearchOptions& options, const std::string& text, int readers,
         PdfTextSource* pdf = nullptr) {
    host.Current = options;
    state.StartDirectory = tree.Root();
    SearchQuery query{text, "", "*", tree.Root(), options};
    query.Pdf = pdf;
    status =
        RunSearchQuery(query, SystemFileSystem(), host, state, {readers, ProgressFiles::ReadAhead});
  }
};

SearchOptions Documents(bool on = true) {
  SearchOptions options;
  options.SearchDocuments = on;
  return options;
}

// The smallest document with one paragraph and one run. The text goes into the XML as it is, here
// and in the builders below, so it must not contain '&' or '<'.
std::string WordDocument(const std::string& text) {
  return ZipOf(
      {{"word/document.xml",
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        "<w:body><w:p><w:r><w:t>" +
            text + "</w:t></w:r></w:p></w:body></w:document>"}});
}

const char kOpenDocumentStart[] =
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><text:p>)";

// Serves for .odt, .ods and .odp alike: the tests give the same bytes different file names.
std::string OpenDocument(const std::string& text) {
  return ZipOf({{"content.xml",
                 kOpenDocumentStart + text + "</text:p></office:body></office:document-content>"}});
}

// The text is reached only by following the chain: container.xml names book.opf, whose spine
// refers to the item "c", whose manifest entry names c.xhtml. If one of these names is changed,
// the others must follow.
std::string Book(const std::string& text) {
  return ZipOf(
      {{"mimetype", "application/epub+zip"},
       {"META-INF/container.xml",
        R"(<container xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>)"
        R"(<rootfile full-path="book.opf"/></rootfiles></container>)"},
       {"book.opf",
        R"(<package xmlns="http://www.idpf.org/2007/opf"><manifest><item id="c" href="c.xhtml" )"
        R"(media-type="application/xhtml+xml"/></manifest><spine><itemref idref="c"/></spine>)"
        R"(</package>)"},
       {"c.xhtml",
        R"(<html xmlns="http://www.w3.org/1999/xhtml"><body><p>)" + text + "</p></body></html>"}});
}

// The cell holds no text itself: t="s" makes its value 0 an index into the shared strings, where
// the text is the first entry. The sheet and the string table therefore belong together.
std::string Sheet(const std::string& text) {
  return ZipOf(
      {{"xl/sharedStrings.xml",
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>)" + text +
            "</t></si></sst>"},
       {"xl/worksheets/sheet1.xml",
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<sheetData><row><c t="s"><v>0</v></c></row></sheetData></worksheet>)"}});
}

std::string Slides(const std::string& text) {
  return ZipOf({{"ppt/slides/slide1.xml",
                 R"(<p:sld xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                 R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">)"
                 "<p:cSld><p:spTree><p:sp><p:txBody><a:p><a:r><a:t>" +
                     text + "</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>"}});
}

// The same five files under three settings. With documents off, archives are left out by name or
// read as raw bytes; with documents on, the contents are searched although IgnoreZip is set too.
TEST(ContainerContent, OffReadsEveryFileAsBefore) {
  TempTree tree;
  tree.File("notiz.txt", "eine nadel");
  tree.File("roh.zip", WriteArchive(kStoredZip, {{"drin.txt", "nadel roh"}}));
  tree.File("bericht.docx", WordDocument("nadel im bericht"));
  tree.File("brief.odt", OpenDocument("nadel im brief"));
  tree.File("log.txt.gz", Compress(archive_write_add_filter_gzip, "nadel gepackt"));
  struct Case {
    bool documents, ignoreZip;
    std::vector<std::string> contents;
    // In the first case roh.zip must be one of the two, since the second case shows that its raw
    // bytes do hold the text.
    std::int64_t leftOut;  // archive and office files left out for their names
  } const cases[] = {
      {false, true, {kSep, "~/notiz.txt"}, 2},
      // Raw bytes: the stored zip holds the text as it is, the others hold it compressed.
      {false, false, {kSep, "~/notiz.txt", "~/roh.zip *"}, 0},
      {true,
       true,
       {kSep, "~/bericht.docx", "~/brief.odt", "~/log.txt.gz", "~/notiz.txt",
        "~/roh.zip \xC2\xBB drin.txt"},
       0},
  };
  for (const Case& c : cases) {
    // The lines and counts must not depend on whether files are checked ahead, so each case runs
    // without readers and with three.
    for (int readers : {0, 3}) {
      SCOPED_TRACE(std::to_string(c.documents) + std::to_string(c.ignoreZip) + " readers " +
                   std::to_string(readers));
      SearchOptions options = Documents(c.documents);
      options.IgnoreZip = c.ignoreZip;
      // The raw hit in roh.zip is a binary one, shown with " *", and would be missing without this
      // option.
      options.ScanBinFile = true;
      Search run(tree, options, "nadel", readers);
      EXPECT_EQ(run.host.Contents, c.contents);
      EXPECT_EQ(run.state.Skipped.Of(FileSkip::ArchiveOrOffice), c.leftOut);
      // The first line is the separator and each other line is one hit: three lines in the second
      // case make two hits.
      EXPECT_EQ(run.state.ContentHitCount, static_cast<int>(c.contents.size()) - 1);
    }
  }
}

// A hit in an archive is shown as the archive, a "»" (the bytes C2 BB) and the member's path. A
// compressed file or a document has one text only, so its line is just the file's own.
TEST(ContainerContent, AHitInEachFormat) {
  FakePdfText pdf;
  // The member without the text comes first, so a hit shows that the search goes on past it, and
  // the exact comparison below shows that it gets no line.
  const std::vector<ArchiveFixtureMember> members = {{"leer.txt", "nichts"},
                                                     {"ordner/notiz.txt", "die nadel"}};
  struct Case {
    std::string fileName;
    std::string bytes;
    std::string line;  // the one hit's line
  } const cases[] = {
      {"a.zip", WriteArchive(kZip, members), "~/a.zip \xC2\xBB ordner/notiz.txt"},
      {"a.7z", WriteArchive(Format(archive_write_set_format_7zip), members),
       "~/a.7z \xC2\xBB ordner/notiz.txt"},
      {"a.tar", WriteArchive(kTar, members), "~/a.tar \xC2\xBB ordner/notiz.txt"},
      {"a.tgz", WriteArchive(kTarGz, members), "~/a.tgz \xC2\xBB ordner/notiz.txt"},
      {"a.tar.xz",
       WriteArchive(Format(archive_write_set_format_pax_restricted, archive_write_add_filter_xz),
                    members),
       "~/a.tar.xz \xC2\xBB ordner/notiz.txt"},
      {"a.cpio", WriteArchive(Format(archive_write_set_format_cpio_newc), members),
       "~/a.cpio \xC2\xBB ordner/notiz.txt"},
      {"n.txt.gz", Compress(archive_write_add_filter_gzip, "die nadel"), "~/n.txt.gz"},
      {"n.txt.bz2", Compress(archive_write_add_filter_bzip2, "die nadel"), "~/n.txt.bz2"},
      {"n.txt.xz", Compress(archive_write_add_filter_xz, "die nadel"), "~/n.txt.xz"},
      {"n.txt.zst", Compress(archive_write_add_filter_zstd, "die nadel"), "~/n.txt.zst"},
      {"n.txt.lz4", Compress(archive_write_add_filter_lz4, "die nadel"), "~/n.txt.lz4"},
      {"b.docx", WordDocument("die nadel"), "~/b.docx"},
      {"b.xlsx", Sheet("die nadel"), "~/b.xlsx"},
      {"b.pptx", Slides("die nadel"), "~/b.pptx"},
      {"b.odt", OpenDocument("die nadel"), "~/b.odt"},
      {"b.ods", OpenDocument("die nadel"), "~/b.ods"},
      {"b.odp", OpenDocument("die nadel"), "~/b.odp"},
      {"b.epub", Book("die nadel"), "~/b.epub"},
      {"b.pdf", "die nadel", "~/b.pdf"},
      // A document inside an archive is a member, its text searched.
      {"d.zip", ZipOf({{"x/bericht.docx", WordDocument("die nadel")}, {"y.txt", "nein"}}),
       "~/d.zip \xC2\xBB x/bericht.docx"},
      {"g.tar",
       WriteArchive(kTar, {{"log.txt.gz", Compress(archive_write_add_filter_gzip, "nadel")}}),
       "~/g.tar \xC2\xBB log.txt.gz"},
  };
  for (const Case& c : cases) {
    for (int readers : {0, 2}) {
      SCOPED_TRACE(c.fileName + " readers " + std::to_string(readers));
      // A new tree for each run, so that the one file of the case is all there is to find.
      TempTree tree;
      tree.File(c.fileName, c.bytes);
      Search run(tree, Documents(), "nadel", readers, &pdf);
      EXPECT_EQ(run.host.Contents, (std::vector<std::string>{kSep, c.line}));
      EXPECT_EQ(run.state.ContentHitCount, 1);
      EXPECT_EQ(run.state.Skipped.Total(), 0);
      // Not found where the text is not: the members that hold none give no line.
      Search miss(tree, Documents(), "heuhaufen", readers, &pdf);
      // Without a hit not even the separator is written; it comes with the first hit.
      EXPECT_TRUE(miss.host.Contents.empty());
    }
  }
}

// One archive with a member for each rule: text, name, nested archive, path that leads out of the
// directory, line break in the name, and binary content. The search word is written in lower case
// and still finds "Nadel".
TEST(ContainerContent, MembersAreFilesOfTheirOwn) {
  TempTree tree;
  // An archive within the archive, whose hit has a chain of two members: innen.tgz, then
  // tief/unten.txt.
  const std::string inner = WriteArchive(kTarGz, {{"tief/unten.txt", "nadel unten"}});
  tree.File(
      "daten.zip",
      WriteArchive(kZip, {{"2024/notiz.txt", "eine Nadel"},
                          {"2024/leer.txt", "nichts"},
                          {"nadelliste.txt", "nichts"},
                          {"innen.tgz", inner},
                          {"../../x", "nadel draussen"},
                          {"zwei\nzeilen.txt", "nadel"},
                          {"bild.bin", std::string("nadel\0\x01", 7)},
                          {"wort.txt", "nadelkissen"},
                          {"nadel.txt", "nichts"},
                          {"nadelpaket.zip", WriteArchive(kZip, {{"a", "b"}})},
                          {"nadel.log.gz", Compress(archive_write_add_filter_gzip, "nichts")}}));
  SearchOptions options = Documents();
  options.ScanBinFile = true;
  // Keeps "nadelkissen" in wort.txt from being a content hit, while the member name nadelliste.txt
  // still counts as a name hit.
  options.WholeWord = true;
  Search run(tree, options, "nadel", 0);
  const std::string zip = "~/daten.zip \xC2\xBB ";
  // The line break in a member's name is shown as "↵" (E2 86 B5), so that a hit stays on one line.
  // Records and the -l output keep the real name, as checked further down.
  EXPECT_EQ(run.host.Contents,
            (std::vector<std::string>{kSep, zip + "2024/notiz.txt",
                                      zip + "innen.tgz \xC2\xBB tief/unten.txt", zip + "../../x",
                                      zip + "zwei\xE2\x86\xB5zeilen.txt", zip + "bild.bin *"}));
  // Member names are tested as file names are, which whole words do not bind; a member that is
  // an archive or a compressed file is a file too, but the one file inside a compressed file is
  // named after it.
  EXPECT_EQ(run.host.Names,
            (std::vector<std::string>{
                kSep, "Dateiname: " + zip + "nadelliste.txt", "Dateiname: " + zip + "nadel.txt",
                "Dateiname: " + zip + "nadelpaket.zip", "Dateiname: " + zip + "nadel.log.gz"}));
  EXPECT_EQ(run.state.ContentHitCount, 5);
  EXPECT_EQ(run.state.NameHitCount, 4);

  // Each line keeps its archive and its chain of members, the member names as stored.
  const std::string path = tree.Path("daten.zip");
  // From the outermost member to the innermost, in the order of the lines in the contents pane.
  const std::vector<std::vector<std::string>> chains = {{"2024/notiz.txt"},
                                                        {"innen.tgz", "tief/unten.txt"},
                                                        {"../../x"},
                                                        {"zwei\nzeilen.txt"},
                                                        {"bild.bin"}};
  for (std::size_t i = 0; i < chains.size(); ++i) {
    const auto line = static_cast<std::int64_t>(i + 1);
    EXPECT_EQ(run.host.Records.Path(Pane::Contents, line), path);
    EXPECT_EQ(run.host.Records.Members(Pane::Contents, line), chains[i]);
    const ContentLineResult result = run.host.Records.ContentResult(tree.Root(), line);
    EXPECT_EQ(result.Members, chains[i]);
    // Only the fifth hit, bild.bin, has a binary mark. It is reported as a flag, and the member
    // name in the chain stays without " *".
    EXPECT_EQ(result.Binary, i == 4);
  }
  EXPECT_EQ(run.host.Records.Members(Pane::Names, 2), std::vector<std::string>{"nadel.txt"});
  EXPECT_EQ(run.host.Records.Members(Pane::Names, 3), std::vector<std::string>{"nadelpaket.zip"});
  // The separator was not written as a hit, so it has no record, and asking for its members gives
  // an empty list.
  EXPECT_TRUE(run.host.Records.Members(Pane::Contents, 0).empty());
  EXPECT_EQ(run.host.Told,
            (std::vector<std::string>{path + "{2024/notiz.txt}",
                                      path + "{innen.tgz:tief/unten.txt}", path + "{../../x}",
                                      path + "{zwei\nzeilen.txt}", path + "{bild.bin}"}));
  // Nothing was written beside the archive.
  EXPECT_FALSE(std::filesystem::exists(tree.Path("../x")));
  // The directory that unpacking innen.tgz would create.
  EXPECT_FALSE(std::filesystem::exists(tree.Path("tief")));
}

// The options for text, binary and large files decide about each member as they do for a file, and
// each member left out is counted under its own reason.
TEST(ContainerContent, MembersFollowTheFileRules) {
  TempTree tree;
  // The lengths are given because a string made from a plain literal would end at the first zero
  // byte; the UTF-16 text is 12 bytes, a two-byte mark and five letters of two bytes. In brief.rtf
  // the word is split by control words, so it is found only if the RTF is turned into text first.
  tree.File("a.zip", WriteArchive(kZip, {{"bin.dat", std::string("nadel\0", 6)},
                                         {"text.txt", "nadel"},
                                         {"brief.rtf", R"({\rtf1\ansi na\b del\b0 })"},
                                         {"utf16.txt", std::string("\xFF\xFEn\0a\0d\0e\0l\0", 12)},
                                         {"zwei.txt", "nadel ohne den zweiten"},
                                         {"gross.txt", "nadel", false, 30'000'000, 'x'}}));
  struct Case {
    std::string name;
    bool text, binary, large;
    std::string second;
    std::vector<std::string> members;  // in order
    // With binary only, bin.dat is the hit and the four small texts are counted as text; gross.txt
    // is counted as too large and not as text as well. A member that merely lacks the second text
    // is a miss and is not counted at all.
    std::int64_t binarySkips, textSkips, tooLarge;
  } const cases[] = {
      {"first start",
       true,
       false,
       false,
       "",
       {"text.txt", "brief.rtf", "utf16.txt", "zwei.txt"},
       1,
       0,
       1},
      {"binary too",
       true,
       true,
       false,
       "",
       {"bin.dat *", "text.txt", "brief.rtf", "utf16.txt", "zwei.txt"},
       0,
       0,
       1},
      {"binary only", false, true, false, "", {"bin.dat *"}, 0, 4, 1},
      {"large files",
       true,
       false,
       true,
       "",
       {"text.txt", "brief.rtf", "utf16.txt", "zwei.txt", "gross.txt"},
       1,
       0,
       0},
      {"second text", true, false, false, "zweiten", {"zwei.txt"}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearchOptions options = Documents();
    options.ScanTxtFile = c.text;
    options.ScanBinFile = c.binary;
    options.LargeFiles = c.large;
    MemberRecordingHost host;
    host.Current = options;
    SearchRunState state;
    state.StartDirectory = tree.Root();
    // Set up by hand because Search always leaves the second text empty.
    SearchQuery query{"nadel", c.second, "*", tree.Root(), options};
    RunSearchQuery(query, SystemFileSystem(), host, state, {2, ProgressFiles::ReadAhead});
    std::vector<std::string> expected;
    if (!c.members.empty()) expected.push_back(kSep);
    for (const std::string& member : c.members) expected.push_back("~/a.zip \xC2\xBB " + member);
    EXPECT_EQ(host.Contents, expected);
    EXPECT_EQ(state.Skipped.Of(FileSkip::Binary), c.binarySkips);
    EXPECT_EQ(state.Skipped.Of(FileSkip::Text), c.textSkips);
    EXPECT_EQ(state.Skipped.Of(FileSkip::TooLarge), c.tooLarge);
  }
}

// Each input gives no content hit and is counted exactly once under its reason, with or without
// readers. Among these reasons only damage also writes a line to the names pane; the others are
// just counted.
TEST(ContainerContent, HostileInputIsLeftOutWithItsReason) {
  FakePdfText pdf;
  // Gives as many archives inside one another as levels says. For 4 the innermost holds x.txt and
  // the loop wraps it three times, as l4.zip, l3.zip and l2.zip, so the number in a name is the
  // depth at which that archive lies.
  auto nest = [](int levels) {
    std::string archive = WriteArchive(kZip, {{"x.txt", "nadel"}});
    for (int level = levels; level > 1; --level)
      archive = WriteArchive(kZip, {{"l" + std::to_string(level) + ".zip", archive}});
    return archive;
  };
  struct Case {
    std::string name;
    std::string fileName;
    std::string bytes;
    // Decides which limit is met by a member of 80 MiB (80 << 20 bytes): with large files allowed
    // the size limit does not apply and the expansion limit stops it, without them it is simply
    // too large.
    bool largeFiles;
    FileSkip reason;
    // The literals are split after \xC3\xA4 because a hex escape takes in every hex digit that
    // follows, and the 'd' of "digt" is one.
    std::vector<std::string> names;  // failure lines
  } const cases[] = {
      {"encrypted member",
       "geheim.zip",
       ZipOf({{"a.txt", "nadel"}}, "passwort"),
       false,
       FileSkip::Encrypted,
       {}},
      {"damaged archive",
       "kaputt.zip",
       "PK\x03\x04 kein zip",
       false,
       FileSkip::Damaged,
       {">>> kann ~/kaputt.zip nicht lesen: besch\xC3\xA4"
        "digt <<<"}},
      {"damaged document",
       "kaputt.docx",
       "kein zip",
       false,
       FileSkip::Damaged,
       {">>> kann ~/kaputt.docx nicht lesen: besch\xC3\xA4"
        "digt <<<"}},
      {"damaged document inside",
       "d.zip",
       ZipOf({{"in.docx", "kein zip"}}),
       false,
       FileSkip::Damaged,
       {">>> kann ~/d.zip \xC2\xBB in.docx nicht lesen: besch\xC3\xA4"
        "digt <<<"}},
      {"nested four deep", "tief.zip", nest(4), false, FileSkip::TooDeep, {}},
      {"bomb",
       "bombe.zip",
       WriteArchive(kZip, {{"viel.txt", "", false, 80u << 20, 'a'}}),
       true,
       FileSkip::ExpansionLimit,
       {}},
      {"member over the size limit",
       "gross.zip",
       WriteArchive(kZip, {{"nullen", "", false, 80u << 20}}),
       false,
       FileSkip::TooLarge,
       {}},
      {"locked PDF", "gesperrt.pdf", "locked", false, FileSkip::Encrypted, {}},
      {"PDF without text", "scan.pdf", "scanned", false, FileSkip::NoText, {}},
  };
  for (const Case& c : cases) {
    for (int readers : {0, 2}) {
      SCOPED_TRACE(c.name + " readers " + std::to_string(readers));
      TempTree tree;
      tree.File(c.fileName, c.bytes);
      SearchOptions options = Documents();
      options.LargeFiles = c.largeFiles;
      Search run(tree, options, "nadel", readers, &pdf);
      EXPECT_TRUE(run.host.Contents.empty());
      EXPECT_EQ(run.state.Skipped.Of(c.reason), 1);
      // The total shows that no second reason is counted, for instance for the archive around a
      // damaged or too deeply nested member.
      EXPECT_EQ(run.state.Skipped.Total(), 1);
      EXPECT_EQ(run.host.Names, c.names);
    }
  }
}

// Unpacking gives no bytes at all, which must be told apart from a failed read: no failure line
// among the names and nothing counted as left out.
TEST(ContainerContent, AnEmptyCompressedFileIsNoDamage) {
  TempTree tree;
  tree.File("leer.txt.gz", Compress(archive_write_add_filter_gzip, ""));
  tree.File("leer.txt.xz", Compress(archive_write_add_filter_xz, ""));
  tree.File("leer.txt.zst", Compress(archive_write_add_filter_zstd, ""));
  Search run(tree, Documents(), "nadel", 0);
  EXPECT_TRUE(run.host.Names.empty());
  EXPECT_TRUE(run.host.Contents.empty());
  EXPECT_EQ(run.state.Skipped.Total(), 0);
}

// The raw bytes hold the text, so an empty contents pane shows that the file was not read as raw
// bytes instead. It is counted with the archives and office files.
TEST(ContainerContent, APdfWithoutAReaderIsLeftOut) {
  TempTree tree;
  tree.File("a.pdf", "nadel");
  Search run(tree, Documents(), "nadel", 0);
  EXPECT_TRUE(run.host.Contents.empty());
  EXPECT_EQ(run.state.Skipped.Of(FileSkip::ArchiveOrOffice), 1);
}

// The option changes while the search runs, after files may have been checked under the old
// options. Such a result must not be used: both archives have to be checked again as documents.
TEST(ContainerContent, TurningTheOptionOnDropsChecksMadeAhead) {
  TempTree tree;
  tree.File("a.zip", ZipOf({{"x.txt", "nadel"}}));
  tree.File("b/c.zip", ZipOf({{"y.txt", "nadel"}}));
  MemberRecordingHost host;
  // Read ahead as raw bytes, in which the compressed text is not found.
  host.Current.IgnoreZip = false;
  SearchRunState state;
  state.StartDirectory = tree.Root();
  const SearchQuery query{"nadel", "", "*", tree.Root(), host.Current};
  // Runs at each ProcessMessages call, so the option is on from the first call onwards; setting it
  // again changes nothing.
  host.OnProcessMessages = [&] { host.Current.SearchDocuments = true; };
  RunSearchQuery(query, SystemFileSystem(), host, state, {2, ProgressFiles::ReadAhead});
  // The hits of b/ come before those of the start directory, since a directory is searched after
  // those below it. Each directory with hits has a separator of its own, with an empty line
  // between the groups.
  EXPECT_EQ(host.Contents, (std::vector<std::string>{kSep, "~/b/c.zip \xC2\xBB y.txt", "", kSep,
                                                     "~/a.zip \xC2\xBB x.txt"}));
}

TEST(ContainerContent, ACancelStopsBetweenMembers) {
  TempTree tree;
  std::vector<ArchiveFixtureMember> members;
  // Each member is a hit and there are far more of them than calls before the cancel, so the
  // archive cannot be finished by the time it comes.
  for (int i = 0; i < 2000; ++i) members.push_back({"m" + std::to_string(i) + ".txt", "nadel"});
  tree.File("viele.zip", WriteArchive(kZip, members));
  MemberRecordingHost host;
  host.Current = Documents();
  SearchRunState state;
  state.StartDirectory = tree.Root();
  int callsAfterCancel = 0;
  host.OnProcessMessages = [&] {
    // Tested before the flag is set, so the call that cancels is not counted. ProcessCalls is
    // raised before the hook runs, which makes this the 20th call.
    if (state.CancelRequested) ++callsAfterCancel;
    if (host.ProcessCalls == 20) state.CancelRequested = true;
  };
  EXPECT_EQ(RunSearchQuery({"nadel", "", "*", tree.Root(), host.Current}, SystemFileSystem(), host,
                           state, {0, ProgressFiles::ReadAhead}),
            SearchStatus::Cancelled);
  // The archive's reading ended at the next member; what it found before is not shown.
  EXPECT_LE(callsAfterCancel, 3);
  EXPECT_TRUE(host.Contents.empty());
}

TEST(ContainerContent, ALargeArchiveShowsItsProgress) {
  TempTree tree;
  // Stored, so that the archive itself is over the progress threshold.
  tree.File("gross.zip",
            WriteArchive(kStoredZip, {{"viel.txt", "die nadel ", false, 12'000'000, 'a'}}));
  // The hit must be the same whether the large file is read ahead or by the search itself; only
  // the progress differs.
  for (const ProgressFiles large : {ProgressFiles::ReadAhead, ProgressFiles::Followed}) {
    MemberRecordingHost host;
    host.Current = Documents();
    host.Current.LargeFiles = true;
    SearchRunState state;
    state.StartDirectory = tree.Root();
    RunSearchQuery({"nadel", "", "*", tree.Root(), host.Current}, SystemFileSystem(), host, state,
                   {2, large});
    EXPECT_EQ(host.Contents, (std::vector<std::string>{kSep, "~/gross.zip \xC2\xBB viel.txt"}));
    // Followed by the search's walk, which shows it: a step per chunk of a million bytes read.
    if (large == ProgressFiles::Followed) {
      // The content alone is 12,000,000 bytes and stored unpacked, so there are at least 12
      // chunks; the archive's own headers may add to it.
      EXPECT_GE(host.FileProgressSteps, 12);
    }
  }
}

// An archive too large to be read into memory is read from its file, seeking where the file
// can, as the formats with their index at the end need; from a file that cannot seek it is a
// stream, which such a format cannot be read from.
TEST(ContainerContent, ALargeArchiveIsReadFromItsFile) {
  // The hit is in the second member, so reading has to get past the first one.
  const std::vector<ArchiveFixtureMember> members = {{"a.txt", "heu"}, {"b/c.txt", "die nadel"}};
  struct Case {
    const char* name;
    std::string fileName;
    std::string bytes;
    // The two 7z cases have the same bytes and differ only in this: the one that cannot seek ends
    // as a damaged archive, with a failure line and no hit.
    bool seekable;
    std::vector<std::string> contents;
    std::vector<std::string> names;
  } const cases[] = {
      {"7z",
       "gross.7z",
       WriteArchive(Format(archive_write_set_format_7zip), members),
       true,
       {kSep, "~/gross.7z \xC2\xBB b/c.txt"},
       {}},
      {"zip",
       "gross.zip",
       WriteArchive(kZip, members),
       true,
       {kSep, "~/gross.zip \xC2\xBB b/c.txt"},
       {}},
      {"7z that cannot seek",
       "gross.7z",
       WriteArchive(Format(archive_write_set_format_7zip), members),
       false,
       {},
       {">>> kann ~/gross.7z nicht lesen: besch\xC3\xA4"
        "digt <<<"}},
  };
  for (const Case& c : cases) {
    for (int readers : {0, 2}) {
      SCOPED_TRACE(std::string(c.name) + " readers " + std::to_string(readers));
      TempTree tree;
      tree.File(c.fileName, c.bytes);
      // The size given is 300 MiB (314,572,800 bytes), although the archive on disk has just two
      // tiny members. This takes the path for large archives without a large file.
      ToldSizeFileSystem files(std::int64_t{300} << 20, c.seekable);
      MemberRecordingHost host;
      host.Current = Documents();
      SearchRunState state;
      state.StartDirectory = tree.Root();
      RunSearchQuery({"nadel", "", "*", tree.Root(), host.Current}, files, host, state,
                     {readers, ProgressFiles::ReadAhead});
      EXPECT_EQ(host.Contents, c.contents);
      EXPECT_EQ(host.Names, c.names);
    }
  }
}

}  // namespace
