// Turns the text of the location box into a start directory and a file mask.
#pragma once

#include <string>

#include "engine/io/file_system.h"

// On success location holds the start directory, ending with the separator, and mask holds
// "*.*" or the mask part of the input. On failure neither is a result.
bool SplitSearchLocation(FileSystem& files, std::string& location, std::string& mask);

// Removes leading and trailing bytes 0..32 (blanks and control characters).
std::string TrimControl(const std::string& text);
