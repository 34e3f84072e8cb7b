// The files of one directory: file-name test, skip rules and the content check.
#pragma once

#include <cstdint>
#include <string>

#include "engine/search/directory_walk.h"

void ScanDirectoryFiles(SearchContext& context, const std::string& directory,
                        const DirListing& listing, const std::string& fileMask,
                        const std::string& primaryText, const std::string& secondText);

// Whether a file's content is read at all: not an archive or office file to be ignored, and
// some kind of file is searched.
bool ContentIsChecked(const std::string& name, const SearchOptions& options);

bool FileNameMatches(const std::string& name, const std::string& primaryText,
                     const std::string& secondText, bool matchCase);
