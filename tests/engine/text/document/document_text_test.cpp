// The text of packaged documents (Office Open XML, OpenDocument, EPUB), from zips of a few XML
// parts made by the test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/text/document/document_kind.h"
#include "engine/text/document/document_zip_parts.h"
#include "engine/text/document/packaged_document_text.h"
#include "temp_tree.h"
#include "zip_fixture.h"

namespace {

// The leading blank lets the declaration follow an element name directly, as in "<w:document" +
// kWordNs; without it the name and the attribute would run together.
constexpr const char* kWordNs =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

// Takes the body's finished markup and makes a complete main part. The first literal is made a
// std::string because two plain literals or char pointers cannot be joined with +.
std::string WordBody(const std::string& body) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document") +
         kWordNs + "><w:body>" + body + "</w:body></w:document>";
}

// Makes the other Word parts, which differ only in their root element. The root goes in without
// its prefix, since it is used in both the opening and the closing tag: "hdr" gives <w:hdr ...>
// and </w:hdr>.
std::string WordPart(const std::string& root, const std::string& body) {
  return "<w:" + root + kWordNs + ">" + body + "</w:" + root + ">";
}

// Takes the markup of runs, not plain text. An empty string gives a paragraph without runs, which
// the table case uses for its empty cells.
std::string Paragraph(const std::string& runs) {
  return "<w:p>" + runs + "</w:p>";
}
// The text goes in unescaped, so a case can pass references such as &amp; or &#xFC; through to the
// XML parser. A bare & or < would break the part.
std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Puts all paragraphs into the text body of a single shape, so a case has to write only the <a:p>
// elements.
std::string Slide(const std::string& paragraphs) {
  return R"(<p:sld xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
         R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"><p:cSld>)"
         R"(<p:spTree><p:sp><p:txBody>)" +
         paragraphs + "</p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
}

// A default namespace, unlike the prefixed one for Word, so the spreadsheet cases write their
// elements without a prefix.
constexpr const char* kSheetNs =
    R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

std::string Sheet(const std::string& rows) {
  return std::string("<worksheet") + kSheetNs + "><sheetData>" + rows + "</sheetData></worksheet>";
}

// The position of an <si> item, counted from zero, is the number that a cell with t="s" holds in
// its <v>. Adding an item at the front therefore shifts the index in each such cell.
std::string SharedStrings(const std::string& items) {
  return std::string("<sst") + kSheetNs + ">" + items + "</sst>";
}

// Declares the four prefixes that the cases use. The body must bring its own element below
// office:body, such as office:text or office:spreadsheet.
std::string OpenDocumentContent(const std::string& body) {
  return R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
         R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
         R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
         R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"><office:body>)" +
         body + "</office:body></office:document-content>";
}

// The path of the package file counts from the root of the zip, unlike the hrefs in the package,
// which count from the package's own folder.
std::string Container(const std::string& packagePath) {
  return R"(<?xml version="1.0"?><container version="1.0" )"
         R"(xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>)"
         R"(<rootfile full-path=")" +
         packagePath + R"(" media-type="application/oebps-package+xml"/></rootfiles></container>)";
}

// The manifest gives each file an id, and the spine lists these ids in reading order. The two may
// differ in order, which the spine case makes use of.
std::string Package(const std::string& manifest, const std::string& spine) {
  return R"(<package xmlns="http://www.idpf.org/2007/opf" version="3.0"><manifest>)" + manifest +
         "</manifest><spine>" + spine + "</spine></package>";
}

// Gives each chapter a title and a style sheet in its head. The expected texts of the books hold
// neither, so every book case that reads a chapter also checks that the head is left out.
std::string Xhtml(const std::string& body) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" )"
         R"("http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">)"
         R"(<html xmlns="http://www.w3.org/1999/xhtml"><head><title>Titel</title>)"
         R"(<style>p { color: red }</style></head><body>)" +
         body + "</body></html>";
}

