#include "engine/search/file_content.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "engine/io/chunk_reader.h"
#include "engine/io/file_buffer.h"
#include "engine/search/result_lines.h"
#include "engine/search/stream_match.h"
#include "engine/text/count_occurrences.h"
#include "engine/text/rtf_to_text.h"
#include "engine/text/text_search.h"

namespace {

std::string SizeText(const std::string& fileName, std::int64_t size) {
  const auto megabytes = static_cast<long long>(std::nearbyint(size / 1048576.0));
  return fileName + ": " + std::to_string(megabytes) + "MB      ";
}

enum class ReadResult { Read, Skipped, Failed };

// Reads the rest of a file whose first read filled the buffer. Files over the progress
// threshold drive the per-file progress and let events run between chunks.
ReadResult ReadLargeFile(SearchContext& context, FileReader& reader, const std::string& fileName,
                         FileBuffer& buffer, std::string& shownSizeText, bool& isBinary,
                         StreamMatcher* stream) {
  SearchHost& host = context.Host;
  const std::int64_t size = reader.Size();
  const bool showProgress = size > kProgressThreshold;
  if (showProgress) {
    shownSizeText = SizeText(fileName, size);
    host.SetStatusText(7, shownSizeText);
  } else if (!shownSizeText.empty()) {
    shownSizeText.clear();
    host.SetStatusText(7, "");
  }
  if (!host.Options().LargeFiles && size > kSizeLimit) return ReadResult::Skipped;
  if (showProgress) host.StartFileProgress(size);

  // Held whole unless searched chunk by chunk: room for the file and the last read.
  if (!stream && size > 0) buffer.Reserve(static_cast<std::size_t>(size) + kReadChunk);
  ChunkReader chunks(reader, buffer, host.Options().ScanBinFile, stream);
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
  if (outcome == ChunkReader::Outcome::Failed) return ReadResult::Failed;
  if (outcome != ChunkReader::Outcome::Binary) chunks.Finish();
  return ReadResult::Read;
}

// The decision on a file's searchable bytes, read whole: the byte-order mark, RTF, the texts.
bool JudgeContent(std::string_view content, bool isBinary, const std::string& path,
                  const std::string& primaryText, const std::string& secondText,
                  const SearchOptions& options) {
  if (!(isBinary ? options.ScanBinFile : options.ScanTxtFile)) return false;
  if (!isBinary) content = WithoutByteOrderMark(content);
  std::string converted;
  if (path.ends_with(".rtf")) {
    converted = RtfToPlainText(content);
    content = converted;
  }
  return ContentMatches(content, primaryText, secondText, options);
}

// The rest for a file that one read gave whole: panel 7 has no large file to show, then the text
// or binary pass (NULs dropped in place) and the decision as for any content.
bool JudgeOneRead(SearchHost& host, char* bytes, std::size_t size, const std::string& path,
                  const std::string& primaryText, const std::string& secondText,
                  std::string& shownSizeText, bool& isBinary) {
  if (!shownSizeText.empty()) {
    shownSizeText.clear();
    host.SetStatusText(7, "");
  }
  const SearchOptions options = host.Options();
  isBinary = std::memchr(bytes, 0, size) != nullptr;
  if (isBinary && options.ScanBinFile) size = DropNulBytes(bytes, size);
  return JudgeContent({bytes, size}, isBinary, path, primaryText, secondText, options);
}

bool MemoryFailure(SearchHost& host, const std::string& startDirectory, const std::string& path) {
  host.AppendLine(Pane::Names, MemoryFailureLine(startDirectory, path));
  return false;
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) return content.substr(3);
  if (content.starts_with("\xFE\xFF") || content.starts_with("\xFF\xFE")) return content.substr(2);
  return content;
}

