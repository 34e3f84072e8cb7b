// File masks with '*' and '?' as the only wildcards, ASCII case ignored.
#pragma once

#include <string_view>

// '?' stands for one character (a whole UTF-8 sequence, or one byte that is not valid UTF-8);
// "*.*" matches every name, with or without a dot.
bool MatchesMask(std::string_view name, std::string_view mask);