// Builds a whole book of one chapter. The order of the members matters to callers: the package
// file stands at index 2, where one test replaces it, and the chapter stands last, where another
// cuts it off. The chapter's path is relative to OEBPS/, so "c.xhtml" is stored as "OEBPS/c.xhtml"
// while the manifest says just "c.xhtml".
ZipMembers Book(const std::string& chapterPath, const std::string& chapter) {
  return {{"mimetype", "application/epub+zip"},
          {"META-INF/container.xml", Container("OEBPS/content.opf")},
          {"OEBPS/content.opf", Package(R"(<item id="c" href=")" + chapterPath +
                                            R"(" media-type="application/xhtml+xml"/>)",
                                        R"(<itemref idref="c"/>)")},
          {"OEBPS/" + chapterPath, chapter}};
}

// A document given by its parts, with the exact text it must yield, including the line break at
// the end of the last line.
struct DocumentCase {
  const char* name;
  DocumentKind kind;
  ZipMembers parts;
  std::string expected;
};

// Zips the parts and reads them back in one step. The zip is held in a local, so its bytes stay
// valid until the reader has returned.
DocumentText TextOf(DocumentKind kind, const ZipMembers& parts, DocumentTextLimits limits = {}) {
  std::string zip = ZipOf(parts);
  return PackagedDocumentText(kind, zip, limits);
}

// Runs each case with the default limits. The trace puts the case's name into a failure message,
// and as the checks are EXPECTs, one failing case does not keep the later ones from running.
void ExpectTexts(std::initializer_list<DocumentCase> cases) {
  for (const DocumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentText text = TextOf(c.kind, c.parts);
    EXPECT_EQ(text.outcome, DocumentOutcome::Ok);
    EXPECT_EQ(text.text, c.expected);
  }
}

// Only the last extension counts, in upper or lower case: "bericht.docx.txt" is no document,
// "folien.PpTx" is one. A name needs something before the dot, so ".pdf" is none, and neither is
// "/home/a/.pdf", where the dot comes right after the folder.
TEST(DocumentKindTest, KnowsTheFormatsByExtension) {
  struct KindCase {
    const char* fileName;
    DocumentKind kind;
    std::string_view formatName;
  };
  for (const KindCase& c : {
           KindCase{"bericht.docx", DocumentKind::Docx, "DOCX"},
           KindCase{"Zahlen.XLSX", DocumentKind::Xlsx, "XLSX"},
           KindCase{"folien.PpTx", DocumentKind::Pptx, "PPTX"},
           KindCase{"brief.odt", DocumentKind::Odt, "ODT"},
           KindCase{"tabelle.ods", DocumentKind::Ods, "ODS"},
           KindCase{"vortrag.odp", DocumentKind::Odp, "ODP"},
           KindCase{"roman.Epub", DocumentKind::Epub, "EPUB"},
           KindCase{"/home/a/scan.PDF", DocumentKind::Pdf, "PDF"},
           KindCase{"bericht.doc", DocumentKind::None, ""},
           KindCase{"bericht.docx.txt", DocumentKind::None, ""},
           KindCase{"pdf", DocumentKind::None, ""},
           KindCase{".pdf", DocumentKind::None, ""},
           KindCase{"/home/a/.pdf", DocumentKind::None, ""},
           KindCase{"Ä.pdf", DocumentKind::Pdf, "PDF"},
       }) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(DocumentKindOf(c.fileName), c.kind);
    // Asks with the expected kind, not with the one just found, so the names are checked even when
    // the detection fails. The kind None has an empty name.
    EXPECT_EQ(DocumentFormatName(c.kind), c.formatName);
  }
}

