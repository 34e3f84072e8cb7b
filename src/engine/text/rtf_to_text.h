// Turns RTF source into the plain text a rich-edit control shows for the document.
#pragma once

#include <string>
#include <string_view>

// Malformed input (unbalanced braces, a truncated file) yields the text read so far.
std::string RtfToPlainText(std::string_view rtf);
