// Paths handed to other programs, as launch arguments or inside file: URIs, are absolute: a
// relative one would be read against the other program's working directory, taken for an option
// when it starts with '-', or for a URI's host name.
#pragma once

#include <string>
#include <string_view>

// path as it stands against workingDirectory (absolute): an absolute path as it is; a relative
// one joined to workingDirectory, its empty and "." parts left out, its names byte for byte, a
// final separator kept. A ".." part stays: after a link it is not the name before it undone.
// Without an absolute workingDirectory, the relative path with "./" before it, which no program
// takes for an option.
std::string AbsolutePath(std::string_view path, std::string_view workingDirectory);

// The same against this process's working directory, the one the search's relative paths were
// read against: the program never changes it.
std::string AbsolutePath(std::string_view path);
