/*
 * Recognises document formats by file name and names them for display, both from one table. A new
 * format needs its enumerator and one row in kKinds; the two lookups then find it.
 */
#include "engine/text/document/document_kind.h"

namespace {

struct KindName {
  // Must be lower case: EndsWithFolded folds only the file name's side.
  std::string_view extension;  // lower case, with the dot
  DocumentKind kind;
  std::string_view formatName;
};

constexpr KindName kKinds[] = {
    {".docx", DocumentKind::Docx, "DOCX"}, {".xlsx", DocumentKind::Xlsx, "XLSX"},
    {".pptx", DocumentKind::Pptx, "PPTX"}, {".odt", DocumentKind::Odt, "ODT"},
    {".ods", DocumentKind::Ods, "ODS"},    {".odp", DocumentKind::Odp, "ODP"},
    {".epub", DocumentKind::Epub, "EPUB"}, {".pdf", DocumentKind::Pdf, "PDF"},
};

bool EndsWithFolded(std::string_view text, std::string_view lowerSuffix) {
  if (text.size() < lowerSuffix.size()) return false;
  std::string_view tail = text.substr(text.size() - lowerSuffix.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    // ASCII letters only, whatever the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerSuffix[i]) return false;
  }
  return true;
}

}  // namespace

// "a.PDF" matches, with one character before the dot; "dir/.pdf" is long enough, but the slash
// before the dot rules it out.
DocumentKind DocumentKindOf(std::string_view fileName) {
  for (const KindName& k : kKinds) {
    // A bare ".pdf" is a hidden file's name, not a name with an extension.
    if (fileName.size() > k.extension.size() && EndsWithFolded(fileName, k.extension) &&
        fileName[fileName.size() - k.extension.size() - 1] != '/')
      return k.kind;
  }
  return DocumentKind::None;
}

std::string_view DocumentFormatName(DocumentKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.formatName;
  // None has no row, so it ends here.
  return {};
}
