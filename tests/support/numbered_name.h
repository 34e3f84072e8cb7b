// Names made of a text and a number ("d3", "f100") for test trees and lists. Built by appending:
// in optimized builds GCC 12 warns falsely (-Wrestrict) where a literal is put in front of a
// temporary string.
#pragma once

#include <string>
#include <string_view>

inline std::string NumberedName(std::string_view text, long long number) {
  std::string name(text);
  name += std::to_string(number);
  return name;
}