// In the table, the TAB takes the place of the line break that would end a cell's last paragraph.
// The cell with "b1" and "b2" still breaks between the two, which gives "a\tb1\nb2\n", and the two
// empty cells of the second row leave "\t\tc". The entity case mixes hexadecimal and decimal
// references with raw UTF-8: &#223; becomes ß, just as the bytes C3 BC stand for ü.
TEST(DocumentTextTest, WordDocuments) {
  // The case with headers stores its parts in another order than the one expected, so the order in
  // the zip cannot decide. Headers go by the number in their name: 2 comes before 10, though
  // "header10" sorts before "header2" as a string. In the TAB case a <w:tab> counts as text inside
  // a run but not inside <w:tabs>, and the field instruction "PAGE" is left out like the deleted
  // text.
  ExpectTexts({
      {"runs of a paragraph joined, a line per paragraph",
       DocumentKind::Docx,
       {{"word/document.xml",
         WordBody(Paragraph(TextRun("Hal") + TextRun("lo Welt")) + Paragraph(TextRun("Zweite")))}},
       "Hallo Welt\nZweite\n"},
      {"entities and umlauts",
       DocumentKind::Docx,
       {{"word/document.xml",
         WordBody(Paragraph(TextRun("Gr&#xFC;&#223;e &amp; &lt;M\xC3\xBCller&gt; \xC3\x84pfel")))}},
       "Grüße & <Müller> Äpfel\n"},
      {"TABs and line breaks inside a paragraph; tab stops and deleted text are not text",
       DocumentKind::Docx,
       {{"word/document.xml",
         WordBody("<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>" +
                  TextRun("a") + "<w:r><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t></w:r>" +
                  "<w:del><w:r><w:delText>weg</w:delText></w:r></w:del>" +
                  "<w:r><w:instrText>PAGE</w:instrText></w:r></w:p>")}},
       "a\tb\nc\n"},
      {"table: cells by TABs, a line per row, empty cells kept",
       DocumentKind::Docx,
       {{"word/document.xml",
         WordBody(Paragraph(TextRun("davor")) + "<w:tbl><w:tr><w:tc>" + Paragraph(TextRun("a")) +
                  "</w:tc><w:tc>" + Paragraph(TextRun("b1")) + Paragraph(TextRun("b2")) +
                  "</w:tc></w:tr><w:tr><w:tc>" + Paragraph("") + "</w:tc><w:tc>" + Paragraph("") +
                  "</w:tc><w:tc>" + Paragraph(TextRun("c")) + "</w:tc></w:tr></w:tbl>" +
                  Paragraph(TextRun("danach")))}},
       "davor\na\tb1\nb2\n\t\tc\ndanach\n"},
      {"headers, footers and notes after the body, headers by number",
       DocumentKind::Docx,
       {{"word/footnotes.xml", WordPart("footnotes", Paragraph(TextRun("Fußnote")))},
        {"word/header10.xml", WordPart("hdr", Paragraph(TextRun("Kopf 10")))},
        {"word/header2.xml", WordPart("hdr", Paragraph(TextRun("Kopf 2")))},
        {"word/footer1.xml", WordPart("ftr", Paragraph(TextRun("Fuß")))},
        {"word/document.xml", WordBody(Paragraph(TextRun("Text")))}},
       "Text\nKopf 2\nKopf 10\nFuß\nFußnote\n"},
      {"an empty document", DocumentKind::Docx, {{"word/document.xml", WordBody("")}}, ""},
  });
}

// A cell with t="s" is looked up by its index: 1 gives the second item, whose two runs join to
// "Müller" while the <rPh> text is left out. A formula cell shows its stored value, 2, and not
// "1+1". In the second case index 7 points past the single shared string. The cell stays empty but
// keeps its place, so the row reads "eins\t\t2".
TEST(DocumentTextTest, Spreadsheets) {
  ExpectTexts({
      {"shared strings, inline strings and numbers; TABs between cells, a line per row",
       DocumentKind::Xlsx,
       {{"xl/sharedStrings.xml",
         SharedStrings("<si><t>Name</t></si><si><r><t>M\xC3\xBC</t></r><r><t>ller</t></r>"
                       "<rPh><t>myura</t></rPh></si><si><t>x &amp; y</t></si>")},
        {"xl/worksheets/sheet1.xml",
         Sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>3.5</v></c></row>)"
               R"(<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" t="inlineStr"><is><t>frei</t>)"
               R"(</is></c><c r="C2" t="s"><v>2</v></c><c r="D2"><f>1+1</f><v>2</v></c></row>)")}},
       "Name\t3.5\nMüller\tfrei\tx & y\t2\n"},
      {"sheets by number, a string index out of range shows nothing",
       DocumentKind::Xlsx,
       {{"xl/sharedStrings.xml", SharedStrings("<si><t>eins</t></si>")},
        {"xl/worksheets/sheet10.xml", Sheet(R"(<row><c><v>10</v></c></row>)")},
        {"xl/worksheets/sheet2.xml",
         Sheet(R"(<row><c t="s"><v>0</v></c><c t="s"><v>7</v></c><c><v>2</v></c></row>)")}},
       "eins\t\t2\n10\n"},
  });
}

