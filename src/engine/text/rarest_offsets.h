// The two offsets of a needle whose bytes a finder's two-byte filter keys on: the rarest byte
// first, then the rarest of the others, so that few candidates reach the full comparison.
#pragma once

#include <cstddef>
#include <utility>

// rarityAt(i) rates the needle's byte at offset i, higher for rarer. A one-byte needle gives 0
// twice.
template <class RarityAt>
std::pair<std::size_t, std::size_t> RarestOffsets(std::size_t size, RarityAt rarityAt) {
  std::size_t first = 0;
  for (std::size_t i = 1; i < size; ++i) {
    if (rarityAt(i) > rarityAt(first)) first = i;
  }
  std::size_t second = first == 0 && size > 1 ? 1 : 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (i != first && rarityAt(i) > rarityAt(second)) second = i;
  }
  return {first, second};
}
