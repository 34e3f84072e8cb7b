#include "search/file_content.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "search/result_lines.h"
#include "text/count_occurrences.h"
#include "text/rtf_to_text.h"
#include "text/text_search.h"

namespace {

// One buffer per thread, reused for every file: most files fit in it whole.
char* ReadBuffer() {
  thread_local std::unique_ptr<char[]> buffer;
  if (!buffer) buffer = std::make_unique<char[]>(kReadChunk);
  return buffer.get();
}

std::string SizeText(const std::string& fileName, std::int64_t size) {
  const auto megabytes = static_cast<long long>(std::nearbyint(size / 1048576.0));
  return fileName + ": " + std::to_string(megabytes) + "MB      ";
}

void AppendWithoutNul(std::string& content, std::string_view bytes) {
  for (std::size_t start = 0; start < bytes.size();) {
    const void* nul = std::memchr(bytes.data() + start, 0, bytes.size() - start);
    const std::size_t end =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()) : bytes.size();
    content.append(bytes.data() + start, end - start);
    start = end + 1;
  }
}

bool HasNul(std::string_view bytes) {
  return std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
}

enum class ReadResult { Read, Skipped, Failed };

// Reads a file that fills the first buffer: the text pass, and the binary pass when a NUL
// turns up. Files over the progress threshold drive the per-file progress and let events run.
ReadResult ReadLargeFile(SearchContext& context, FileReader& reader, const std::string& fileName,
                         std::string_view firstChunk, std::string& shownSizeText,
                         std::string& content, bool& isBinary) {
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

  content.reserve(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
  char* buffer = ReadBuffer();
  std::string_view chunk = firstChunk;
  bool binaryPass = false;
  for (;;) {
    if (binaryPass) {
      AppendWithoutNul(content, chunk);
    } else if (HasNul(chunk)) {
      isBinary = true;
      if (!host.Options().ScanBinFile) return ReadResult::Read;
      // The bytes read so far are the start of the binary pass: no second read of them, and
      // the NULs go in place so the file is held only once.
      binaryPass = true;
      std::erase(content, '\0');
      AppendWithoutNul(content, chunk);
    } else {
      content.append(chunk);
    }
    if (showProgress) {
      host.AdvanceFileProgress();
      host.ProcessMessages();
      if (context.State.CancelRequested) break;
    }
    const std::int64_t n = reader.Read(buffer, kReadChunk);
    if (n < 0) return ReadResult::Failed;
    if (n == 0) break;
    chunk = std::string_view(buffer, static_cast<std::size_t>(n));
  }
  return ReadResult::Read;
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
                       const std::string& secondText, std::string& shownSizeText, bool& isBinary) {
  SearchHost& host = context.Host;
  const std::string& start = context.State.StartDirectory;
  const std::string path = directory + fileName;
  isBinary = false;

  host.ProcessMessages();
  if (context.State.CancelRequested) return false;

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

  std::string owned;
  std::string_view content;
  try {
    char* buffer = ReadBuffer();
    const std::int64_t n = reader->Read(buffer, kReadChunk);
    if (n == 0) return false;
    ReadResult result = ReadResult::Read;
    if (n < 0) {
      result = ReadResult::Failed;
    } else if (static_cast<std::size_t>(n) < kReadChunk) {
      // The whole file came with one read.
      if (!shownSizeText.empty()) {
        shownSizeText.clear();
        host.SetStatusText(7, "");
      }
      content = std::string_view(buffer, static_cast<std::size_t>(n));
      if (HasNul(content)) {
        isBinary = true;
        if (host.Options().ScanBinFile) AppendWithoutNul(owned, content);
        content = owned;
      }
    } else {
      result = ReadLargeFile(context, *reader, fileName, std::string_view(buffer, kReadChunk),
                             shownSizeText, owned, isBinary);
      content = owned;
      host.EndFileProgress();
    }
    reader.reset();
    if (result == ReadResult::Skipped) return false;
    if (result == ReadResult::Failed) {
      host.AppendLine(Pane::Names, OpenFailureLine(start, path));
      return false;
    }
    if (!isBinary) content = WithoutByteOrderMark(content);
    if (path.ends_with(".rtf")) {
      owned = RtfToPlainText(content);
      content = owned;
    }
  } catch (const std::bad_alloc&) {
    host.AppendLine(Pane::Names, MemoryFailureLine(start, path));
    return false;
  }

  const SearchOptions options = host.Options();
  const bool searched = isBinary ? options.ScanBinFile : options.ScanTxtFile;
  return searched && ContentMatches(content, primaryText, secondText, options);
}
