/*
 * Copies the elements whose names were asked for, with their attributes, in document order, so
 * that the results do not depend on the parser's pointers after the callback returns.
 */
#include "engine/text/document/element_collector.h"

#include <algorithm>

std::string_view CollectedElement::Attribute(std::string_view attributeName) const {
  for (const auto& [name, value] : attributes)
    if (name == attributeName) return value;
  return {};
}

void ElementCollector::StartElement(std::string_view name, const char** attributes) {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) return;
  CollectedElement& element = elements_.emplace_back();
  element.name = name;
  for (const char** a = attributes; *a != nullptr; a += 2)
    element.attributes.emplace_back(a[0], a[1]);
}
