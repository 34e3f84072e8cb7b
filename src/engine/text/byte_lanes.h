// Sixteen bytes tested at once: GCC and Clang lower these vectors to the target's SIMD. A test
// of lanes gives flags, all ones in each lane where it held.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

using Lanes = unsigned char __attribute__((vector_size(16)));
using LaneFlags = signed char __attribute__((vector_size(16)));
inline constexpr std::size_t kLaneCount = sizeof(Lanes);

inline Lanes LoadLanes(const char* from) {
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

// Index of the first flagged lane, or kLaneCount when none is.
inline std::size_t FirstFlagged(const LaneFlags& flags) {
  std::uint64_t halves[2];
  std::memcpy(halves, &flags, sizeof halves);
  if constexpr (std::endian::native == std::endian::big) {
    halves[0] = __builtin_bswap64(halves[0]);
    halves[1] = __builtin_bswap64(halves[1]);
  }
  if (halves[0] != 0) return static_cast<std::size_t>(std::countr_zero(halves[0]) / 8);
  return 8 + static_cast<std::size_t>(std::countr_zero(halves[1]) / 8);
}

inline bool AnyFlagged(const LaneFlags& flags) {
  std::uint64_t halves[2];
  std::memcpy(halves, &flags, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}
