// Turns a file's bytes into the viewer's text, one chunk at a time: LF, CR LF and a lone CR each
// become one CR LF, control bytes other than TAB vanish, bytes from 128 up pass unchanged, and a
// line without breaks is cut after 1002 bytes (the file's first piece) or 1001 bytes (any later
// piece; dropped bytes count too).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ViewerByteFilter {
 public:
  // Appends to out everything the chunk yields; the chunks are the file's bytes in order and may
  // be cut anywhere. Nothing is held back for a later chunk, so after any Feed, out ends where
  // the text of the bytes fed so far ends, as if they were the whole file.
  void Feed(std::string_view chunk, std::string& out);

 private:
  // Column of the next byte: 0 for the file's first byte, 1 for the first byte after a line
  // break (the break itself counts one). A byte at column 1001 ends its line.
  std::size_t column_ = 0;
  // A CR, or a line that reached its limit, ended the line at once without looking at the next
  // byte; when that byte is LF it belongs to the same break and yields nothing.
  bool swallowLf_ = false;
};