// As with sheets and headers, slide 2 comes before slide 10 although it is stored later. The
// <a:tab> in the tab list yields nothing, <a:br/> breaks the line, and the runs "zw" and "ei" join
// without a blank. Neither the layout's text nor the .rels file, whose name also contains
// "slide2.xml", reaches the result.
TEST(DocumentTextTest, Presentations) {
  ExpectTexts({
      {"slides by number, a line per paragraph",
       DocumentKind::Pptx,
       {{"ppt/slides/slide10.xml", Slide("<a:p><a:r><a:t>zehn</a:t></a:r></a:p>")},
        {"ppt/slides/slide2.xml",
         Slide("<a:p><a:pPr><a:tabLst><a:tab pos=\"1\"/></a:tabLst></a:pPr><a:r><a:t>zw</a:t>"
               "</a:r><a:r><a:t>ei</a:t></a:r><a:br/><a:r><a:t>B&#xE4;r</a:t></a:r></a:p>"
               "<a:p><a:r><a:t>drei</a:t></a:r></a:p>")},
        {"ppt/slides/_rels/slide2.xml.rels", "<Relationships/>"},
        {"ppt/slideLayouts/slideLayout1.xml", Slide("<a:p><a:r><a:t>Vorlage</a:t></a:r></a:p>")}},
       "zwei\nBär\ndrei\nzehn\n"},
  });
}

// Blanks and line breaks in the markup fold to a single blank, so "Ein  " and "ges\n Wort" end as
// "Ein langes Wort", and white space between paragraphs disappears. Only <text:s> makes several
// blanks: a count of 3 gives three. The empty cell of the spreadsheet leaves its TAB, and a new
// page of a presentation adds nothing beyond the line break of its paragraphs.
TEST(DocumentTextTest, OpenDocuments) {
  ExpectTexts({
      {"paragraphs, spans, folded blanks, text:s, TAB and line break",
       DocumentKind::Odt,
       {{"content.xml",
         OpenDocumentContent(
             "<office:text><text:h>Titel</text:h>\n  <text:p>Ein  <text:span>lan</text:span>ges"
             "\n Wort</text:p><text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d"
             "</text:p><text:p>&#xC4;rger &amp; M\xC3\xBChe</text:p>"
             "<text:tracked-changes><text:changed-region><text:deletion><text:p>weg</text:p>"
             "</text:deletion></text:changed-region></text:tracked-changes></office:text>")}},
       "Titel\nEin langes Wort\na   b\tc\nd\nÄrger & Mühe\n"},
      {"a spreadsheet's rows and cells",
       DocumentKind::Ods,
       {{"content.xml",
         OpenDocumentContent(
             "<office:spreadsheet><table:table><table:table-row><table:table-cell><text:p>a"
             "</text:p></table:table-cell><table:table-cell/><table:table-cell><text:p>c</text:p>"
             "</table:table-cell></table:table-row><table:table-row><table:table-cell><text:p>1"
             "</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet>")}},
       "a\t\tc\n1\n"},
      {"a presentation's pages",
       DocumentKind::Odp,
       {{"content.xml",
         OpenDocumentContent(
             "<office:presentation><draw:page><draw:frame><draw:text-box><text:p>eins</text:p>"
             "<text:p>zwei</text:p></draw:text-box></draw:frame></draw:page><draw:page>"
             "<draw:frame><draw:text-box><text:p>drei</text:p></draw:text-box></draw:frame>"
             "</draw:page></office:presentation>")}},
       "eins\nzwei\ndrei\n"},
  });
}

