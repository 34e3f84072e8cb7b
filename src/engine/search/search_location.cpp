#include "engine/search/search_location.h"

#include <string_view>

std::string TrimControl(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(begin, end - begin);
}

bool SplitSearchLocation(FileSystem& files, std::string& location, std::string& mask) {
  const std::string trimmed = TrimControl(location);
  std::string text = trimmed;

  // Trailing separators, wildcards, dots and characters no name may end with.
  static constexpr std::string_view kStripped = "\\/:*.?\"<>|";
  while (!text.empty() && kStripped.find(text.back()) != std::string_view::npos) text.pop_back();

  // The root plays the part of a drive: nothing left of a text that began at the root is the root.
  if (text.empty() && !trimmed.empty() && trimmed.front() == kPathSeparator)
    text = std::string(1, kPathSeparator);

  // Every prefix ending at a separator must be an existing directory.
  std::string prefix;
  bool exists = true;
  for (auto cut = text.find(kPathSeparator); exists && cut != std::string::npos;
       cut = text.find(kPathSeparator)) {
    prefix += text.substr(0, cut + 1);
    text.erase(0, cut + 1);
    exists = files.IsDirectory(prefix);
  }
  if (!exists) return false;

  if (files.IsDirectory(prefix + text)) {
    mask = "*.*";
    location = prefix + text;
  } else {
    if (text.find('.') == std::string::npos) return false;
    mask = text;
    location = prefix;
  }
  if (location.empty()) return false;
  if (location.back() != kPathSeparator) location += kPathSeparator;
  return true;
}
