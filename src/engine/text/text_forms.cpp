/*
 * Re-encodes a UTF-8 text by decoding it character by character and handing each code point to a
 * lambda that appends the target bytes. A failure anywhere discards the partly built form, while
 * an empty text gives an empty form.
 */
#include "engine/text/text_forms.h"

#include "engine/text/utf8_sequences.h"
#include "engine/text/windows1252.h"

namespace {

// Calls take(character) for each character of the text; false when it is not valid UTF-8.
template <typename Take>
bool ForEachCharacter(std::string_view utf8, Take take) {
  char32_t code = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = Utf8SequenceAt(utf8, at, code);
    // Zero length means no valid sequence here; going on would leave the position unchanged and
    // loop forever.
    if (length == 0 || !take(code)) return false;
    at += length;
  }
  return true;
}

}  // namespace

std::optional<std::string> Utf16Form(std::string_view utf8, bool bigEndian) {
  std::string form;
  const auto put = [&](char32_t unit) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    form += bigEndian ? high : low;
    form += bigEndian ? low : high;
  };
  const bool valid = ForEachCharacter(utf8, [&](char32_t code) {
    if (code < 0x10000) {
      put(code);
    } else {
      // U+1F600 leaves 0xF600 after the subtraction: its top bits 0x3D give 0xD83D, its low ten
      // bits 0x200 give 0xDE00.
      put(0xD800 + ((code - 0x10000) >> 10));
      put(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    return true;
  });
  if (!valid) return std::nullopt;
  return form;
}

std::optional<std::string> Windows1252Form(std::string_view utf8) {
  std::string form;
  const bool valid = ForEachCharacter(utf8, [&](char32_t code) {
    const std::optional<unsigned char> byte = Windows1252Byte(code);
    if (byte) form += static_cast<char>(*byte);
    return byte.has_value();
  });
  if (!valid) return std::nullopt;
  return form;
}
