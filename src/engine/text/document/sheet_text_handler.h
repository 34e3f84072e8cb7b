// The text of a spreadsheet in Office Open XML: its shared strings first, then each sheet's rows,
// whose cells name a shared string, hold an inline string, or hold a number as written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/document/document_text_sink.h"
#include "engine/text/document/xml_part_parser.h"

class SharedStringsHandler final : public XmlHandler {
 public:
  // limit: what the strings may hold in all, the same as the text may.
  explicit SharedStringsHandler(std::uint64_t limit) : limit_(limit) {}

  void StartElement(std::string_view name, const char** attributes) override;
  void EndElement(std::string_view name) override;
  void Characters(std::string_view text) override;
  DocumentOutcome Stop() const override {
    return full_ ? DocumentOutcome::ExpansionLimit : DocumentOutcome::Ok;
  }

  std::vector<std::string>& Strings() { return strings_; }

 private:
  std::uint64_t limit_;
  std::uint64_t size_ = 0;
  bool full_ = false;
  bool inItem_ = false;
  int textDepth_ = 0;
  int phoneticDepth_ = 0;  // rPh: a reading aid for East Asian names, not the cell's text
  std::vector<std::string> strings_;
};

class SheetTextHandler final : public XmlHandler {
 public:
  SheetTextHandler(const std::vector<std::string>& sharedStrings, DocumentTextSink& sink)
      : sharedStrings_(sharedStrings), sink_(sink) {}

  void StartElement(std::string_view name, const char** attributes) override;
  void EndElement(std::string_view name) override;
  void Characters(std::string_view text) override;
  DocumentOutcome Stop() const override {
    return sink_.Full() ? DocumentOutcome::ExpansionLimit : DocumentOutcome::Ok;
  }

 private:
  const std::vector<std::string>& sharedStrings_;
  DocumentTextSink& sink_;
  bool inCell_ = false;
  bool sharedCell_ = false;
  bool inValue_ = false;
  int inlineTextDepth_ = 0;
  std::string value_;
};
