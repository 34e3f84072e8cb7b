// Which files a search reads: the one rule that the file scan and the content prefetch share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/search/search_options.h"

inline constexpr std::int64_t kSizeLimit = 25'600'000;

// Whether a search reads any content: it has a search text and searches some kind of file.
bool ReadsContents(const std::string& primaryText, const SearchOptions& options);

// Whether a file's content is read at all: not an archive or office file to be ignored, and
// some kind of file is searched.
bool ContentIsChecked(const std::string& name, const SearchOptions& options);

// Whether a file is opened as an archive, a compressed file or a document, its members or its
// text searched instead of its bytes: by its name, while archives and documents are searched.
bool OpenedAsContainer(const std::string& name, const SearchOptions& options);

// Whether a file of this size is read: not empty, and not over the limit unless large files are.
bool SizeIsRead(std::int64_t size, const SearchOptions& options);

// The files of a listing that match the mask and whose contents the options would check, in
// listing order.
std::vector<std::string> FilesToRead(const DirListing& listing, const std::string& fileMask,
                                     const SearchOptions& options);