TEST(DocumentTextTest, Books) {
  // Exercises how a href becomes a member name. It is resolved against the package's folder, its
  // %20 decoded and its fragment dropped: "Text/Kapitel%201.xhtml" leads to "OEBPS/Text/Kapitel
  // 1.xhtml", and "../Rest/b.xhtml#anfang" to "Rest/b.xhtml". The picture is in the spine but not
  // in the zip, so the reader must pass over it by its media type and not report a missing file.
  ZipMembers spine{
      {"mimetype", "application/epub+zip"},
      {"META-INF/container.xml", Container("OEBPS/content.opf")},
      {"OEBPS/content.opf",
       Package(R"(<item id="a" href="Text/Kapitel%201.xhtml" media-type="application/xhtml+xml"/>)"
               R"(<item id="b" href="../Rest/b.xhtml#anfang" media-type="application/xhtml+xml"/>)"
               R"(<item id="bild" href="bild.png" media-type="image/png"/>)",
               R"(<itemref idref="b"/><itemref idref="bild"/><itemref idref="a"/>)")},
      {"OEBPS/Text/Kapitel 1.xhtml", Xhtml("<h1>Erstes</h1><p>Satz</p>")},
      {"Rest/b.xhtml", Xhtml("<p>Vor&nbsp;wort &#8211; <b>fett</b>\n und   so</p>")}};
  // The spine names b before a, so the foreword comes first although the manifest lists it second.
  // Ordinary white space folds, but the no-break space from &nbsp; is kept as U+00A0. In the
  // second case "zwei" stands outside a paragraph, between a <p> and a <br/>, and still gets a
  // line of its own.
  ExpectTexts({
      {"the spine's files in spine order, the head not shown", DocumentKind::Epub, spine,
       "Vor\u00A0wort \u2013 fett und so\nErstes\nSatz\n"},
      {"block elements, table cells, line breaks, scripts left out", DocumentKind::Epub,
       Book("c.xhtml", Xhtml("<div><p>eins</p>zwei<br/>drei</div><table><tr><td>a</td><td>b</td>"
                             "</tr></table><script>var x;</script><ul><li>Punkt</li></ul>")),
       "eins\nzwei\ndrei\na\tb\nPunkt\n"},
      {"obfuscated fonts are no reason to skip", DocumentKind::Epub,
       [] {
         ZipMembers book = Book("c.xhtml", Xhtml("<p>Text</p>"));
         // Lists only a font as encrypted. The chapter itself can be read, so the presence of this
         // member must not be enough to call the book encrypted; the locked book below lists its
         // chapter instead.
         book.push_back({"META-INF/encryption.xml",
                         R"(<encryption xmlns="urn:oasis:names:tc:opendocument:xmlns:container" )"
                         R"(xmlns:enc="http://www.w3.org/2001/04/xmlenc#"><enc:EncryptedData>)"
                         R"(<enc:CipherData><enc:CipherReference URI="OEBPS/font.otf"/>)"
                         R"(</enc:CipherData></enc:EncryptedData></encryption>)"});
         return book;
       }(),
       "Text\n"},
  });
}

// Holds the raw bytes of a file and not its parts, because some cases are no zip at all or only a
// piece of one.
struct FailureCase {
  const char* name;
  DocumentKind kind;
  std::string bytes;
  DocumentOutcome outcome;
};

// Opens and closes the same number of runs, so the markup is well formed and only its depth can
// make the reader refuse it.
std::string NestedDeeply(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += "<w:r>";
    close += "</w:r>";
  }
  return WordBody("<w:p>" + open + "<w:t>tief</w:t>" + close + "</w:p>");
}

// Ten levels of ten references each: 10^10 copies of "lol" if expanded.
std::string EntityBomb() {
  // The chain starts with a literal, and each further entity refers ten times to the one before:
  // l1 stands for 10 copies, l2 for 100, l10 for 10^10, or 30 GB of text. The declarations
  // themselves stay tiny, so the size of the part gives no hint.
  std::string doctype = "<!DOCTYPE w:document [<!ENTITY l0 \"lol\">";
  for (int i = 1; i <= 10; ++i) {
    doctype += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) doctype += "&l" + std::to_string(i - 1) + ";";
    doctype += "\">";
  }
  doctype += "]>";
  return "<?xml version=\"1.0\"?>" + doctype + "<w:document" + kWordNs +
         "><w:body><w:p><w:r><w:t>&l10;</w:t></w:r></w:p></w:body></w:document>";
}

