// The named parts of a packaged document (the members of a docx's zip), read one at a time and
// in pieces, so that a part is never held whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class PartRead : std::uint8_t {
  Ok,
  Missing,    // no part of that name
  TooLarge,   // the part went on past the cap; what came before it was handed over
  Encrypted,  // the part needs a password
  Damaged,    // the container or the part's data is broken
  Stopped,    // the consumer asked to stop
};

class DocumentParts {
 public:
  virtual ~DocumentParts() = default;

  // In the container's order.
  virtual const std::vector<std::string>& Names() const = 0;

  // Hands the part's bytes to consume piece by piece, at most cap bytes in all; consume returns
  // false to stop. bytesRead tells how many were handed over.
  virtual PartRead Read(std::string_view name, std::uint64_t cap,
                        const std::function<bool(std::string_view)>& consume,
                        std::uint64_t& bytesRead) = 0;
};
