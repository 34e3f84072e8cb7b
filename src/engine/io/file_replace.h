// A file's bytes replaced whole or not at all: written to a new file beside it and renamed over
// it, so that a failure leaves the old bytes and no half file. A file that is replaced keeps its
// mode and, where the process may give it away, its owner.
#pragma once

#include <string>
#include <string_view>

// Empty when path holds bytes now; else why it does not, in German. A symbolic link keeps
// pointing where it did: the file it names is replaced.
std::string ReplaceFileWhole(const std::string& path, std::string_view bytes);
