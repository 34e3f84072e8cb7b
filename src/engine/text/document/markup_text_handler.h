// Turns a document's markup into text by what each element means: a paragraph, a row, a cell, a
// run of text, a TAB, a line break, or a subtree that is never shown.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/document/document_text_sink.h"
#include "engine/text/document/xml_part_parser.h"

enum ElementRole : std::uint16_t {
  kNoRole = 0,
  kHoldsText = 1 << 0,  // its character data is text (a docx run's w:t, an ODF paragraph)
  kParagraph = 1 << 1,  // a line ends after it
  kRow = 1 << 2,
  kCell = 1 << 3,
  kTabMark = 1 << 4,
  kBreakMark = 1 << 5,
  kHidden = 1 << 6,  // nothing inside is shown (tab stops, deleted text, scripts)
  kSpaces = 1 << 7,  // an ODF text:s, standing for text:c blanks
};

struct MarkupRules {
  ElementRole (*roleOf)(std::string_view localName);
  bool flowing;  // blank runs fold to one blank, as in ODF and XHTML
};

class MarkupTextHandler final : public XmlHandler {
 public:
  MarkupTextHandler(const MarkupRules& rules, DocumentTextSink& sink)
      : rules_(rules), sink_(sink) {}

  void StartElement(std::string_view name, const char** attributes) override;
  void EndElement(std::string_view name) override;
  void Characters(std::string_view text) override;
  void UndeclaredEntity(std::string_view name) override;
  DocumentOutcome Stop() const override {
    return sink_.Full() ? DocumentOutcome::ExpansionLimit : DocumentOutcome::Ok;
  }

 private:
  bool Showing() const { return textDepth_ > 0 && hiddenDepth_ == 0; }

  const MarkupRules& rules_;
  DocumentTextSink& sink_;
  std::vector<ElementRole> open_;
  int textDepth_ = 0;
  int hiddenDepth_ = 0;
};

ElementRole OfficeOpenRole(std::string_view localName);
ElementRole OpenDocumentRole(std::string_view localName);
ElementRole XhtmlRole(std::string_view localName);
