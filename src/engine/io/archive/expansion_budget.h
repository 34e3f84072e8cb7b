// How much a container may put out before it counts as a bomb. One budget serves an outermost
// file and every container inside it, so nesting does not multiply the allowance.
#pragma once

#include <cstdint>

inline constexpr std::uint64_t kExpansionRatio = 100;
inline constexpr std::uint64_t kExpansionCeiling = std::uint64_t{4} << 30;

class ExpansionBudget {
 public:
  // For an outermost file of containerSize bytes: 100 times its size or 4 GiB, the lesser.
  explicit ExpansionBudget(std::uint64_t containerSize);
  // The same, but never less than floor (up to 4 GiB): a small archive of repetitive text may
  // rightly unpack to more than 100 times its size, and the members stream, so memory stays
  // bounded either way.
  ExpansionBudget(std::uint64_t containerSize, std::uint64_t floor);

  // Counts bytes put out; false once the total has passed the limit (and from then on).
  bool Take(std::uint64_t bytes);
  // How many bytes more fit before the limit is passed.
  std::uint64_t Left() const { return used_ >= limit_ ? 0 : limit_ - used_; }
  bool Exhausted() const { return used_ > limit_; }

  std::uint64_t Limit() const { return limit_; }
  std::uint64_t Used() const { return used_; }

 private:
  std::uint64_t limit_;
  std::uint64_t used_ = 0;
};
