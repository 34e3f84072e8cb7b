#include "engine/text/viewer_text_loader.h"

#include <algorithm>
#include <utility>

#include "engine/io/read_sizes.h"
#include "engine/text/rtf_to_text.h"

namespace {

// Files up to this size are read on the caller's thread: their whole load takes a few
// milliseconds, less than a thread is worth.
constexpr std::int64_t kReadAheadFrom = 8 * static_cast<std::int64_t>(kReadChunk);

}  // namespace

ViewerTextLoader::ViewerTextLoader(FileSystem& files, const std::string& path, bool binary)
    : ViewerTextLoader(files.OpenRead(path), path, binary) {}

ViewerTextLoader::ViewerTextLoader(std::unique_ptr<FileReader> reader, std::string_view name,
                                   bool binary)
    : reader_(std::move(reader)), rtf_(name.ends_with(".rtf")), binary_(binary) {
  if (!reader_) return;
  pending_ = reader_->Read(chunk_.Space(kReadChunk), kReadChunk);
  if (pending_ < 0) {
    reader_.reset();
    return;
  }
  // The first bytes name the encoding, so a read that gave fewer is followed by more until
  // they are all there, the file ends or a read fails (the next piece reads on from there).
  for (std::int64_t more = pending_;
       more > 0 && static_cast<std::size_t>(pending_) < kUtf16ProbeBytes; pending_ += more) {
    more = std::max<std::int64_t>(
        0,
        reader_->Read(chunk_.Data() + pending_, kReadChunk - static_cast<std::size_t>(pending_)));
  }
  opened_ = true;
  size_ = reader_->Size();
  firstBytes_.assign(chunk_.Data(),
                     std::min(static_cast<std::size_t>(pending_), kEncodingMarkBytes));
  if (!binary_) {
    utf16_ = RecognizeUtf16(
        {chunk_.Data(), std::min(static_cast<std::size_t>(pending_), kUtf16ProbeBytes)});
  }
  if (utf16_.Encoding != FileEncoding::Bytes) {
    utf16Label_ = EncodingLabel(utf16_);
    utf16MarkLeft_ = utf16_.MarkLength;
    utf16Decoder_ = Utf16Decoder(utf16_.Encoding == FileEncoding::Utf16Be);
  } else if (!binary_) {
    markLeft_ = RecognizeEncoding(firstBytes_, {}).RemovedLength;
    // A file with the mark of UTF-8 or UTF-32 says what it is; only one without may be in the
    // old code page.
    windows1252_ = markLeft_ == 0;
  }
  if (size_ > kReadAheadFrom) ahead_ = std::thread([this] { ReadAhead(); });
}

ViewerTextLoader::~ViewerTextLoader() {
  StopReadAhead();
}

void ViewerTextLoader::Close() {
  StopReadAhead();
  reader_.reset();
}

bool ViewerTextLoader::NextPiece(std::string& piece) {
  if (!ahead_.joinable()) return ReadPiece(piece);
  std::unique_lock lock(aheadMutex_);
  if (aheadEnded_) return false;
  aheadChanged_.wait(lock, [this] { return ready_; });
  // The caller's old piece goes back to the thread, which reads the next one into it.
  piece.swap(readyPiece_);
  ready_ = false;
  aheadEnded_ = !readyOk_;
  // What failed on the thread (no memory for a piece) fails here, where the caller can tell.
  if (aheadFailure_) std::rethrow_exception(std::exchange(aheadFailure_, nullptr));
  lock.unlock();
  aheadChanged_.notify_one();
  return !aheadEnded_;
}

void ViewerTextLoader::ReadAhead() {
  std::string piece;
  for (;;) {
    bool ok = false;
    std::exception_ptr failure;
    try {
      ok = ReadPiece(piece);
    } catch (...) {
      failure = std::current_exception();
    }
    std::unique_lock lock(aheadMutex_);
    aheadChanged_.wait(lock, [this] { return !ready_ || stopAhead_; });
    if (stopAhead_) return;
    readyPiece_.swap(piece);
    ready_ = true;
    readyOk_ = ok;
    aheadFailure_ = failure;
    lock.unlock();
    aheadChanged_.notify_one();
    if (!ok) return;
  }
}

void ViewerTextLoader::StopReadAhead() {
  if (!ahead_.joinable()) return;
  {
    const std::lock_guard lock(aheadMutex_);
    stopAhead_ = true;
    aheadEnded_ = true;
  }
  aheadChanged_.notify_all();
  ahead_.join();
}

bool ViewerTextLoader::ReadPiece(std::string& piece) {
  if (!reader_) return false;
  std::int64_t read = pending_;
  pending_ = 0;
  if (read == 0) read = reader_->Read(chunk_.Data(), kReadChunk);
  piece.clear();
  std::string_view bytes;
  if (read > 0) {
    bytes = Decode({chunk_.Data(), static_cast<std::size_t>(read)}, false);
  } else {
    // What the decoders held at the end comes out as one last piece, when there is any.
    bytes = decoderFinished_ ? std::string_view() : Decode({}, true);
    decoderFinished_ = true;
    if (bytes.empty()) {
      reader_.reset();
      return false;
    }
  }
  if (rtf_) {
    filter_.Feed(bytes, rtfSource_);
    return true;
  }
  filter_.Feed(bytes, piece);
  const std::size_t skipped = std::min(markLeft_, piece.size());
  piece.erase(0, skipped);
  markLeft_ -= skipped;
  return true;
}

std::string_view ViewerTextLoader::Decode(std::string_view bytes, bool last) {
  if (utf16_.Encoding == FileEncoding::Bytes) {
    if (!windows1252_) return bytes;
    const std::string_view text =
        last ? windows1252Decoder_.Finish(decoded_) : windows1252Decoder_.Feed(bytes, decoded_);
    if (windows1252Decoder_.ReadAnyByte()) windows1252Read_ = true;
    return text;
  }
  const std::size_t skipped = std::min(utf16MarkLeft_, bytes.size());
  bytes.remove_prefix(skipped);
  utf16MarkLeft_ -= skipped;
  return last ? utf16Decoder_.Finish(decoded_) : utf16Decoder_.Feed(bytes, decoded_);
}

std::string ViewerTextLoader::RtfText() {
  StopReadAhead();
  if (!binary_) rtfEncoding_ = EncodingOf(rtfSource_);
  rtfSource_.erase(0, std::min(markLeft_, rtfSource_.size()));
  std::string text = RtfToPlainText(rtfSource_);
  rtfSource_ = std::string();
  return text;
}

RecognizedEncoding ViewerTextLoader::Encoding(std::string_view shownText) const {
  return rtf_ ? rtfEncoding_ : EncodingOf(shownText);
}

// Windows-1252 comes before the guess from the letters, which would take its decoded text for
// UTF-8.
RecognizedEncoding ViewerTextLoader::EncodingOf(std::string_view text) const {
  if (utf16_.Encoding != FileEncoding::Bytes) return {utf16Label_, 0};
  if (windows1252Read_) return {kWindows1252Label, 0};
  return RecognizeEncoding(firstBytes_, text);
}
