#include "engine/text/viewer_byte_filter.h"

#include <algorithm>
#include <cstring>

#include "engine/text/byte_lanes.h"

namespace {

// Columns past 1000 end the line; the column restarts at 1 after every line break.
constexpr std::size_t kCutColumn = 1001;
constexpr std::size_t kColumnAfterBreak = 1;

// Bytes 0-31 except TAB are dropped.
bool IsDropped(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 && byte != '\t';
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// Copies the bytes of [in, in + count) up to the first CR or LF to out, leaving out the dropped
// ones. Returns how many bytes were read and advances out past the bytes written.
std::size_t TakeLineBytes(const char* in, std::size_t count, char*& out) {
  char* to = out;
  std::size_t taken = 0;
  for (; count - taken >= kLaneCount; taken += kLaneCount) {
    const Lanes lanes = LoadLanes(in + taken);
    const LaneFlags dropped = (lanes < 32) & (lanes != '\t');
    // The whole block is written; the bytes up to its first control byte stay.
    std::memcpy(to, &lanes, sizeof lanes);
    const std::size_t plain = FirstFlagged(dropped);
    to += plain;
    if (plain == kLaneCount) continue;
    // The kept bytes before the block's first CR or LF are moved together, without a branch per
    // byte: text with a NUL between its characters drops every other byte.
    const std::size_t lineEnd = FirstFlagged((lanes == '\n') | (lanes == '\r'));
    for (std::size_t i = plain; i < lineEnd; ++i) {
      *to = static_cast<char>(lanes[i]);
      to += !IsDropped(static_cast<char>(lanes[i]));
    }
    if (lineEnd < kLaneCount) {
      out = to;
      return taken + lineEnd;
    }
  }
  for (; taken < count && !IsLineEnd(in[taken]); ++taken) {
    *to = in[taken];
    to += !IsDropped(in[taken]);
  }
  out = to;
  return taken;
}

void PutLineBreak(char*& out) {
  out[0] = '\r';
  out[1] = '\n';
  out += 2;
}

}  // namespace

void ViewerByteFilter::Feed(std::string_view chunk, std::string& out) {
  // Room for two bytes per byte: a byte yields itself and a line break only at a cut, after a
  // thousand bytes that yielded one each, or once at the chunk's start when the line began in
  // an earlier chunk (the one byte more).
  const std::size_t start = out.size();
  out.resize(start + 2 * chunk.size() + 1);
  char* to = out.data() + start;
  const char* in = chunk.data();
  const char* const end = in + chunk.size();
  while (in != end) {
    if (swallowLf_) {
      swallowLf_ = false;
      if (*in == '\n') {
        ++in;
        continue;
      }
    }
    // The bytes up to the next CR or LF, but no further than the byte of the cut.
    const std::size_t room =
        std::min<std::size_t>(kCutColumn + 1 - column_, static_cast<std::size_t>(end - in));
    const std::size_t taken = TakeLineBytes(in, room, to);
    in += taken;
    column_ += taken;
    if (taken == room) {
      if (column_ > kCutColumn) {
        PutLineBreak(to);
        column_ = kColumnAfterBreak;
        swallowLf_ = true;
      }
      continue;
    }
    // A CR breaks the line now, so an LF right after it only repeats the break.
    swallowLf_ = *in++ == '\r';
    PutLineBreak(to);
    column_ = kColumnAfterBreak;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}
