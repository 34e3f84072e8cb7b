/*
 * Makes small office documents, e-books and archives as byte strings. Each document function wraps
 * its escaped texts in the markup of its format and hands the parts to the zip writer, while the
 * other archive kinds and gzip go through the libarchive fixture.
 */
#include "document_fixture.h"

#include "archive_fixture.h"

namespace {

// Goes through the source once, so an ampersand it adds is not escaped again: "a&b" grows from 3
// to 7 characters. Quotes stay as they are, which suits element text but not attribute values.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string DocxOf(const std::vector<std::string>& paragraphs) {
  std::string body;
  // Without xml:space a reader may drop spaces at the ends of a paragraph.
  for (const std::string& p : paragraphs)
    body += "<w:p><w:r><w:t xml:space=\"preserve\">" + Escaped(p) + "</w:t></w:r></w:p>";
  return ZipOf({{"word/document.xml",
                 R"(<?xml version="1.0" encoding="UTF-8"?><w:document )"
                 R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                 "<w:body>" +
                     body + "</w:body></w:document>"}});
}

std::string XlsxOf(const std::vector<std::vector<std::string>>& rows) {
  std::string data;
  for (const std::vector<std::string>& row : rows) {
    data += "<row>";
    // Inline strings keep the text in the sheet itself, so no shared string table is needed. Cells
    // carry no reference, so their order alone gives the column.
    for (const std::string& cell : row)
      data += "<c t=\"inlineStr\"><is><t>" + Escaped(cell) + "</t></is></c>";
    data += "</row>";
  }
  return ZipOf({{"xl/worksheets/sheet1.xml",
                 R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                 "<sheetData>" +
                     data + "</sheetData></worksheet>"}});
}

std::string OdtOf(const std::vector<std::string>& paragraphs) {
  std::string body;
  for (const std::string& p : paragraphs) body += "<text:p>" + Escaped(p) + "</text:p>";
  return ZipOf(
      {{"mimetype", "application/vnd.oasis.opendocument.text"},
       {"content.xml",
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)" +
            body + "</office:text></office:body></office:document-content>"}});
}

std::string EpubOf(const std::vector<std::string>& paragraphs) {
  std::string body;
  for (const std::string& p : paragraphs) body += "<p>" + Escaped(p) + "</p>";
  // A reader gets to the text by steps: the container names the package file, its spine points to
  // item c, and that item's href counts from the OEBPS folder. A changed name must change in both
  // places.
  return ZipOf(
      {{"mimetype", "application/epub+zip"},
       {"META-INF/container.xml",
        R"(<?xml version="1.0"?><container version="1.0" )"
        R"(xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>)"
        R"(<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>)"
        R"(</rootfiles></container>)"},
       {"OEBPS/content.opf",
        R"(<package xmlns="http://www.idpf.org/2007/opf" version="3.0"><manifest>)"
        R"(<item id="c" href="kapitel.xhtml" media-type="application/xhtml+xml"/></manifest>)"
        R"(<spine><itemref idref="c"/></spine></package>)"},
       {"OEBPS/kapitel.xhtml",
        R"(<?xml version="1.0" encoding="UTF-8"?><html xmlns="http://www.w3.org/1999/xhtml">)"
        "<head><title>Titel</title></head><body>" +
            body + "</body></html>"}});
}

std::string ArchiveOf(ArchiveFormat format, const ZipMembers& members) {
  switch (format) {
    case ArchiveFormat::Zip:
      return ZipOf(members);
    case ArchiveFormat::TarGz:
      return WriteArchive(kTarGz, FixtureMembers(members));
    case ArchiveFormat::SevenZip:
      return WriteArchive(Format(archive_write_set_format_7zip), FixtureMembers(members));
  }
  // Reached only by a value outside the enumerators; the result is then an empty string, not an
  // empty archive.
  return {};
}

std::string GzipOf(const std::string& bytes) {
  return Compress(archive_write_add_filter_gzip, bytes);
}
