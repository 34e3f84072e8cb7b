// The content check of one file: read it, tell text from binary, and test the search texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/start_batch.h"
#include "engine/search/search_context.h"
#include "engine/search/skip_counts.h"

inline constexpr std::int64_t kProgressThreshold = 10'000'000;

// The status text for a file over the progress threshold: its name and size in megabytes.
std::string LargeFileSizeText(std::string_view fileName, std::int64_t size);

// The answer of one file's content check.
struct ContentCheck {
  bool Matched = false;   // the content holds the search texts
  bool IsBinary = false;  // how the file was read
  // Why the content was left out: FileSkip::None when it was searched, or the check cancelled.
  FileSkip Skipped = FileSkip::None;
};

// Checks the file directory + fileName against the context's query. ahead, when given, may hold
// the file's first bytes and size, read with others of its batch.
ContentCheck SearchFileContent(SearchContext& context, const std::string& directory,
                               const std::string& fileName, StartBatch* ahead = nullptr);
// The same once the events have run and no cancel was seen.
ContentCheck CheckFileContent(SearchContext& context, const std::string& directory,
                              const std::string& fileName, StartBatch* ahead = nullptr);

// The memory failure line for a file or directory that memory ran out for, and its report to the
// host. Throws std::bad_alloc when not even that is left memory for.
void ReportMemoryFailure(SearchContext& context, const std::string& path);

// Drops a UTF-8 or UTF-16 byte-order mark from the front of a text file's bytes.
std::string_view WithoutByteOrderMark(std::string_view content);
