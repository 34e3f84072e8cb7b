// The content check of one file: read it, tell text from binary, and test the search texts.
#pragma once

#include <string>

#include "engine/search/directory_walk.h"

inline constexpr std::int64_t kSizeLimit = 25'600'000;
inline constexpr std::int64_t kProgressThreshold = 10'000'000;
inline constexpr std::size_t kReadChunk = 1'000'000;

// True when the content holds the search texts; isBinary tells how the file was read.
// shownSizeText is the large-file text last put into status panel 7 by this directory's scan.
// readAhead, when given, holds the file's first bytes read ahead; they are used when they are the
// whole file, and the file is opened and read here otherwise.
bool SearchFileContent(SearchContext& context, const std::string& directory,
                       const std::string& fileName, const std::string& primaryText,
                       const std::string& secondText, std::string& shownSizeText, bool& isBinary,
                       const StartRead* readAhead = nullptr);

// Drops a UTF-8 or UTF-16 byte-order mark from the front of a text file's bytes.
std::string_view WithoutByteOrderMark(std::string_view content);

// The decision on searchable text, with the options at the moment of the test.
bool ContentMatches(std::string_view content, const std::string& primaryText,
                    const std::string& secondText, const SearchOptions& options);
