/*
 * Extracts the text of zip-packaged documents. The entry points check the container, set up one
 * Extraction and pick a routine by kind; that routine chooses the parts and their order and has
 * them parsed one by one. Markup and sheet handlers write into the shared sink, while the shared
 * budget covers the unpacking of all parts. The first outcome other than Ok ends the work, and
 * text gathered up to then is dropped.
 */
#include "engine/text/document/packaged_document_text.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/document/document_text_sink.h"
#include "engine/text/document/document_zip_parts.h"
#include "engine/text/document/element_collector.h"
#include "engine/text/document/markup_text_handler.h"
#include "engine/text/document/sheet_text_handler.h"
#include "engine/text/document/xml_part_parser.h"

namespace {

constexpr std::uint64_t kExpansionFactor = 100;
constexpr std::uint64_t kExpansionCeiling = std::uint64_t{4} << 30;
// An Office document saved with a password is an OLE compound file, not a zip.
constexpr std::string_view kCompoundFileMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// MarkupTextHandler keeps a reference to its rules, so these live at namespace scope. Office Open
// text keeps its blanks as written; the other two fold them.
constexpr MarkupRules kOfficeOpenRules{OfficeOpenRole, false};
constexpr MarkupRules kOpenDocumentRules{OpenDocumentRole, true};
constexpr MarkupRules kXhtmlRules{XhtmlRole, true};

bool Has(const DocumentParts& parts, std::string_view name) {
  const auto& names = parts.Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The parts named prefix + number + suffix, by their numbers (slide2 before slide10).
std::vector<std::string> NumberedParts(const DocumentParts& parts, std::string_view prefix,
                                       std::string_view suffix) {
  std::vector<std::pair<std::uint64_t, std::string>> found;
  for (const std::string& name : parts.Names()) {
    std::string_view n = name;
    // The size test rules out an empty number and keeps prefix and suffix from overlapping.
    if (n.size() <= prefix.size() + suffix.size() || !n.starts_with(prefix) || !n.ends_with(suffix))
      continue;
    std::string_view digits = n.substr(prefix.size(), n.size() - prefix.size() - suffix.size());
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole middle must be digits that fit 64 bits: slide10.xml yields 10, while slide1a.xml
    // is left out.
    if (error == std::errc() && end == digits.data() + digits.size())
      found.emplace_back(number, name);
  }
  // Parts with equal numbers, such as slide1 and slide01, fall back to name order.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [number, name] : found) names.push_back(std::move(name));
  return names;
}

// The state one extraction carries from part to part. parts is a reference and must outlive it.
struct Extraction {
  DocumentParts& parts;
  PartBudget budget;
  DocumentTextSink sink;
};

// A new handler per part starts with an empty element stack, while the sink carries on. Ending a
// paragraph afterwards puts the next part's text on a line of its own.
DocumentOutcome ParseMarkup(Extraction& x, std::string_view part, const MarkupRules& rules) {
  MarkupTextHandler handler(rules, x.sink);
  DocumentOutcome outcome = ParseXmlPart(x.parts, part, handler, x.budget);
  x.sink.EndParagraph();
  return outcome;
}

// The body comes first, then headers, footers, footnotes and endnotes. word/document.xml is
// requested without a check that it exists; the other parts are taken from the names listed.
DocumentOutcome WordText(Extraction& x) {
  std::vector<std::string> parts{"word/document.xml"};
  for (std::string_view furniture : {"header", "footer"})
    for (std::string& name : NumberedParts(x.parts, std::string("word/") += furniture, ".xml"))
      parts.push_back(std::move(name));
  for (const char* notes : {"word/footnotes.xml", "word/endnotes.xml"})
    if (Has(x.parts, notes)) parts.emplace_back(notes);
  for (const std::string& part : parts)
    if (DocumentOutcome o = ParseMarkup(x, part, kOfficeOpenRules); o != DocumentOutcome::Ok)
      return o;
  return DocumentOutcome::Ok;
}

DocumentOutcome PresentationText(Extraction& x) {
  for (const std::string& slide : NumberedParts(x.parts, "ppt/slides/slide", ".xml"))
    if (DocumentOutcome o = ParseMarkup(x, slide, kOfficeOpenRules); o != DocumentOutcome::Ok)
      return o;
  return DocumentOutcome::Ok;
}

DocumentOutcome SpreadsheetText(Extraction& x, std::uint64_t textLimit) {
  // Parsed before the sheets, whose handlers need the strings. It gets the text limit itself
  // because its strings are gathered outside the sink.
  SharedStringsHandler shared(textLimit);
  constexpr std::string_view kSharedStrings = "xl/sharedStrings.xml";
  if (Has(x.parts, kSharedStrings))
    if (DocumentOutcome o = ParseXmlPart(x.parts, kSharedStrings, shared, x.budget);
        o != DocumentOutcome::Ok)
      return o;
  for (const std::string& sheet : NumberedParts(x.parts, "xl/worksheets/sheet", ".xml")) {
    SheetTextHandler handler(shared.Strings(), x.sink);
    if (DocumentOutcome o = ParseXmlPart(x.parts, sheet, handler, x.budget);
        o != DocumentOutcome::Ok)
      return o;
  }
  return DocumentOutcome::Ok;
}

DocumentOutcome OpenDocumentText(Extraction& x) {
  // A document saved with a password keeps its manifest readable and says so there.
  constexpr std::string_view kManifest = "META-INF/manifest.xml";
  if (Has(x.parts, kManifest)) {
    ElementCollector encryption({"encryption-data"});
    if (DocumentOutcome o = ParseXmlPart(x.parts, kManifest, encryption, x.budget);
        o != DocumentOutcome::Ok)
      return o;
    // This must come before content.xml is parsed, since encrypted content is not readable XML.
    if (!encryption.Elements().empty()) return DocumentOutcome::Encrypted;
  }
  return ParseMarkup(x, "content.xml", kOpenDocumentRules);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A package's reference (percent-escaped, relative to the referring part's folder, perhaps with
// a fragment) as the name of a part; empty when it leads out of the package.
std::string ResolveReference(std::string_view folder, std::string_view reference) {
  // Cut before unescaping, so an escaped %23 remains part of the name instead of starting a
  // fragment.
  reference = reference.substr(0, reference.find('#'));
  std::string decoded;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    // Both hex digits must be present, otherwise the percent sign stands as it is. For %20 the
    // value is 2 * 16 + 0 = 32, a blank.
    if (reference[i] == '%' && i + 2 < reference.size() && HexValue(reference[i + 1]) >= 0 &&
        HexValue(reference[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(reference[i + 1]) * 16 + HexValue(reference[i + 2]));
      i += 2;
    } else {
      decoded += reference[i];
    }
  }
  // A leading slash means the package root. Unescaping has already happened, so escaped slashes
  // and dots take part in the path steps below.
  std::string joined = decoded.starts_with('/') ? decoded.substr(1) : std::string(folder) + decoded;
  // These views point into joined, which must stay unchanged until the name is built.
  std::vector<std::string_view> segments;
  std::string_view rest = joined;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      // With folder OEBPS/ the reference ../a.xhtml gives a.xhtml, but ../../a.xhtml finds no
      // segment left to drop and yields the empty name.
      if (segments.empty()) return {};
      segments.pop_back();
    } else {
      segments.push_back(segment);
    }
  }
  std::string name;
  for (std::string_view s : segments) (name.empty() ? name : name += '/') += s;
  return name;
}

// Keeps the trailing slash so that a reference can be appended directly: OEBPS/content.opf gives
// OEBPS/, and a part at the root gives an empty folder.
std::string_view FolderOf(std::string_view part) {
  std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

// Follows the EPUB chain: the container names the package file, whose itemref elements give the
// reading order by id, and the item elements map those ids to files.
DocumentOutcome BookText(Extraction& x) {
  ElementCollector container({"rootfile"});
  if (DocumentOutcome o = ParseXmlPart(x.parts, "META-INF/container.xml", container, x.budget);
      o != DocumentOutcome::Ok)
    return o;
  if (container.Elements().empty()) return DocumentOutcome::Damaged;
  // The first rootfile is used. Its path counts from the package root, hence the empty folder; a
  // missing attribute ends in an empty name and so in Damaged.
  std::string package = ResolveReference({}, container.Elements().front().Attribute("full-path"));
  if (package.empty()) return DocumentOutcome::Damaged;

  ElementCollector manifest({"item", "itemref"});
  if (DocumentOutcome o = ParseXmlPart(x.parts, package, manifest, x.budget);
      o != DocumentOutcome::Ok)
    return o;

  // Parts under DRM are listed in encryption.xml; obfuscated fonts are too, but are no text.
  std::set<std::string> encrypted;
  constexpr std::string_view kEncryption = "META-INF/encryption.xml";
  if (Has(x.parts, kEncryption)) {
    ElementCollector references({"CipherReference"});
    if (DocumentOutcome o = ParseXmlPart(x.parts, kEncryption, references, x.budget);
        o != DocumentOutcome::Ok)
      return o;
    // These URIs count from the package root, whereas an item's href counts from the package
    // file's folder. Resolving both to plain part names makes them comparable.
    for (const CollectedElement& r : references.Elements())
      encrypted.insert(ResolveReference({}, r.Attribute("URI")));
  }

  // Keys and pointers refer into manifest's elements, so manifest must not change while the map is
  // in use. For a repeated id the first item is kept.
  std::unordered_map<std::string_view, const CollectedElement*> items;
  for (const CollectedElement& item : manifest.Elements())
    if (item.name == "item") items.emplace(item.Attribute("id"), &item);
  for (const CollectedElement& itemref : manifest.Elements()) {
    if (itemref.name != "itemref") continue;
    auto found = items.find(itemref.Attribute("idref"));
    // A reference to an unknown id is passed over, not treated as damage.
    if (found == items.end()) continue;
    const CollectedElement& item = *found->second;
    std::string_view type = item.Attribute("media-type");
    // Tested before encryption, so an encrypted item of another type does not fail the book.
    if (type != "application/xhtml+xml" && type != "text/html") continue;
    std::string part = ResolveReference(FolderOf(package), item.Attribute("href"));
    if (part.empty()) return DocumentOutcome::Damaged;
    // One encrypted chapter in the reading order fails the whole book, even after others have been
    // read.
    if (encrypted.contains(part)) return DocumentOutcome::Encrypted;
    if (DocumentOutcome o = ParseMarkup(x, part, kXhtmlRules); o != DocumentOutcome::Ok) return o;
  }
  return DocumentOutcome::Ok;
}

}  // namespace

DocumentText PackagedDocumentText(DocumentKind kind, DocumentParts& parts,
                                  std::uint64_t containerSize, const DocumentTextLimits& limits) {
  // Comparing with the divided ceiling keeps the product from overflowing. From 42,949,673 bytes
  // up the ceiling applies; a container of 1,000,000 bytes may unpack to 100,000,000.
  std::uint64_t expansion = containerSize > kExpansionCeiling / kExpansionFactor
                                ? kExpansionCeiling
                                : containerSize * kExpansionFactor;
  Extraction x{parts, PartBudget{expansion, limits.cancel, &limits.betweenPieces},
               DocumentTextSink(limits.textLimit)};
  // Stands for the kinds that are not packages, which leave the switch without a routine.
  DocumentOutcome outcome = DocumentOutcome::Damaged;
  switch (kind) {
    case DocumentKind::Docx:
      outcome = WordText(x);
      break;
    case DocumentKind::Xlsx:
      outcome = SpreadsheetText(x, limits.textLimit);
      break;
    case DocumentKind::Pptx:
      outcome = PresentationText(x);
      break;
    case DocumentKind::Odt:
    case DocumentKind::Ods:
    case DocumentKind::Odp:
      outcome = OpenDocumentText(x);
      break;
    case DocumentKind::Epub:
      outcome = BookText(x);
      break;
    case DocumentKind::Pdf:
    case DocumentKind::None:
      break;
  }
  if (outcome != DocumentOutcome::Ok) return {outcome, {}};
  // Finish comes before the Full test because its closing line break counts too: with a limit of
  // 5, hello fits but its line break does not, and the outcome is ExpansionLimit.
  std::string text = x.sink.Finish();
  if (x.sink.Full()) return {DocumentOutcome::ExpansionLimit, {}};
  return {DocumentOutcome::Ok, std::move(text)};
}

DocumentText PackagedDocumentText(DocumentKind kind, std::string_view bytes,
                                  const DocumentTextLimits& limits) {
  bool officeOpen =
      kind == DocumentKind::Docx || kind == DocumentKind::Xlsx || kind == DocumentKind::Pptx;
  // Checked before the zip is opened, so that a password-protected file is reported as Encrypted
  // and not as a damaged zip.
  if (officeOpen && bytes.starts_with(kCompoundFileMagic)) return {DocumentOutcome::Encrypted, {}};
  ZipDocumentParts::Opening opening;
  std::unique_ptr<ZipDocumentParts> parts = ZipDocumentParts::FromMemory(bytes, opening);
  if (opening != ZipDocumentParts::Opening::Ok) return {DocumentOutcome::Damaged, {}};
  return PackagedDocumentText(kind, *parts, bytes.size(), limits);
}
