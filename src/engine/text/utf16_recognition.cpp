/*
 * Settles the encoding by a byte-order mark if there is one, and otherwise reads a probe as 16-bit
 * units in each byte order. Whatever passes neither way is reported as bytes with no mark.
 */
#include "engine/text/utf16_recognition.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint16_t UnitAt(std::string_view bytes, std::size_t at, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::uint16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

bool IsTextUnit(std::uint16_t unit) {
  if (unit < 0x20) return unit == '\t' || unit == '\n' || unit == '\f' || unit == '\r';
  return !(unit >= 0x7F && unit <= 0x9F) && unit != 0xFFFE && unit != 0xFFFF;
}

bool IsFirstHalf(std::uint16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsSecondHalf(std::uint16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool LooksLikeUtf16(std::string_view probe, bool bigEndian) {
  const std::size_t units = probe.size() / 2;
  // Units whose high byte is not NUL; one in eight at most. Counting them lets a text of one
  // byte per character fail within its first few units.
  std::size_t wide = 0;
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint16_t unit = UnitAt(probe, 2 * i, bigEndian);
    // A second half met here has no partner, because the pair branch below steps over the second
    // half of a proper pair.
    if (!IsTextUnit(unit) || IsSecondHalf(unit)) return false;
    if (unit < 0x100) continue;
    if (IsFirstHalf(unit) && i + 1 < units) {
      if (!IsSecondHalf(UnitAt(probe, 2 * (i + 1), bigEndian))) return false;
      // Both halves count as wide: one here, the other at the test below.
      ++i;
      ++wide;
    }
    // Of 2048 units 256 may be wide and the 257th fails; with fewer than eight units the first one
    // fails.
    if (8 * ++wide > units) return false;
  }
  return true;
}

}  // namespace

Utf16Recognition RecognizeUtf16(std::string_view firstBytes) {
  // The explicit length keeps the two NULs, at which a plain literal would end.
  if (firstBytes.starts_with("\xFF\xFE") &&
      !firstBytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
    return {FileEncoding::Utf16Le, 2};
  }
  if (firstBytes.starts_with("\xFE\xFF")) return {FileEncoding::Utf16Be, 2};
  const std::size_t probeSize = std::min(firstBytes.size(), kUtf16ProbeBytes) & ~std::size_t{1};
  if (probeSize < kUtf16ProbeMinimum) return {};
  const std::string_view probe = firstBytes.substr(0, probeSize);
  // The two orders cannot both pass: some unit would need a NUL high byte in each, and that NUL
  // unit is refused.
  if (LooksLikeUtf16(probe, false)) return {FileEncoding::Utf16Le, 0};
  if (LooksLikeUtf16(probe, true)) return {FileEncoding::Utf16Be, 0};
  return {};
}
