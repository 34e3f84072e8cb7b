#include "engine/search/file_scan.h"

#include <cerrno>
#include <new>

#include "engine/io/start_batch.h"
#include "engine/search/content_prefetch.h"
#include "engine/search/file_content.h"
#include "engine/search/name_mask.h"
#include "engine/search/read_rule.h"
#include "engine/search/result_lines.h"
#include "engine/text/text_search.h"

namespace {

// The starts of the files that the options of the moment would read, read ahead in batches on
// this thread; none when the contents are checked on other threads.
// Where memory runs out for the plan, the files not in it are read the ordinary way.
void PlanReadAhead(SearchContext& context, const std::string& directory, const DirListing& listing,
                   const std::string& fileMask, const std::string& primaryText, StartBatch& ahead) {
  if (context.Prefetched || primaryText.empty()) return;
  try {
    for (std::string& name : FilesToRead(listing, fileMask, context.Host.Options()))
      ahead.Add(directory, std::move(name));
  } catch (const std::bad_alloc&) {
  }
}

// Checks made ahead with the start's options stand no longer once the options differ: the rest
// of the run checks every file here.
void DropStalePrefetch(SearchContext& context, const SearchOptions& options) {
  if (!context.Prefetched || context.Prefetched->ChecksLike(options)) return;
  context.Prefetched->Stop();
  context.Prefetched = nullptr;
}

// The prefetched check when there is one, else the file read here. Events run and a cancel
// counts before either, as for a file read here; the options are those after the events.
bool CheckContent(SearchContext& context, const std::string& directory, const std::string& name,
                  const std::string& primaryText, const std::string& secondText,
                  std::string& shownSizeText, bool& isBinary, FileSkip& skipped,
                  StartBatch& ahead) {
  if (context.Prefetched) {
    context.Host.ProcessMessages();
    if (context.State.CancelRequested) return false;
    DropStalePrefetch(context, context.Host.Options());
  }
  if (context.Prefetched) {
    if (auto check = context.Prefetched->Take(directory + name)) {
      for (const auto& line : check->NameLines) context.Host.AppendLine(Pane::Names, line);
      if (check->ReadError != 0) context.Host.CannotRead(directory + name, check->ReadError);
      isBinary = check->IsBinary;
      skipped = check->Skipped;
      return check->Matched;
    }
  }
  return SearchFileContent(context, directory, name, primaryText, secondText, shownSizeText,
                           isBinary, skipped, &ahead);
}

}  // namespace

bool FileNameMatches(const std::string& name, const std::string& primaryText,
                     const std::string& secondText, bool matchCase) {
  return primaryText.empty() || ContainsText(name, primaryText, matchCase) ||
         ContainsText(name, secondText, matchCase);
}

void ScanDirectoryFiles(SearchContext& context, const std::string& directory,
                        const DirListing& listing, const std::string& fileMask,
                        const std::string& primaryText, const std::string& secondText) {
  SearchRunState& state = context.State;
  SearchHost& host = context.Host;
  ++state.CheckedDirs;
  if (!listing.Ok) state.Skipped.Count(DirSkip::Unreadable);
  if (listing.Error == ENOMEM) {
    ReportMemoryFailure(context, directory);
  } else if (!listing.Ok) {
    // A directory denied is passed over without a line, as the platform's listing does; one lost
    // for want of descriptors leaves the search incomplete, and the pane says so.
    if (IsShortage(listing.Error))
      host.AppendLine(Pane::Names, OpenFailureLine(state.StartDirectory, directory));
    host.CannotRead(directory, listing.Error);
  }

  bool nameGroupOpen = false;
  bool contentGroupOpen = false;
  std::string shownSizeText;
  StartBatch ahead(context.Files, context.Scratch);
  PlanReadAhead(context, directory, listing, fileMask, primaryText, ahead);
  for (const DirEntry& entry : listing.Entries) {
    if (entry.Kind != EntryKind::File || !MatchesMask(entry.Name, fileMask)) continue;
    // Memory that runs out for one file's lines or check gives that file the memory line; the
    // scan goes on with the next.
    try {
      const SearchOptions options = host.Options();

      if (FileNameMatches(entry.Name, primaryText, secondText, options.MatchCase)) {
        if (!nameGroupOpen) OpenGroup(host, Pane::Names);
        nameGroupOpen = true;
        ++state.NameHitCount;
        WriteFileNameHit(host, state.StartDirectory, directory, entry.Name);
      }

      bool isBinary = false;
      FileSkip skipped = FileSkip::None;
      bool matched = false;
      if (ContentIsChecked(entry.Name, options))
        matched = CheckContent(context, directory, entry.Name, primaryText, secondText,
                               shownSizeText, isBinary, skipped, ahead);
      else if (ReadsContents(primaryText, options))
        skipped = FileSkip::ArchiveOrOffice;  // left out for its name
      state.Skipped.Count(skipped);
      if (matched) {
        if (!contentGroupOpen) OpenGroup(host, Pane::Contents);
        contentGroupOpen = true;
        ++state.ContentHitCount;
        WriteContentHit(host, state.StartDirectory, directory, entry.Name, isBinary);
        host.ContentHitWritten(directory, entry.Name);
        if (state.CancelRequested) break;
      }
    } catch (const std::bad_alloc&) {
      state.Skipped.Count(FileSkip::Unreadable);
      ReportMemoryFailure(context, directory + entry.Name);
    }
    ++state.CheckedFiles;
  }
  host.SetStatusText(7, "");
}