// Each case must give its own outcome and no text. The outcomes tell apart what a user could do
// something about (Encrypted), what is broken (Damaged) and what would grow too large
// (ExpansionLimit).
TEST(DocumentTextTest, HostileAndBrokenDocumentsAreSkippedWithTheirReason) {
  ZipMembers bookParts = Book("c.xhtml", Xhtml("<p>geheim</p>"));
  // A whole, readable book, from which the cut-off case takes the first half. A zip keeps its
  // directory at the end, so that half has lost it.
  std::string book = ZipOf(bookParts);
  // The chapter's bytes are no XHTML, so reading them would end in Damaged. The case passes only
  // if the reader consults encryption.xml and finds the chapter named there.
  ZipMembers lockedBook = Book("c.xhtml", "verschlüsselte Bytes");
  lockedBook.push_back({"META-INF/encryption.xml",
                        R"(<encryption xmlns:enc="http://www.w3.org/2001/04/xmlenc#">)"
                        R"(<enc:EncryptedData><enc:CipherData>)"
                        R"(<enc:CipherReference URI="OEBPS/c.xhtml"/></enc:CipherData>)"
                        R"(</enc:EncryptedData></encryption>)"});
  // The loop includes its upper bound, which makes 100'001 items.
  std::string manyItems;
  for (int i = 0; i <= 100'000; ++i) manyItems += "<item id=\"i" + std::to_string(i) + "\"/>";
  ZipMembers crowdedBook = Book("c.xhtml", Xhtml("<p>x</p>"));
  // Index 2 is the package file in the order that Book() gives its members.
  crowdedBook[2].second = Package(manyItems, "");
  // Compresses to a few kilobytes and unpacks to 20 MB.
  std::string longRun = WordBody(Paragraph(TextRun(std::string(20'000'000, 'a'))));
  // Two cases lean on the layout of Book(): leaving out the last member removes the chapter that
  // the spine still names, and "../../../etc/passwd" starts from OEBPS/, where the first ".."
  // reaches the root of the zip and the others go beyond it. The password-protected Office file is
  // no zip but 8 + 504 = 512 bytes, and has to be told from the plain "not a zip" case by how it
  // starts.
  for (const FailureCase& c : {
           FailureCase{"not a zip", DocumentKind::Docx, "Das ist kein Dokument.",
                       DocumentOutcome::Damaged},
           FailureCase{"an empty file", DocumentKind::Odt, "", DocumentOutcome::Damaged},
           FailureCase{"a cut-off zip", DocumentKind::Epub, book.substr(0, book.size() / 2),
                       DocumentOutcome::Damaged},
           FailureCase{"the body part missing", DocumentKind::Docx,
                       ZipOf({{"word/styles.xml", "<w:styles/>"}}), DocumentOutcome::Damaged},
           FailureCase{"no content part", DocumentKind::Ods,
                       ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}),
                       DocumentOutcome::Damaged},
           FailureCase{"a book without container", DocumentKind::Epub,
                       ZipOf({{"OEBPS/c.xhtml", Xhtml("<p>x</p>")}}), DocumentOutcome::Damaged},
           FailureCase{"a spine file missing", DocumentKind::Epub,
                       ZipOf({bookParts.begin(), bookParts.end() - 1}), DocumentOutcome::Damaged},
           FailureCase{"a reference out of the package", DocumentKind::Epub,
                       ZipOf(Book("../../../etc/passwd", "<p/>")), DocumentOutcome::Damaged},
           FailureCase{"a book's package listing more files than any book has", DocumentKind::Epub,
                       ZipOf(crowdedBook), DocumentOutcome::Damaged},
           FailureCase{"unclosed markup", DocumentKind::Docx,
                       ZipOf({{"word/document.xml", "<w:document><w:body><w:p>"}}),
                       DocumentOutcome::Damaged},
           FailureCase{"an undeclared entity", DocumentKind::Odt,
                       ZipOf({{"content.xml", OpenDocumentContent("<text:p>&nbsp;</text:p>")}}),
                       DocumentOutcome::Damaged},
           FailureCase{"nesting too deep", DocumentKind::Docx,
                       ZipOf({{"word/document.xml", NestedDeeply(5000)}}),
                       DocumentOutcome::Damaged},
           FailureCase{"an entity bomb", DocumentKind::Docx,
                       ZipOf({{"word/document.xml", EntityBomb()}}),
                       DocumentOutcome::ExpansionLimit},
           FailureCase{"a part unpacking to more than a hundred times the zip", DocumentKind::Docx,
                       ZipOf({{"word/document.xml", longRun}}), DocumentOutcome::ExpansionLimit},
           FailureCase{"encrypted zip members", DocumentKind::Docx,
                       ZipOf({{"word/document.xml", WordBody(Paragraph(TextRun("geheim")))}}, "pw"),
                       DocumentOutcome::Encrypted},
           FailureCase{"an Office document saved with a password", DocumentKind::Xlsx,
                       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0'),
                       DocumentOutcome::Encrypted},
           FailureCase{"an OpenDocument saved with a password", DocumentKind::Odt,
                       ZipOf({{"META-INF/manifest.xml",
                               R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:)"
                               R"(opendocument:xmlns:manifest:1.0"><manifest:file-entry )"
                               R"(manifest:full-path="content.xml"><manifest:encryption-data/>)"
                               R"(</manifest:file-entry></manifest:manifest>)"},
                              {"content.xml", "\x8F\x01 verschlüsselt"}}),
                       DocumentOutcome::Encrypted},
           FailureCase{"a book under DRM", DocumentKind::Epub, ZipOf(lockedBook),
                       DocumentOutcome::Encrypted},
       }) {
    SCOPED_TRACE(c.name);
    // Goes straight to the reader, since the bytes are already complete and must not be zipped
    // again.
    DocumentText text = PackagedDocumentText(c.kind, c.bytes, {});
    EXPECT_EQ(text.outcome, c.outcome);
    // Text gathered before the failure must not be handed out, so the result is empty for each
    // outcome here.
    EXPECT_EQ(text.text, "");
  }
}

