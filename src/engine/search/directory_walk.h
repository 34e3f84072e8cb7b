// The search walk: every directory below the start directory after its subdirectories, each
// name tested against the primary text and each directory's files handed to the file scan.
#pragma once

#include <cstdint>
#include <string>

#include "engine/search/search_context.h"

// Both return kSearchCompleted or kSearchCancelled.
std::uint8_t ScanDirectory(SearchContext& context, const std::string& startDirectory,
                           const std::string& fileMask, const std::string& primaryText,
                           const std::string& secondText);
std::uint8_t ScanSingleDirectory(SearchContext& context, const std::string& startDirectory,
                                 const std::string& fileMask, const std::string& primaryText,
                                 const std::string& secondText);

// Directory-name test: primary text as a substring, ASCII case folded unless matchCase.
bool DirectoryNameMatches(const std::string& name, const std::string& primaryText, bool matchCase);
