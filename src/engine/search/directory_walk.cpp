#include "engine/search/directory_walk.h"

#include "engine/search/file_scan.h"
#include "engine/search/post_order_walk.h"
#include "engine/search/result_lines.h"
#include "engine/text/text_search.h"

bool DirectoryNameMatches(const std::string& name, const std::string& primaryText, bool matchCase) {
  return ContainsText(name, primaryText, matchCase);
}

namespace {

void ShowWalkProgress(SearchContext& context) {
  SearchRunState& state = context.State;
  if (state.CountIncomplete) {
    if (state.CheckedDirs % 20 == 0)
      context.Host.SetStatusText(4, "geprüft: " + std::to_string(state.CheckedDirs) + " (Dir)");
    return;
  }
  if (state.CountResult == kCountComplete)
    context.Host.SetProgressPosition(state.CheckedDirs + state.CheckedFiles);
  // The totals may still grow while the count runs: the remainder can be too small for a while.
  const std::int32_t remainingDirs = state.CountedDirs - state.CheckedDirs;
  if (remainingDirs % 20 == 0)
    context.Host.SetStatusText(4, "zu prüfen: " + std::to_string(remainingDirs) + " (Dir) / " +
                                      std::to_string(state.CountedFiles - state.CheckedFiles) +
                                      " (Dat)");
}

}  // namespace

std::uint8_t ScanDirectory(SearchContext& context, const std::string& startDirectory,
                           const std::string& fileMask, const std::string& primaryText,
                           const std::string& secondText) {
  SearchRunState& state = context.State;
  SearchHost& host = context.Host;
  state.CheckedDirs = -1;
  state.CheckedFiles = 0;
  state.NameHitCount = 0;
  state.ContentHitCount = 0;

  PostOrderWalk walk(context.Files, startDirectory);
  while (walk.Next()) {
    host.ProcessMessages();
    if (state.CancelRequested) break;
    if (!walk.IsRoot() &&
        DirectoryNameMatches(walk.Name(), primaryText, host.Options().MatchCase)) {
      ++state.NameHitCount;
      OpenGroup(host, Pane::Names);
      WriteDirectoryHit(host, state.StartDirectory, walk.Parent(), walk.Name());
    }
    ScanDirectoryFiles(context, walk.Directory(), walk.Listing(), fileMask, primaryText,
                       secondText);
    host.SetStatusText(5, "Gefunden: " + std::to_string(state.NameHitCount) + " (Nam) / " +
                              std::to_string(state.ContentHitCount) + " (Dat)");
    ShowWalkProgress(context);
  }
  return state.CancelRequested ? kSearchCancelled : kSearchCompleted;
}

std::uint8_t ScanSingleDirectory(SearchContext& context, const std::string& startDirectory,
                                 const std::string& fileMask, const std::string& primaryText,
                                 const std::string& secondText) {
  SearchRunState& state = context.State;
  state.NameHitCount = 0;
  state.ContentHitCount = 0;
  ScanDirectoryFiles(context, startDirectory, context.Files.ListDirectory(startDirectory), fileMask,
                     primaryText, secondText);
  context.Host.SetStatusText(5, "Gefunden: " + std::to_string(state.ContentHitCount) + " (Dat)");
  return state.CancelRequested ? kSearchCancelled : kSearchCompleted;
}
