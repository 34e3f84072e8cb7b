#include "engine/search/result_text.h"

#include <cstring>

// Whole runs between CRs at once: the text of millions of lines is copied, not built per byte.
void AppendResultLine(std::string& text, std::string_view line) {
  while (!line.empty()) {
    const void* found = std::memchr(line.data(), '\r', line.size());
    const std::size_t run =
        found == nullptr ? line.size()
                         : static_cast<std::size_t>(static_cast<const char*>(found) - line.data());
    text.append(line.data(), run);
    if (found == nullptr) break;
    text += '\n';
    line.remove_prefix(run + 1);
  }
  text += '\n';
}