// The limit is inclusive: 8 lets all eight bytes through. With 7 the first paragraph, six bytes
// with its line break, still fits and the second does not; with 3 even the first is too long.
TEST(DocumentTextTest, TextPastTheLimitIsSkipped) {
  ZipMembers parts{
      {"word/document.xml", WordBody(Paragraph(TextRun("12345")) + Paragraph(TextRun("6")))}};
  struct LimitCase {
    std::uint64_t limit;
    DocumentOutcome outcome;
  };
  // "12345\n6\n" is eight bytes.
  for (const LimitCase& c :
       {LimitCase{8, DocumentOutcome::Ok}, LimitCase{7, DocumentOutcome::ExpansionLimit},
        LimitCase{3, DocumentOutcome::ExpansionLimit}}) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(TextOf(DocumentKind::Docx, parts, {c.limit, nullptr}).outcome, c.outcome);
  }
  // The sheet has no rows, so nothing would be shown. The 100 bytes of the shared string alone
  // must exceed the limit of 50, which shows that text held for later lookup counts too.
  ZipMembers sheet{
      {"xl/sharedStrings.xml", SharedStrings("<si><t>" + std::string(100, 'x') + "</t></si>")},
      {"xl/worksheets/sheet1.xml", Sheet("")}};
  EXPECT_EQ(TextOf(DocumentKind::Xlsx, sheet, {50, nullptr}).outcome,
            DocumentOutcome::ExpansionLimit);
}

TEST(DocumentTextTest, ACancelledRunStopsReading) {
  // Set before the call, so the run has to notice it without any event in between.
  std::atomic<bool> cancel{true};
  DocumentText text =
      TextOf(DocumentKind::Docx, {{"word/document.xml", WordBody(Paragraph(TextRun("Text")))}},
             {UINT64_MAX, &cancel});
  EXPECT_EQ(text.outcome, DocumentOutcome::Cancelled);
}

