// Turns a file's text into UTF-8 for the viewer, piece by piece: the pieces are the file's bytes
// in order and may be cut anywhere; what a cut splits waits for the next piece. Each call gives
// the text of its piece, which stays valid until the next call with the same scratch string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/utf16_recognition.h"

// The encoding's name for the status bar: "UTF-16 LE" or "UTF-16 BE", with " wBOM" when the file
// has the mark; empty for bytes.
std::string EncodingLabel(const Utf16Recognition& recognition);
inline constexpr std::string_view kWindows1252Label = "Windows-1252";

// UTF-16 units, the mark already left out. A surrogate without its partner, or an odd last byte,
// becomes U+FFFD.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  // The characters the piece completes, written into scratch.
  std::string_view Feed(std::string_view piece, std::string& scratch);
  // The file has ended: what is left over.
  std::string_view Finish(std::string& scratch);

 private:
  void Take(std::uint16_t unit, std::string& out);

  bool bigEndian_;
  bool hasOddByte_ = false;
  unsigned char oddByte_ = 0;    // the first byte of a unit cut by the piece's end
  std::uint16_t firstHalf_ = 0;  // a surrogate's first half waiting for its second, or 0
};

// Bytes that are mostly UTF-8: every well-formed sequence passes unchanged, every other byte is
// read as its Windows-1252 character, so a Windows-1252 text comes out as its UTF-8 and a UTF-8
// text as it was. A piece that is UTF-8 throughout comes back as itself, not copied.
class Windows1252Decoder {
 public:
  std::string_view Feed(std::string_view piece, std::string& scratch);
  std::string_view Finish(std::string& scratch);
  // Whether any byte was read as Windows-1252: the file is no UTF-8.
  bool ReadAnyByte() const { return readAny_; }

 private:
  // Up to three bytes of a sequence cut by the piece's end, fed again in front of the next.
  std::string held_;
  bool readAny_ = false;

  void Decode(std::string_view bytes, bool last, std::string& out);
};
