// What the walk, the file scan and the content check of one search share: where files come
// from, where results go, the run's state and the search's own read scratch.
#pragma once

#include "engine/io/file_system.h"
#include "engine/io/read_scratch.h"
#include "engine/search/run_state.h"
#include "engine/search/search_host.h"

class ContentPrefetcher;

struct SearchContext {
  FileSystem& Files;
  SearchHost& Host;
  SearchRunState& State;
  ReadScratch& Scratch;
  // Contents checked ahead on other threads; only where the options cannot change during a run.
  ContentPrefetcher* Prefetched = nullptr;
};
