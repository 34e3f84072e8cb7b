#include "text/text_search.h"

#include <algorithm>

std::string FoldedCopy(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

bool ContainsText(std::string_view haystack, std::string_view needle, bool matchCase) {
  if (needle.empty() || needle.size() > haystack.size()) return false;
  if (matchCase) return haystack.find(needle) != std::string_view::npos;
  auto equalFolded = [](char a, char b) { return FoldAscii(a) == FoldAscii(b); };
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                     equalFolded) != haystack.end();
}
