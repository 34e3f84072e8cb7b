/*
 * Rewrites archive member names byte by byte into display text and joins nested ones behind their
 * file's name.
 */
#include "engine/search/member_name.h"

#include "engine/search/result_lines.h"

std::string MemberDisplayName(std::string_view storedName) {
  std::string shown;
  shown.reserve(storedName.size());
  for (char c : storedName) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      shown += kLineBreakMark;
    } else if (byte < 0x20 || byte == 0x7F) {
      // The control pictures block: U+2400 plus the control's code, U+2421 for DEL.
      unsigned picture = byte == 0x7F ? 0x2421 : 0x2400 + byte;
      // Three-byte UTF-8: ESC, 0x1B, becomes U+241B, written as E2 90 9B.
      shown += static_cast<char>(0xE0 | (picture >> 12));
      shown += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
      shown += static_cast<char>(0x80 | (picture & 0x3F));
    } else {
      // Bytes from 0x80 up land here because the test is on the unsigned value, so UTF-8 sequences
      // stay whole.
      shown += c;
    }
  }
  return shown;
}

std::string MemberChainName(std::string_view fileName, std::span<const std::string> members) {
  std::string name(fileName);
  // Only members are converted; fileName stays as given, and stands alone when members is empty.
  for (const std::string& member : members) name += " \xC2\xBB " + MemberDisplayName(member);
  return name;
}
