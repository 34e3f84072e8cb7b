// One search for every front end: the window and the command line hand in the query, the file
// system, their host, the run's state and how to read ahead, and differ only in their hosts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/file_system.h"
#include "engine/search/content_prefetch.h"
#include "engine/search/run_state.h"
#include "engine/search/search_host.h"
#include "engine/search/search_input.h"
#include "engine/search/search_query.h"

// Walks the query's tree, or its start directory alone when its options say so, with contents
// read ahead as the policy says. Memory that runs out beyond any one file or directory ends the
// search with what it found so far, reported for the start directory. Returns
// SearchStatus::Completed or SearchStatus::Cancelled.
SearchStatus RunSearchQuery(const SearchQuery& query, FileSystem& files, SearchHost& host,
                            SearchRunState& state, const PrefetchPolicy& policy);

// A run that found nothing ends with the summary line in the names pane, built from the texts
// and settings the front end shows at that moment; empty when something was found.
std::optional<NothingFoundSummary> AppendNothingFoundSummary(
    SearchHost& host, const SearchRunState& state, const std::string& primaryText,
    const std::string& secondText, bool matchCase, bool wholeWord, bool regEx);
