// The content check of one file: read it, tell text from binary, and test the search texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/start_batch.h"
#include "engine/search/search_context.h"
#include "engine/search/skip_counts.h"

inline constexpr std::int64_t kProgressThreshold = 10'000'000;

// Status panel 7's text for a file over the progress threshold: its name and size in megabytes.
std::string LargeFileSizeText(std::string_view fileName, std::int64_t size);

// True when the content holds the search texts; isBinary tells how the file was read, skipped
// why the content was left out (FileSkip::None when it was searched, or the check cancelled).
// shownSizeText is the large-file text last put into status panel 7 by this directory's scan.
// ahead, when given, may hold the file's first bytes and size, read with others of its batch.
bool SearchFileContent(SearchContext& context, const std::string& directory,
                       const std::string& fileName, const std::string& primaryText,
                       const std::string& secondText, std::string& shownSizeText, bool& isBinary,
                       FileSkip& skipped, StartBatch* ahead = nullptr);

// The memory failure line for a file or directory that memory ran out for, and its report to the
// host. Throws std::bad_alloc when not even that is left memory for.
void ReportMemoryFailure(SearchContext& context, const std::string& path);

// Drops a UTF-8 or UTF-16 byte-order mark from the front of a text file's bytes.
std::string_view WithoutByteOrderMark(std::string_view content);

// The decision on searchable text, with the options at the moment of the test.
bool ContentMatches(std::string_view content, const std::string& primaryText,
                    const std::string& secondText, const SearchOptions& options);
