#include "engine/text/utf8_sequences.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/text/byte_lanes.h"

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The first byte at or after at that is not ASCII, or the end. Runs of ASCII, the bulk of most
// texts, are passed sixty-four bytes at a time; the step does not wait on the test's result.
std::size_t SkipAscii(std::string_view bytes, std::size_t at) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  while (size - at >= 4 * kLaneCount) {
    const Lanes any = LoadLanes(data + at) | LoadLanes(data + at + kLaneCount) |
                      LoadLanes(data + at + 2 * kLaneCount) | LoadLanes(data + at + 3 * kLaneCount);
    if (FlagBits(any >= 0x80) != 0) break;
    at += 4 * kLaneCount;
  }
  while (size - at >= kLaneCount) {
    const std::uint32_t high = FlagBits(LoadLanes(data + at) >= 0x80);
    if (high != 0) return at + static_cast<std::size_t>(std::countr_zero(high));
    at += kLaneCount;
  }
  while (at < size && static_cast<unsigned char>(data[at]) < 0x80) ++at;
  return at;
}

}  // namespace

std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;   // the second byte's range: it rules out overlong forms,
  unsigned char high = 0xBF;  // surrogates and code points past U+10FFFF
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if (i == 1 ? (next < low || next > high) : !IsContinuation(next)) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  return length;
}

std::size_t Utf8ClaimedLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool Utf8SequenceMayGoOn(std::string_view tail) {
  const auto lead = static_cast<unsigned char>(tail[0]);
  const std::size_t claimed = Utf8ClaimedLength(lead);
  if (tail.size() >= claimed) return false;
  // The bytes there are, followed by the least bytes that would finish them well.
  std::string padded(tail);
  if (padded.size() == 1) padded += lead == 0xE0 ? '\xA0' : lead == 0xF0 ? '\x90' : '\x80';
  padded.resize(claimed, '\x80');
  char32_t code = 0;
  return Utf8SequenceAt(padded, 0, code) == claimed;
}

std::size_t Utf8ValidPrefix(std::string_view bytes) {
  std::size_t at = 0;
  char32_t code = 0;
  while ((at = SkipAscii(bytes, at)) < bytes.size()) {
    const std::size_t length = Utf8SequenceAt(bytes, at, code);
    if (length == 0) break;
    at += length;
  }
  return at;
}

bool IsValidUtf8(std::string_view bytes) {
  return Utf8ValidPrefix(bytes) == bytes.size();
}

void Utf8Validity::Feed(std::string_view piece) {
  if (failed_ || piece.empty()) return;
  if (!held_.empty()) {
    const std::size_t claimed = Utf8ClaimedLength(static_cast<unsigned char>(held_[0]));
    const std::size_t taken = std::min(claimed - held_.size(), piece.size());
    held_.append(piece.substr(0, taken));
    piece.remove_prefix(taken);
    if (held_.size() < claimed) {
      failed_ = !Utf8SequenceMayGoOn(held_);
      return;
    }
    failed_ = !IsValidUtf8(held_);
    held_.clear();
    if (failed_) return;
  }
  const std::size_t valid = Utf8ValidPrefix(piece);
  if (valid == piece.size()) return;
  const std::string_view rest = piece.substr(valid);
  if (Utf8SequenceMayGoOn(rest)) {
    held_.assign(rest);
  } else {
    failed_ = true;
  }
}

bool Utf8Validity::Finish() {
  const bool valid = !failed_ && held_.empty();
  held_.clear();
  failed_ = false;
  return valid;
}

bool InvalidUtf8Within(std::string_view bytes, std::size_t start, std::size_t length) {
  // A sequence holds at most three continuation bytes: four in a row are wrong wherever they
  // stand, and otherwise the sequence around start begins at most three bytes before it. A byte
  // that is no continuation always begins a sequence, so reading from there is reading as the
  // whole text would be read.
  std::size_t at = start;
  while (at > 0 && start - at < 3 && IsContinuation(static_cast<unsigned char>(bytes[at]))) --at;
  if (IsContinuation(static_cast<unsigned char>(bytes[at]))) return true;
  char32_t code = 0;
  while (at < start + length) {
    const std::size_t sequence = Utf8SequenceAt(bytes, at, code);
    if (sequence == 0) return true;
    at += sequence;
  }
  return false;
}

bool Utf8MayHold(std::string_view bytes) {
  // Up to three continuation bytes may end a sequence that began before the bytes.
  std::size_t at = 0;
  while (at < bytes.size() && at < 4 && IsContinuation(static_cast<unsigned char>(bytes[at]))) ++at;
  if (at == 4) return false;
  char32_t code = 0;
  while (at < bytes.size()) {
    const std::size_t sequence = Utf8SequenceAt(bytes, at, code);
    if (sequence == 0) return Utf8SequenceMayGoOn(bytes.substr(at));
    at += sequence;
  }
  return true;
}
