#include "document_fixture.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace {

la_ssize_t AppendTo(struct archive*, void* target, const void* data, size_t size) {
  static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
  return static_cast<la_ssize_t>(size);
}

void Check(int status, struct archive* a) {
  if (status != ARCHIVE_OK) throw std::runtime_error(archive_error_string(a));
}

std::string Written(int (*format)(struct archive*), int (*filter)(struct archive*),
                    const ZipMembers& members) {
  std::string out;
  struct archive* a = archive_write_new();
  Check(format(a), a);
  if (filter != nullptr) Check(filter(a), a);
  Check(archive_write_set_bytes_in_last_block(a, 1), a);
  Check(archive_write_open(a, &out, nullptr, AppendTo, nullptr), a);
  for (const auto& [name, content] : members) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(content.size()));
    Check(archive_write_header(a, entry), a);
    archive_write_data(a, content.data(), content.size());
    archive_entry_free(entry);
  }
  Check(archive_write_close(a), a);
  archive_write_free(a);
  return out;
}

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
      return Written(archive_write_set_format_pax_restricted, archive_write_add_filter_gzip,
                     members);
    case ArchiveFormat::SevenZip:
      return Written(archive_write_set_format_7zip, nullptr, members);
  }
  return {};
}

std::string GzipOf(const std::string& bytes) {
  return Written(archive_write_set_format_raw, archive_write_add_filter_gzip, {{"data", bytes}});
}
