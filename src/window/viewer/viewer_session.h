// The viewer's text state: which hit list a colouring names.
#pragma once

#include <cstdint>

// The list of hits a colouring call names: the primary search text's, or the second list (the
// second search text, the find text or a double-clicked word). Both are coloured alike; the name
// tells the reader of a call which list is meant.
enum class HitSet : std::uint8_t { Primary = 1, Second = 2 };
