/*
 * Derives an output limit from a container's size and counts bytes against it.
 */
#include "engine/io/archive/expansion_budget.h"

#include <algorithm>

// Compares by division first, since multiplying a huge size could wrap round to a small limit.
ExpansionBudget::ExpansionBudget(std::uint64_t containerSize)
    : limit_(containerSize > kExpansionCeiling / kExpansionRatio
                 ? kExpansionCeiling
                 : std::min(containerSize * kExpansionRatio, kExpansionCeiling)) {}

ExpansionBudget::ExpansionBudget(std::uint64_t containerSize, std::uint64_t floor)
    : ExpansionBudget(containerSize) {
  limit_ = std::max(limit_, std::min(floor, kExpansionCeiling));
}

bool ExpansionBudget::Take(std::uint64_t bytes) {
  // Sticks at the maximum: a wrapped sum would make a spent budget look unused.
  used_ = bytes > UINT64_MAX - used_ ? UINT64_MAX : used_ + bytes;
  return !Exhausted();
}
