/*
 * Two decoders turn a file's pieces into UTF-8, keeping in their fields whatever a cut has split.
 * Pieces go to Feed in file order, and Finish then writes out what is still waiting. The UTF-16
 * side passes units through Take, with a shortcut for ASCII blocks; the Windows-1252 side copies
 * valid UTF-8 runs and converts the bytes between them.
 */
#include "engine/text/utf8_decoders.h"

#include "engine/text/byte_lanes.h"
#include "engine/text/utf8_sequences.h"
#include "engine/text/windows1252.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// U+20AC takes the three-byte branch and becomes E2 82 AC. Surrogates are not checked for here;
// Take replaces unpaired ones before calling.
void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsFirstHalf(std::uint16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsSecondHalf(std::uint16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string EncodingLabel(const Utf16Recognition& recognition) {
  std::string label;
  if (recognition.Encoding == FileEncoding::Utf16Le) label = "UTF-16 LE";
  if (recognition.Encoding == FileEncoding::Utf16Be) label = "UTF-16 BE";
  if (!label.empty() && recognition.MarkLength > 0) label += " wBOM";
  return label;
}

// A waiting half followed by anything but a second half becomes U+FFFD, and the unit is then
// handled on its own, so a second first half in a row waits in its turn. Zero can mean none
// waiting, since a first half is at least 0xD800.
void Utf16Decoder::Take(std::uint16_t unit, std::string& out) {
  if (firstHalf_ != 0) {
    const std::uint16_t first = firstHalf_;
    firstHalf_ = 0;
    if (IsSecondHalf(unit)) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      AppendUtf8(0x10000 + ((char32_t{first} - 0xD800) << 10) + (unit - 0xDC00), out);
      return;
    }
    AppendUtf8(kReplacement, out);
  }
  if (IsFirstHalf(unit)) {
    firstHalf_ = unit;
  } else {
    AppendUtf8(IsSecondHalf(unit) ? kReplacement : unit, out);
  }
}

std::string_view Utf16Decoder::Feed(std::string_view piece, std::string& out) {
  out.clear();
  // A two-byte unit yields at most three bytes of UTF-8, hence half as much again.
  out.reserve(piece.size() + piece.size() / 2);
  auto unitOf = [this](unsigned char first, unsigned char second) {
    return static_cast<std::uint16_t>(bigEndian_ ? (first << 8) | second : (second << 8) | first);
  };
  std::size_t at = 0;
  if (hasOddByte_ && !piece.empty()) {
    hasOddByte_ = false;
    Take(unitOf(oddByte_, static_cast<unsigned char>(piece[0])), out);
    at = 1;
  }
  // Eight ASCII units at a time: a NUL high byte and a low byte under 0x80.
  const std::size_t low = bigEndian_ ? 1 : 0;
  Lanes notAscii;
  for (std::size_t i = 0; i < kLaneCount; ++i) notAscii[i] = i % 2 == low ? 0x80 : 0xFF;
  while (at + 1 < piece.size()) {
    // A waiting first half must go through Take, which replaces it before the ASCII that follows;
    // the shortcut would leave it to pair with a later unit.
    if (firstHalf_ == 0 && piece.size() - at >= kLaneCount &&
        FlagBits((LoadLanes(piece.data() + at) & notAscii) != 0) == 0) {
      char ascii[kLaneCount / 2];
      for (std::size_t i = 0; i < kLaneCount / 2; ++i) ascii[i] = piece[at + 2 * i + low];
      out.append(ascii, sizeof ascii);
      at += kLaneCount;
      continue;
    }
    Take(unitOf(static_cast<unsigned char>(piece[at]), static_cast<unsigned char>(piece[at + 1])),
         out);
    at += 2;
  }
  if (at < piece.size()) {
    hasOddByte_ = true;
    oddByte_ = static_cast<unsigned char>(piece[at]);
  }
  return out;
}

std::string_view Utf16Decoder::Finish(std::string& out) {
  out.clear();
  // The half surrogate came before the odd byte, so when both are left two U+FFFD are written.
  if (firstHalf_ != 0) AppendUtf8(kReplacement, out);
  if (hasOddByte_) AppendUtf8(kReplacement, out);
  firstHalf_ = 0;
  hasOddByte_ = false;
  return out;
}

// Appends to out, so Feed can call it twice for one result. With last set, a cut sequence is
// converted byte by byte instead of being held.
void Windows1252Decoder::Decode(std::string_view bytes, bool last, std::string& out) {
  out.reserve(out.size() + bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t valid = at + Utf8ValidPrefix(bytes.substr(at));
    out.append(bytes.data() + at, valid - at);
    at = valid;
    if (at == bytes.size()) break;
    if (!last && Utf8SequenceMayGoOn(bytes.substr(at))) {
      held_.assign(bytes.substr(at));
      return;
    }
    readAny_ = true;
    // Only one byte is converted before UTF-8 is tried again: in E9 C3 A9 the E9 becomes U+00E9,
    // and C3 A9 passes unchanged.
    AppendUtf8(Windows1252Character(static_cast<unsigned char>(bytes[at])), out);
    ++at;
  }
}

std::string_view Windows1252Decoder::Feed(std::string_view piece, std::string& out) {
  out.clear();
  if (held_.empty()) {
    // The common case, a piece of UTF-8: itself, less a sequence its end cuts.
    const std::size_t valid = Utf8ValidPrefix(piece);
    const std::string_view rest = piece.substr(valid);
    // The view returned here and below points into the piece, not into out, so it lasts only as
    // long as the piece's bytes.
    if (rest.empty()) return piece;
    if (Utf8SequenceMayGoOn(rest)) {
      held_.assign(rest);
      return piece.substr(0, valid);
    }
    Decode(piece, false, out);
    return out;
  }
  const std::size_t claimed = Utf8ClaimedLength(static_cast<unsigned char>(held_[0]));
  // What is held is always shorter than its claimed length, so the subtraction cannot wrap. With
  // E2 82 held, three bytes are claimed and one is taken.
  const std::size_t taken = std::min(claimed - held_.size(), piece.size());
  std::string sequence = held_ + std::string(piece.substr(0, taken));
  if (sequence.size() < claimed) {
    // Still cut: the piece was shorter than what the sequence lacks.
    if (Utf8SequenceMayGoOn(sequence)) {
      held_ = std::move(sequence);
      return out;
    }
  } else {
    char32_t code = 0;
    if (Utf8SequenceAt(sequence, 0, code) == claimed) {
      out = sequence;
      held_.clear();
      Decode(piece.substr(taken), false, out);
      return out;
    }
  }
  // No sequence after all: the held bytes each stand for themselves, and the piece is read from
  // its start, as if the two had come as one.
  std::string held = std::move(held_);
  held_.clear();
  // Passing true keeps these bytes from being held again. If E2 82 is followed by 'A', they become
  // U+00E2 and U+201A, and 'A' comes from the piece.
  Decode(held, true, out);
  Decode(piece, false, out);
  return out;
}

std::string_view Windows1252Decoder::Finish(std::string& out) {
  out.clear();
  std::string held = std::move(held_);
  held_.clear();
  // Bytes still held at the end are read as Windows-1252, which sets readAny_, so ReadAnyByte is
  // final only after this call.
  Decode(held, true, out);
  return out;
}
