// The files of one directory: file-name test, skip rules and the content check.
#pragma once

#include <string>

#include "engine/search/search_context.h"

void ScanDirectoryFiles(SearchContext& context, const std::string& directory,
                        const DirListing& listing);
