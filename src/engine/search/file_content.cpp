#include "engine/search/file_content.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "engine/io/file_buffer.h"
#include "engine/io/read_sizes.h"
#include "engine/search/chunk_reader.h"
#include "engine/search/container_content.h"
#include "engine/search/content_stream.h"
#include "engine/search/read_rule.h"
#include "engine/search/result_lines.h"
#include "engine/text/rtf_to_text.h"

namespace {

// Fills the buffer with the file's first piece. A read may return fewer bytes than asked for
// before the end (sysfs, FUSE, network mounts): ended says a read returned none. False on a read
// error (errno tells which).
bool ReadFirstPiece(FileReader& reader, FileBuffer& buffer, bool& ended) {
  while (buffer.Size() < kReadPiece) {
    const std::size_t left = kReadPiece - buffer.Size();
    const std::int64_t n = reader.Read(buffer.Space(left), left);
    if (n < 0) return false;
    if (n == 0) {
      ended = true;
      return true;
    }
    buffer.Grow(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads the rest of a file whose first piece filled the buffer; 0, or the errno of a failed read.
// showProgress: the file drives the per-file progress and lets events run between chunks.
int ReadLargeFile(SearchContext& context, FileReader& reader, std::int64_t size, bool showProgress,
                  FileBuffer& buffer, bool& isBinary, ContentStream* stream, bool utf16) {
  SearchHost& host = context.Host;
  if (showProgress) host.StartFileProgress(size);
  // Held whole unless searched chunk by chunk: room for the file and the last read.
  if (!stream && size > 0) buffer.Reserve(static_cast<std::size_t>(size) + kReadChunk);
  ChunkReader chunks(reader, buffer, host.Options().ScanBinFile, stream, utf16);
  ChunkReader::Outcome outcome = chunks.TakeFirst();
  if (outcome == ChunkReader::Outcome::More) outcome = chunks.ReadChunk(kReadChunk - kReadPiece);
  while (outcome == ChunkReader::Outcome::More) {
    if (showProgress) {
      host.AdvanceFileProgress();
      host.ProcessMessages();
      if (context.State.CancelRequested) break;
    }
    outcome = chunks.ReadChunk(kReadChunk);
  }
  isBinary = chunks.IsBinary();
  if (outcome == ChunkReader::Outcome::Failed) return chunks.ReadError();
  if (outcome != ChunkReader::Outcome::Binary) chunks.Finish();
  return 0;
}

// The kind of file the options leave unsearched, or None.
FileSkip KindLeftOut(bool isBinary, const SearchOptions& options) {
  if (isBinary) return options.ScanBinFile ? FileSkip::None : FileSkip::Binary;
  return options.ScanTxtFile ? FileSkip::None : FileSkip::Text;
}

// How a file's first bytes are read: UTF-16 is told by its mark or, without one, by NULs between
// its characters, so only a file with a mark or a NUL there is looked at closer.
Utf16Recognition RecognizeStart(std::string_view bytes, bool hasNul) {
  const std::string_view probe = bytes.substr(0, kUtf16ProbeBytes);
  if (!hasNul && !probe.starts_with("\xFF\xFE") && !probe.starts_with("\xFE\xFF")) return {};
  return RecognizeUtf16(probe);
}

// The decision on a file's searchable bytes, read whole: the byte-order mark, RTF, the texts.
// UTF-16 content is text, searched in its own form after its mark.
ContentCheck JudgeContent(SearchContext& context, std::string_view content, bool isBinary,
                          const Utf16Recognition& recognition, const std::string& path,
                          const SearchOptions& options) {
  ContentCheck check{false, isBinary, KindLeftOut(isBinary, options)};
  if (check.Skipped != FileSkip::None) return check;
  std::string converted;
  if (recognition.Encoding != FileEncoding::Bytes) {
    content.remove_prefix(recognition.MarkLength);
  } else {
    if (!isBinary) content = WithoutByteOrderMark(content);
    if (path.ends_with(".rtf")) {
      converted = RtfToPlainText(content);
      content = converted;
    }
  }
  const PatternOutcome outcome =
      context.Matcher.ContentOutcome(content, recognition.Encoding, options);
  check.Matched = outcome == PatternOutcome::Found;
  if (outcome == PatternOutcome::TooComplex) check.Skipped = FileSkip::TooComplex;
  return check;
}

// The decision on a file read whole into one piece: the text or binary pass (NULs dropped in
// place), then as for any content.
ContentCheck JudgeWholeFile(SearchContext& context, char* bytes, std::size_t size,
                            const std::string& path) {
  const SearchOptions options = context.Host.Options();
  const bool hasNul = std::memchr(bytes, 0, size) != nullptr;
  const Utf16Recognition recognition = RecognizeStart({bytes, size}, hasNul);
  const bool isBinary = hasNul && recognition.Encoding == FileEncoding::Bytes;
  if (isBinary && options.ScanBinFile) size = DropNulBytes(bytes, size);
  return JudgeContent(context, {bytes, size}, isBinary, recognition, path, options);
}

// Over the size limit: left out, unless the search reads no content anyway (a search by name).
ContentCheck TooLarge(const SearchContext& context) {
  ContentCheck check;
  if (!context.Query.PrimaryText.empty()) check.Skipped = FileSkip::TooLarge;
  return check;
}

}  // namespace

void ShowFileSize(SearchContext& context, const std::string& fileName, std::int64_t size) {
  if (size > kProgressThreshold) {
    context.LargeFileShown = true;
    context.Host.LargeFileNamed(fileName, size);
  } else if (context.LargeFileShown) {
    context.LargeFileShown = false;
    context.Host.LargeFileCleared();
  }
}

ContentCheck ReadFailureCheck(SearchContext& context, const std::string& path, int error) {
  context.Host.AppendLine(Pane::Names, OpenFailureLine(context.State.StartDirectory, path));
  context.Host.CannotRead(path, error);
  ContentCheck check;
  check.Skipped = FileSkip::Unreadable;
  return check;
}

ContentCheck OpenFailureCheck(SearchContext& context, const std::string& path, int error) {
  // Sizes come before opening: an empty or oversized file that cannot be opened is no failure.
  const std::int64_t size = context.Files.FileSize(path);
  if (SizeIsRead(size, context.Host.Options())) return ReadFailureCheck(context, path, error);
  return size == 0 ? ContentCheck{} : TooLarge(context);
}

// The report comes first: it needs no memory where the host only prints it.
void ReportMemoryFailure(SearchContext& context, const std::string& path) {
  context.Host.CannotRead(path, ENOMEM);
  context.Host.AppendLine(Pane::Names, MemoryFailureLine(context.State.StartDirectory, path));
}

std::string LargeFileSizeText(std::string_view fileName, std::int64_t size) {
  // Halves round to even, as the display has always done.
  const auto megabytes = static_cast<long long>(std::nearbyint(size / 1048576.0));
  return std::string(fileName) + ": " + std::to_string(megabytes) + "MB      ";
}

std::string_view WithoutByteOrderMark(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) return content.substr(3);
  if (content.starts_with("\xFE\xFF") || content.starts_with("\xFF\xFE")) return content.substr(2);
  return content;
}

ContentCheck JudgeOpenFile(SearchContext& context, FileReader& reader, std::int64_t size,
                           const std::string& path, bool ownsProgress, int& readError) {
  SearchHost& host = context.Host;
  // The first piece: the whole file, or the start of one searched as it is read.
  FileBuffer& buffer = context.Scratch.Buffer();
  struct TrimAfterSearch {
    FileBuffer& Buffer;
    ~TrimAfterSearch() { Buffer.Trim(); }
  } trim{buffer};
  buffer.Clear();
  bool ended = false;
  if (!ReadFirstPiece(reader, buffer, ended)) {
    readError = errno;
    return {};
  }
  // A file emptied since its size was told holds nothing to judge.
  if (buffer.Size() == 0) return {};
  if (ended) return JudgeWholeFile(context, buffer.Data(), buffer.Size(), path);

  // Searched as it is read, holding one chunk, unless the file must be had whole: RTF is
  // converted first, and a pattern's match may span any number of chunks. A byte-order mark is
  // content only of a binary file, which the stream decides at the end; UTF-16 units follow
  // their mark. Nothing asks the matcher for other options while the file is read, so the
  // stream's matcher stays valid.
  const Utf16Recognition recognition = RecognizeStart(
      buffer.View(),
      std::memchr(buffer.Data(), 0, std::min(buffer.Size(), kUtf16ProbeBytes)) != nullptr);
  const bool utf16 = recognition.Encoding != FileEncoding::Bytes;
  std::optional<ContentStream> stream;
  const EncodedTextMatcher* encoded = context.Matcher.Encoded(host.Options());
  if (!path.ends_with(".rtf") && encoded) {
    const std::size_t markLength =
        utf16 ? recognition.MarkLength : buffer.Size() - WithoutByteOrderMark(buffer.View()).size();
    stream.emplace(*encoded, recognition.Encoding, markLength);
  }
  bool isBinary = false;
  readError = ReadLargeFile(context, reader, size, ownsProgress && size > kProgressThreshold,
                            buffer, isBinary, stream ? &*stream : nullptr, utf16);
  if (ownsProgress) host.EndFileProgress();
  if (readError != 0) return {};
  const SearchOptions options = host.Options();
  if (stream) {
    ContentCheck check{false, isBinary, KindLeftOut(isBinary, options)};
    check.Matched = check.Skipped == FileSkip::None && stream->Matched(isBinary);
    return check;
  }
  return JudgeContent(context, buffer.View(), isBinary, recognition, path, options);
}

ContentCheck JudgeDocumentText(SearchContext& context, std::string_view text) {
  return JudgeContent(context, text, false, {}, std::string(), context.Host.Options());
}

ContentCheck SearchFileContent(SearchContext& context, const std::string& directory,
                               const std::string& fileName, StartBatch* ahead) {
  context.Host.ProcessMessages();
  if (context.State.CancelRequested) return {};
  return CheckFileContent(context, directory, fileName, ahead);
}

ContentCheck CheckFileContent(SearchContext& context, const std::string& directory,
                              const std::string& fileName, StartBatch* ahead) {
  SearchHost& host = context.Host;
  const std::string path = directory + fileName;

  try {
    if (OpenedAsContainer(fileName, host.Options()))
      return CheckContainerContent(context, directory, fileName, ahead);
    // The whole file read ahead with the others of its batch.
    const StartRead* first = ahead ? ahead->For(directory, fileName) : nullptr;
    if (first && first->Whole()) {
      // An empty file is passed over before its size is shown, as below.
      if (first->Result == 0) return {};
      ShowFileSize(context, fileName, first->Result);
      if (context.Query.PrimaryText.empty()) return {};
      return JudgeWholeFile(context, first->Buffer, static_cast<std::size_t>(first->Result), path);
    }

    // The size decides before any byte is read; a file whose size was not told ahead is opened
    // to ask it.
    std::int64_t size = first ? first->FileSize : -1;
    std::unique_ptr<FileReader> reader;
    if (size < 0) {
      reader = context.Files.OpenRead(path);
      if (!reader) return OpenFailureCheck(context, path, errno);
      size = reader->Size();
    }
    if (size == 0) return {};
    ShowFileSize(context, fileName, size);
    if (!SizeIsRead(size, host.Options())) return TooLarge(context);
    if (!reader) reader = context.Files.OpenRead(path);
    if (!reader) return OpenFailureCheck(context, path, errno);
    // An empty primary text is in no content; opening told all that reading could.
    if (context.Query.PrimaryText.empty()) return {};

    int readError = 0;
    const ContentCheck check = JudgeOpenFile(context, *reader, size, path, true, readError);
    reader.reset();
    if (readError != 0) return ReadFailureCheck(context, path, readError);
    return check;
  } catch (const std::bad_alloc&) {
    ReportMemoryFailure(context, path);
    ContentCheck check;
    check.Skipped = FileSkip::Unreadable;
    return check;
  }
}
