/*
 * Runs one search and, when it found nothing, sums it up. RunSearchQuery bundles its arguments
 * into a context for one of two scans; AppendNothingFoundSummary then relies on the hit counts in
 * the run's state.
 */
#include "engine/search/search_runner.h"

#include <cerrno>
#include <memory>
#include <new>

#include "engine/io/read_scratch.h"
#include "engine/search/directory_walk.h"

SearchStatus RunSearchQuery(const SearchQuery& query, FileSystem& files, SearchHost& host,
                            SearchRunState& state, const PrefetchPolicy& policy) {
  try {
    // May be null, and the scan then reads through files itself. Declared before the context that
    // borrows it, so it is destroyed later.
    const std::unique_ptr<ContentPrefetcher> prefetcher =
        StartContentPrefetch(files, query, policy);
    // The search's own read state: a file loaded into a viewer meanwhile brings its own, and
    // nothing of the searched tree stays open after the run.
    ReadScratch scratch;
    SearchContext context{
        prefetcher ? prefetcher->Files() : files, host, state, scratch, query, prefetcher.get()};
    return query.Options.ScanSubDir ? ScanDirectory(context) : ScanSingleDirectory(context);
  } catch (const std::bad_alloc&) {
    host.CannotRead(query.StartDirectory, ENOMEM);
  }
  // Reached only through the catch; a cancel requested before memory ran out still gives
  // Cancelled.
  return state.CancelRequested ? SearchStatus::Cancelled : SearchStatus::Completed;
}

std::optional<NothingFoundSummary> AppendNothingFoundSummary(
    SearchHost& host, const SearchRunState& state, const std::string& primaryText,
    const std::string& secondText, bool matchCase, bool wholeWord, bool regEx) {
  if (state.NameHitCount != 0 || state.ContentHitCount != 0) return std::nullopt;
  NothingFoundSummary summary =
      SummarizeNothingFound(primaryText, secondText, state.FileMask, matchCase, wholeWord, regEx);
  host.AppendLine(Pane::Names, summary.Line);
  return summary;
}
