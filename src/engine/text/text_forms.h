// A typed search text, which is UTF-8, written as a file in another encoding would hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 bytes of the text, little or big endian, without a mark; none when the text is not
// valid UTF-8.
std::optional<std::string> Utf16Form(std::string_view utf8, bool bigEndian);
// The Windows-1252 bytes of the text; none when it is not valid UTF-8 or holds a character the
// code page lacks.
std::optional<std::string> Windows1252Form(std::string_view utf8);
