// How files are read: the sizes every reader of file bytes shares.
#pragma once

#include <cstddef>

// The unit of progress, events and cancel while a large file is read.
inline constexpr std::size_t kReadChunk = 1'000'000;
// Small enough to stay in the processor's cache between the copy and the tests; a file smaller
// than one piece is held whole once its first piece is read.
inline constexpr std::size_t kReadPiece = 128 * 1024;
// Files whose starts go to the system in one call.
inline constexpr std::size_t kReadBatch = 16;
