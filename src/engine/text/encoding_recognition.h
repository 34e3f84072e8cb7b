// Names the encoding of a file shown in the viewer from its byte-order mark, or guesses UTF-8
// without one from German letters in the text. The text itself is never converted.
#pragma once

#include <cstddef>
#include <string_view>

// How many of the file's first bytes the recognition looks at.
inline constexpr std::size_t kEncodingMarkBytes = 4;

struct RecognizedEncoding {
  std::string_view EncodingLabel;  // empty when nothing was recognised
  std::size_t RemovedLength = 0;   // characters of the mark to remove from the text's start
};

// firstBytes: the file's first kEncodingMarkBytes bytes, fewer when the file is shorter.
// text: the byte filter's output for the file; it begins with the mark's bytes except NULs.
RecognizedEncoding RecognizeEncoding(std::string_view firstBytes, std::string_view text);
