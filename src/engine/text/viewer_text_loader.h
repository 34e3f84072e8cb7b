// Reads one file for the viewer, a chunk at a time: its bytes through the viewer's filter, the
// encoding's mark left out of the text, an RTF file's text converted once all of it is read. The
// caller decides between chunks whether to go on, so a large file can be stopped part way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/file_buffer.h"
#include "engine/io/file_system.h"
#include "engine/text/encoding_recognition.h"
#include "engine/text/viewer_byte_filter.h"

class ViewerTextLoader {
 public:
  // binary: the file is read as a binary file, which names no encoding and keeps every byte.
  // Reads the first chunk at once.
  ViewerTextLoader(FileSystem& files, const std::string& path, bool binary);

  // False when the file could not be opened or read (missing, no permission, not a file).
  bool Opened() const { return opened_; }
  // The file's size as the first read found it.
  std::int64_t Size() const { return size_; }
  bool IsRtf() const { return rtf_; }

  // The viewer's text of the next chunk, replacing piece; false once the file ends or a read
  // fails. An RTF file's chunks give no text of their own: it comes whole from RtfText.
  bool NextPiece(std::string& piece);
  // Lets go of the file; what was read stays.
  void Close() { reader_.reset(); }

  // The text of the RTF read so far, without the encoding's mark; call once.
  std::string RtfText();
  // The file's encoding, from its first bytes and the text shown for it (an RTF file's from the
  // RTF source read).
  RecognizedEncoding Encoding(std::string_view shownText) const;

 private:
  std::unique_ptr<FileReader> reader_;
  FileBuffer chunk_;
  std::int64_t pending_ = 0;  // bytes of the first chunk not yet handed out
  bool opened_ = false;
  bool rtf_ = false;
  bool binary_ = false;
  std::int64_t size_ = -1;
  std::string firstBytes_;
  std::size_t markLeft_ = 0;  // bytes of the mark still to leave out of the text
  ViewerByteFilter filter_;
  std::string rtfSource_;
  RecognizedEncoding rtfEncoding_;
};
