// Tells a UTF-16 file from its first bytes: by its byte-order mark, or without one by text whose
// every other byte is NUL. Every other file is read as bytes (UTF-8, or Windows-1252 where it is
// not valid UTF-8).
#pragma once

#include <cstddef>
#include <string_view>

enum class FileEncoding { Bytes, Utf16Le, Utf16Be };

// How many of a file's first bytes the test without a mark looks at.
inline constexpr std::size_t kUtf16ProbeBytes = 4096;
// The fewest bytes the test without a mark decides on: two characters.
inline constexpr std::size_t kUtf16ProbeMinimum = 4;

struct Utf16Recognition {
  FileEncoding Encoding = FileEncoding::Bytes;
  std::size_t MarkLength = 0;  // bytes of the byte-order mark at the file's start
};

// firstBytes: the file's first bytes, the whole file when it is shorter than kUtf16ProbeBytes.
//
// A mark FF FE (little endian) or FE FF (big endian) decides, unless FF FE begins the UTF-32 mark
// FF FE 00 00. Without a mark the first kUtf16ProbeBytes bytes (an even count, at least
// kUtf16ProbeMinimum) are read as 16-bit units of one byte order, and they are UTF-16 text when
// - no unit is a control character other than TAB, LF, FF and CR (U+0000 to U+001F, U+007F to
//   U+009F), nor U+FFFE or U+FFFF, nor a surrogate without its partner (a first half may end the
//   bytes looked at), and
// - at least seven units in eight have a NUL high byte: the byte after each character's in little
//   endian, the byte before it in big endian.
// Binary files fail on their first NUL unit or control unit; text in one byte per character fails
// on its first unit, as NUL bytes between its characters are what the rule asks for.
Utf16Recognition RecognizeUtf16(std::string_view firstBytes);
