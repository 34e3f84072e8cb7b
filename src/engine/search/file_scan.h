// The files of one directory: file-name test, skip rules and the content check.
#pragma once

#include <string>

#include "engine/search/search_context.h"

void ScanDirectoryFiles(SearchContext& context, const std::string& directory,
                        const DirListing& listing, const std::string& fileMask,
                        const std::string& primaryText, const std::string& secondText);

bool FileNameMatches(const std::string& name, const std::string& primaryText,
                     const std::string& secondText, bool matchCase);
