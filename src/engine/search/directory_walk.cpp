#include "engine/search/directory_walk.h"

#include <new>

#include "engine/search/file_content.h"
#include "engine/search/file_scan.h"
#include "engine/search/post_order_walk.h"
#include "engine/search/result_lines.h"

namespace {

void ShowWalkProgress(SearchContext& context) {
  SearchRunState& state = context.State;
  if (state.CountIncomplete) {
    if (state.CheckedDirs % 20 == 0) context.Host.DirectoriesChecked(state.CheckedDirs);
    return;
  }
  if (state.CountResult == CountStatus::Complete)
    context.Host.ProgressPosition(state.CheckedDirs + state.CheckedFiles);
  // The totals may still grow while the count runs: the remainder can be too small for a while.
  const std::int32_t remainingDirs = state.CountedDirs - state.CheckedDirs;
  if (remainingDirs % 20 == 0)
    context.Host.RemainderCounted(remainingDirs, state.CountedFiles - state.CheckedFiles);
}

// Memory ran out for the walk itself: the run ends there, with the memory line for the directory
// it was at when there is still memory for that.
void EndForLackOfMemory(SearchContext& context, const std::string& directory) {
  try {
    ReportMemoryFailure(context, directory);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

SearchStatus ScanDirectory(SearchContext& context) {
  SearchRunState& state = context.State;
  SearchHost& host = context.Host;
  state.CheckedDirs = -1;
  state.CheckedFiles = 0;
  state.NameHitCount = 0;
  state.ContentHitCount = 0;
  state.Skipped = {};

  PostOrderWalk walk(context.Files, context.Query.StartDirectory, &state.Skipped);
  // The directory the walk is at: the one it descends from, then the one it handles.
  const std::string* at = &walk.Parent();
  try {
    while (walk.Next()) {
      at = &walk.Directory();
      host.ProcessMessages();
      if (state.CancelRequested) break;
      if (!walk.IsRoot() && context.Matcher.DirectoryNameMatches(walk.Name(), host.Options())) {
        ++state.NameHitCount;
        OpenGroup(host, Pane::Names);
        WriteDirectoryHit(host, state.StartDirectory, walk.Parent(), walk.Name());
      }
      ScanDirectoryFiles(context, walk.Directory(), walk.Listing());
      host.HitsCounted(state.NameHitCount, state.ContentHitCount);
      ShowWalkProgress(context);
      at = &walk.Parent();
    }
  } catch (const std::bad_alloc&) {
    EndForLackOfMemory(context, *at);
  }
  return state.CancelRequested ? SearchStatus::Cancelled : SearchStatus::Completed;
}

SearchStatus ScanSingleDirectory(SearchContext& context) {
  SearchRunState& state = context.State;
  const std::string& startDirectory = context.Query.StartDirectory;
  state.NameHitCount = 0;
  state.ContentHitCount = 0;
  state.Skipped = {};
  try {
    ScanDirectoryFiles(context, startDirectory, ListForWalk(context.Files, startDirectory));
    context.Host.ContentHitsCounted(state.ContentHitCount);
  } catch (const std::bad_alloc&) {
    EndForLackOfMemory(context, startDirectory);
  }
  return state.CancelRequested ? SearchStatus::Cancelled : SearchStatus::Completed;
}
