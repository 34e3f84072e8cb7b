// The Windows-1252 code page, one byte per character: the characters of its bytes and the byte of
// a character. The five bytes the code page leaves unassigned stand for the control characters of
// the same value, so that every byte has a character and back.
#pragma once

#include <optional>

char32_t Windows1252Character(unsigned char byte);
// The byte that stands for the character, or none when the code page has no such character.
std::optional<unsigned char> Windows1252Byte(char32_t character);
