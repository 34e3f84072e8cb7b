// Sixteen bytes tested at once: GCC and Clang lower these vectors to the target's SIMD. A test
// of lanes gives flags, all ones in each lane where it held.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using Lanes = unsigned char __attribute__((vector_size(16)));
using LaneFlags = signed char __attribute__((vector_size(16)));
inline constexpr std::size_t kLaneCount = sizeof(Lanes);

inline Lanes LoadLanes(const char* from) {
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

// One bit per lane, lane i at bit i, set where the lane is flagged.
inline std::uint32_t FlagBits(const LaneFlags& flags) {
#ifdef __SSE2__
  return static_cast<std::uint32_t>(_mm_movemask_epi8(std::bit_cast<__m128i>(flags)));
#else
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kLaneCount; ++i) {
    bits |= static_cast<std::uint32_t>(flags[i] != 0) << i;
  }
  return bits;
#endif
}

// Index of the first flagged lane, or kLaneCount when none is.
inline std::size_t FirstFlagged(const LaneFlags& flags) {
  return static_cast<std::size_t>(std::countr_zero(FlagBits(flags) | (1u << kLaneCount)));
}
