// The search walk: every directory below the start directory after its subdirectories, each
// name tested against the primary text and each directory's files handed to the file scan.
#pragma once

#include <cstdint>

#include "engine/search/search_context.h"

// Both walk from the query's start directory and return SearchStatus::Completed or
// SearchStatus::Cancelled.
SearchStatus ScanDirectory(SearchContext& context);
SearchStatus ScanSingleDirectory(SearchContext& context);
