// What the walk, the file scan and the content check of one search share: what it looks for,
// where files come from, where results go, the run's state and the search's own read scratch.
#pragma once

#include "engine/io/file_system.h"
#include "engine/io/read_scratch.h"
#include "engine/search/run_state.h"
#include "engine/search/search_host.h"
#include "engine/search/search_query.h"

class ContentPrefetcher;

struct SearchContext {
  FileSystem& Files;
  SearchHost& Host;
  SearchRunState& State;
  ReadScratch& Scratch;
  const SearchQuery& Query;
  // Contents checked ahead on other threads; only where the options cannot change during a run.
  ContentPrefetcher* Prefetched = nullptr;
  // The query's texts prepared once for the whole search.
  QueryMatcher Matcher{Query};
  // The large file's text shown by the scan of the current directory; emptied when it ends.
  bool LargeFileShown = false;
};
