#include "engine/search/result_text.h"

void AppendResultLine(std::string& text, std::string_view line) {
  for (char c : line) text += c == '\r' ? '\n' : c;
  text += '\n';
}
