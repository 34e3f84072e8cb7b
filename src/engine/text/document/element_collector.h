// Gathers the attributes of chosen elements of a part: the book's files named in an EPUB's
// package, the rootfile of its container, the encrypted parts of a manifest.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/document/xml_part_parser.h"

struct CollectedElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;

  std::string_view Attribute(std::string_view attributeName) const;
};

class ElementCollector final : public XmlHandler {
 public:
  // A book lists a few thousand files; each element costs far more memory than its markup.
  static constexpr std::size_t kElementLimit = 100'000;

  explicit ElementCollector(std::vector<std::string_view> names) : names_(std::move(names)) {}

  void StartElement(std::string_view name, const char** attributes) override;
  void EndElement(std::string_view) override {}
  void Characters(std::string_view) override {}
  DocumentOutcome Stop() const override {
    return elements_.size() > kElementLimit ? DocumentOutcome::Damaged : DocumentOutcome::Ok;
  }

  const std::vector<CollectedElement>& Elements() const { return elements_; }

 private:
  std::vector<std::string_view> names_;
  std::vector<CollectedElement> elements_;
};
