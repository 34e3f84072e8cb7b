/*
 * Builds the URI in one pass, copying kept bytes and escaping the rest: a blank, 0x20, becomes
 * "%20".
 */
#include "engine/launch/file_uri.h"

namespace {

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string FileUri(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path) {
    // Where char is signed, 0xC3 would be negative and its shift would index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (KeptAsIs(byte)) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri;
}
