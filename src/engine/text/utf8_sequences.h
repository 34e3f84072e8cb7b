// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

// The length of the well-formed sequence that starts at bytes[at], or 0 when none does (a stray
// continuation byte, a byte never used, a sequence cut short by the end of the bytes). code
// receives its character.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t& code);

bool IsValidUtf8(std::string_view bytes);

// Whether the bytes from start to start + length hold a byte that is no part of a well-formed
// sequence, judged from the few bytes around them alone. True is final: the whole text is then not
// valid UTF-8. False says only that this stretch reads well.
bool InvalidUtf8Within(std::string_view bytes, std::size_t start, std::size_t length);
