// Plain substring tests on bytes, with or without the ASCII-only case folding.
#pragma once

#include <string>
#include <string_view>

// Maps A-Z to a-z and leaves every other byte alone.
inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string FoldedCopy(std::string_view text);

// True when needle occurs in haystack; an empty needle never occurs.
bool ContainsText(std::string_view haystack, std::string_view needle, bool matchCase);
