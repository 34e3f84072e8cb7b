// The file: URI of a local path, as file managers and drop targets take it: every byte but the
// unreserved characters and the separator percent-encoded, so any name (blanks, '#', '%', bytes
// that are not UTF-8) names exactly its file.
#pragma once

#include <string>
#include <string_view>

// path is absolute.
std::string FileUri(std::string_view path);
