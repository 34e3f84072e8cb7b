// Feeds one part of a packaged document through a streaming XML parser, piece by piece, so that
// neither the part nor its tree is ever held whole.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/text/document/document_outcome.h"
#include "engine/text/document/document_parts.h"

// Element and attribute names come as their local names, without the namespace.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // attributes: name, value, name, value, ..., nullptr
  virtual void StartElement(std::string_view name, const char** attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  virtual void Characters(std::string_view text) = 0;
  // An entity the document names but does not declare (an XHTML file's &nbsp;).
  virtual void UndeclaredEntity(std::string_view) {}
  // Set once the handler can take nothing more; the part's reading stops with that outcome.
  virtual DocumentOutcome Stop() const { return DocumentOutcome::Ok; }
};

// What all parts of one document may still unpack, and the run's cancel flag.
struct PartBudget {
  std::uint64_t bytesLeft;
  const std::atomic<bool>* cancel = nullptr;
  const std::function<void()>* betweenPieces = nullptr;  // as in DocumentTextLimits
};

DocumentOutcome ParseXmlPart(DocumentParts& parts, std::string_view name, XmlHandler& handler,
                             PartBudget& budget);

// The value of the attribute with that local name, or empty.
std::string_view AttributeOf(const char** attributes, std::string_view name);