// The caller's events run between the pieces of a part, and a cancel they make stops the rest.
TEST(DocumentTextTest, ACancelBetweenPiecesStopsReading) {
  // More than 300'000 bytes, so that the part arrives in several pieces. Each paragraph takes over
  // sixty bytes, which keeps i below 5000 and the product i * 7919 below 40 million, well within
  // an int.
  std::string paragraphs;
  // Varied, so that the part stays within what its zip may unpack to.
  for (int i = 0; paragraphs.size() < 300'000; ++i)
    paragraphs += Paragraph(TextRun("Absatz " + std::to_string(i * 7919 % 100003)));
  const ZipMembers parts = {{"word/document.xml", WordBody(paragraphs)}};
  std::atomic<bool> cancel{false};
  int calls = 0;
  // The callback sets the flag on its second call and would clear it again on a third, so a reader
  // that went on after the cancel would be caught by the count as well.
  DocumentText text =
      TextOf(DocumentKind::Docx, parts, {UINT64_MAX, &cancel, [&] { cancel = ++calls == 2; }});
  EXPECT_EQ(text.outcome, DocumentOutcome::Cancelled);
  EXPECT_EQ(calls, 2);
  calls = 0;
  // The control run: without a flag the same part makes more than two calls, which proves that the
  // first run stopped early and did not just reach its end. The flag is still true from before,
  // but nullptr keeps it out of this run.
  text = TextOf(DocumentKind::Docx, parts, {UINT64_MAX, nullptr, [&] { ++calls; }});
  EXPECT_EQ(text.outcome, DocumentOutcome::Ok);
  EXPECT_GT(calls, 2);
}

// Opens the same zip both ways and expects the same names and reads. The parts are only unpacked
// here and not parsed, so a run of 'c' will do as content.
TEST(DocumentZipPartsTest, ReadsFromADescriptorAsFromMemory) {
  TempTree tree;
  std::string zip = ZipOf({{"a.xml", "<a/>"}, {"b/c.xml", std::string(200'000, 'c')}});
  tree.File("d.docx", zip);
  int fd = open(tree.Path("d.docx").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ZipDocumentParts::Opening opening;
  auto fromFile = ZipDocumentParts::FromDescriptor(fd, opening);
  ASSERT_EQ(opening, ZipDocumentParts::Opening::Ok);
  auto fromMemory = ZipDocumentParts::FromMemory(zip, opening);
  ASSERT_EQ(opening, ZipDocumentParts::Opening::Ok);
  // The two pointers are cast to their common base because the list needs a single element type.
  for (DocumentParts* parts : {static_cast<DocumentParts*>(fromFile.get()),
                               static_cast<DocumentParts*>(fromMemory.get())}) {
    EXPECT_EQ(parts->Names(), (std::vector<std::string>{"a.xml", "b/c.xml"}));
    struct ReadCase {
      const char* name;
      std::uint64_t cap;
      PartRead read;
      std::uint64_t bytes;
    };
    // The cap is inclusive: "<a/>" has four bytes and passes with a cap of 4. A part above its cap
    // still delivers exactly as many bytes as the cap allows before TooLarge is returned, here
    // 100'000 of 200'000.
    for (const ReadCase& c : {ReadCase{"b/c.xml", UINT64_MAX, PartRead::Ok, 200'000},
                              ReadCase{"a.xml", 4, PartRead::Ok, 4},
                              ReadCase{"b/c.xml", 100'000, PartRead::TooLarge, 100'000},
                              ReadCase{"x.xml", UINT64_MAX, PartRead::Missing, 0}}) {
      SCOPED_TRACE(c.name);
      std::string read;
      std::uint64_t bytesRead = 0;
      EXPECT_EQ(parts->Read(
                    c.name, c.cap,
                    [&](std::string_view piece) {
                      read += piece;
                      return true;
                    },
                    bytesRead),
                c.read);
      // The reported count has to match what the callback received, also for a read that was
      // broken off or found nothing.
      EXPECT_EQ(bytesRead, c.bytes);
      EXPECT_EQ(read.size(), c.bytes);
    }
  }
  // The test opened the descriptor and closes it itself, after the last read. The object made from
  // it lives on to the end of the test but must not be read from any more.
  close(fd);
}

}  // namespace
