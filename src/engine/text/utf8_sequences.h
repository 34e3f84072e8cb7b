// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of the well-formed sequence that starts at bytes[at], or 0 when none does (a stray
// continuation byte, a byte never used, a sequence cut short by the end of the bytes). code
// receives its character.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t& code);

// How many bytes a sequence that begins with lead claims: 1 to 4, or 0 for a byte that begins
// none (a continuation byte, or one UTF-8 never uses).
std::size_t Utf8ClaimedLength(unsigned char lead);
// Whether the bytes at the end of a piece, fewer than their lead claims, begin a well-formed
// sequence that the next piece may finish.
bool Utf8SequenceMayGoOn(std::string_view tail);

bool IsValidUtf8(std::string_view bytes);
// How many of the first bytes are valid UTF-8; a sequence cut by the end counts as not valid.
std::size_t Utf8ValidPrefix(std::string_view bytes);

// IsValidUtf8 of bytes that come in pieces cut anywhere, without holding them.
class Utf8Validity {
 public:
  void Feed(std::string_view piece);
  // No more bytes follow: whether all of them were valid UTF-8.
  bool Finish();

 private:
  std::string held_;  // the start of a sequence cut by a piece's end
  bool failed_ = false;
};

// Whether the bytes from start to start + length hold a byte that is no part of a well-formed
// sequence, judged from the few bytes around them alone. True is final: the whole text is then not
// valid UTF-8. False says only that this stretch reads well.
bool InvalidUtf8Within(std::string_view bytes, std::size_t start, std::size_t length);
// Whether the bytes may stand somewhere within a valid UTF-8 text, a sequence begun before them
// or finished after them allowed. False is final: any text that holds them is not valid UTF-8.
bool Utf8MayHold(std::string_view bytes);
