/*
 * Tests a file name against a mask in one pass that remembers the latest star and, on a mismatch,
 * returns to it and lets it cover one more character.
 */
#include "engine/search/name_mask.h"

#include "engine/text/text_search.h"

namespace {

// Length of the character starting at i: a whole valid UTF-8 sequence, else one byte.
std::size_t CharLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t length = 1;
  // 0xC0, 0xC1 and bytes above 0xF4 start no valid UTF-8 sequence, so they keep length 1.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (i + length > s.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*") return true;
  // Greedy match with a single backtrack point: the last '*' seen.
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && mask[m] == '?') {
      n += CharLength(name, n);
      ++m;
    } else if (m < mask.size() && FoldAscii(mask[m]) == FoldAscii(name[n])) {
      ++n;
      ++m;
    } else if (starMask != std::string_view::npos) {
      // Mask "*ab" on "aab": 'b' fails at the second 'a', so the star takes the first 'a' and "ab"
      // then fits.
      m = starMask + 1;
      starName += CharLength(name, starName);
      n = starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Leftover stars may stand for nothing: "a*" matches "a", "a?" does not.
  return m == mask.size();
}