bool ContentMatches(std::string_view content, const std::string& primaryText,
                    const std::string& secondText, const SearchOptions& options) {
  if (options.WholeWord) {
    const MatchOptions match{options.MatchCase, true};
    std::int32_t length = 0, hitCount = 0;
    TArrayOfInteger positions;
    std::int32_t n =
        CountOccurrences(content, primaryText, false, length, hitCount, positions, match);
    if (n != 0 && !secondText.empty())
      n = CountOccurrences(content, secondText, false, length, hitCount, positions, match);
    return n != 0;
  }
  if (!ContainsText(content, primaryText, options.MatchCase)) return false;
  return secondText.empty() || ContainsText(content, secondText, options.MatchCase);
}

bool SearchFileContent(SearchContext& context, const std::string& directory,
                       const std::string& fileName, const std::string& primaryText,
                       const std::string& secondText, std::string& shownSizeText, bool& isBinary,
                       const StartRead* readAhead) {
  SearchHost& host = context.Host;
  const std::string& start = context.State.StartDirectory;
  const std::string path = directory + fileName;
  isBinary = false;

  host.ProcessMessages();
  if (context.State.CancelRequested) return false;

  if (readAhead && readAhead->Result >= 0 &&
      static_cast<std::size_t>(readAhead->Result) < kReadPiece) {
    // Opened and read whole ahead: the rest as for a file that one read gave whole.
    if (primaryText.empty() || readAhead->Result == 0) return false;
    try {
      return JudgeOneRead(host, readAhead->Buffer, static_cast<std::size_t>(readAhead->Result),
                          path, primaryText, secondText, shownSizeText, isBinary);
    } catch (const std::bad_alloc&) {
      return MemoryFailure(host, start, path);
    }
  }

  auto reader = context.Files.OpenRead(path);
  if (!reader) {
    // Sizes come before opening: an empty or oversized file that cannot be opened is no failure.
    const std::int64_t size = context.Files.FileSize(path);
    if (size == 0 || (size > kSizeLimit && !host.Options().LargeFiles)) return false;
    host.AppendLine(Pane::Names, OpenFailureLine(start, path));
    return false;
  }

  // An empty primary text is in no content; opening told all that reading could.
  if (primaryText.empty()) return false;

  FileBuffer& buffer = ThreadFileBuffer();
  // A very large file's buffer is given back once the file has been searched.
  struct TrimAfterSearch {
    FileBuffer& Buffer;
    ~TrimAfterSearch() { Buffer.Trim(); }
  } trim{buffer};
  try {
    buffer.Clear();
    const std::int64_t n = reader->Read(buffer.Space(kReadPiece), kReadPiece);
    if (n == 0) return false;
    ReadResult result = ReadResult::Failed;
    std::optional<StreamMatcher> stream;
    if (n >= 0 && (buffer.Grow(static_cast<std::size_t>(n)), buffer.Size() < kReadPiece)) {
      // The whole file came with one read.
      return JudgeOneRead(host, buffer.Data(), buffer.Size(), path, primaryText, secondText,
                          shownSizeText, isBinary);
    }
    if (n >= 0) {
      // Searched as it is read, holding one chunk, unless the file must be had whole: RTF is
      // converted first, and a byte-order mark counts only in a text file.
      if (!path.ends_with(".rtf") && WithoutByteOrderMark(buffer.View()).size() == buffer.Size())
        stream.emplace(primaryText, secondText, host.Options());
      result = ReadLargeFile(context, *reader, fileName, buffer, shownSizeText, isBinary,
                             stream ? &*stream : nullptr);
      host.EndFileProgress();
    }
    reader.reset();
    if (result == ReadResult::Skipped) return false;
    if (result == ReadResult::Failed) {
      host.AppendLine(Pane::Names, OpenFailureLine(start, path));
      return false;
    }
    const SearchOptions options = host.Options();
    if (stream) return (isBinary ? options.ScanBinFile : options.ScanTxtFile) && stream->Matched();
    return JudgeContent(buffer.View(), isBinary, path, primaryText, secondText, options);
  } catch (const std::bad_alloc&) {
    return MemoryFailure(host, start, path);
  }
}
