// Reads one file for the viewer, a chunk at a time: its bytes decoded to UTF-8 (UTF-16, or
// Windows-1252 where they are no UTF-8), then through the viewer's filter, the encoding's mark left
// out of the text, an RTF file's text converted once all of it is read. The
// caller decides between chunks whether to go on, so a large file can be stopped part way. A large
// file is read a chunk ahead on a thread of the loader's own, so the reading and the filter run
// beside whatever the caller does with the piece before.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/io/file_buffer.h"
#include "engine/io/file_system.h"
#include "engine/text/encoding_recognition.h"
#include "engine/text/utf16_recognition.h"
#include "engine/text/utf8_decoders.h"
#include "engine/text/viewer_byte_filter.h"

class ViewerTextLoader {
 public:
  // binary: the file is read as a binary file, which names no encoding and keeps every byte.
  // Reads the first chunk at once.
  ViewerTextLoader(FileSystem& files, const std::string& path, bool binary);
  // The same for bytes that come from elsewhere (a member of an archive); name tells an RTF file,
  // and reader may be null for bytes that could not be read.
  ViewerTextLoader(std::unique_ptr<FileReader> reader, std::string_view name, bool binary);
  ~ViewerTextLoader();
  ViewerTextLoader(const ViewerTextLoader&) = delete;
  ViewerTextLoader& operator=(const ViewerTextLoader&) = delete;

  // False when the file could not be opened or read (missing, no permission, not a file).
  bool Opened() const { return opened_; }
  // The file's size as the first read found it.
  std::int64_t Size() const { return size_; }
  bool IsRtf() const { return rtf_; }

  // The viewer's text of the next chunk, replacing piece; false once the file ends or a read
  // fails. An RTF file's chunks give no text of their own: it comes whole from RtfText.
  bool NextPiece(std::string& piece);
  // Lets go of the file; what was read stays, a piece read ahead is dropped.
  void Close();

  // The text of the RTF read so far, without the encoding's mark; call once.
  std::string RtfText();
  // The file's encoding, from its first bytes and the text shown for it (an RTF file's from the
  // RTF source read): UTF-16 by its first bytes, Windows-1252 once a byte was read as such, else
  // by the mark or the letters. Valid while the loader lives; call after the last piece.
  RecognizedEncoding Encoding(std::string_view shownText) const;

 private:
  bool ReadPiece(std::string& piece);  // on the read-ahead thread while there is one
  // The bytes as UTF-8 text; last: the file has ended, what a decoder holds comes out.
  std::string_view Decode(std::string_view bytes, bool last);
  RecognizedEncoding EncodingOf(std::string_view text) const;
  void ReadAhead();
  void StopReadAhead();

  std::unique_ptr<FileReader> reader_;
  FileBuffer chunk_;
  std::int64_t pending_ = 0;  // bytes of the first chunk not yet handed out
  bool opened_ = false;
  bool rtf_ = false;
  bool binary_ = false;
  std::int64_t size_ = -1;
  std::string firstBytes_;
  std::size_t markLeft_ = 0;  // bytes of the mark still to leave out of the text
  Utf16Recognition utf16_;
  std::string utf16Label_;
  std::size_t utf16MarkLeft_ = 0;  // bytes of a UTF-16 mark still to leave out of the bytes
  Utf16Decoder utf16Decoder_{false};
  Windows1252Decoder windows1252Decoder_;
  std::string decoded_;
  bool decoderFinished_ = false;
  bool windows1252_ = false;  // bytes that are no UTF-8 are read as Windows-1252
  // Set on the read-ahead thread, asked on the caller's.
  std::atomic<bool> windows1252Read_ = false;
  ViewerByteFilter filter_;
  std::string rtfSource_;
  RecognizedEncoding rtfEncoding_;

  // The read-ahead: one piece waits for NextPiece while the thread reads the next.
  std::mutex aheadMutex_;
  std::condition_variable aheadChanged_;
  std::string readyPiece_;
  bool ready_ = false;       // readyPiece_ waits to be taken
  bool readyOk_ = false;     // what reading it gave
  bool aheadEnded_ = false;  // the last piece has been taken
  std::exception_ptr aheadFailure_;
  bool stopAhead_ = false;
  std::thread ahead_;
};
