#include "engine/search/file_scan.h"

#include <cerrno>
#include <new>

#include "engine/io/start_batch.h"
#include "engine/search/content_prefetch.h"
#include "engine/search/file_content.h"
#include "engine/search/name_mask.h"
#include "engine/search/read_rule.h"
#include "engine/search/result_lines.h"

namespace {

// The starts of the files that the options of the moment would read, read ahead in batches on
// this thread; none when the contents are checked on other threads.
// Where memory runs out for the plan, the files not in it are read the ordinary way. Files of a
// kernel's virtual file system are not read ahead: the size they tell (0 for a file with text)
// decides whether they are read, and a read ahead tells only how many bytes came.
void PlanReadAhead(SearchContext& context, const std::string& directory, const DirListing& listing,
                   StartBatch& ahead) {
  if (context.Prefetched || context.Query.PrimaryText.empty() || listing.System) return;
  try {
    for (std::string& name : FilesToRead(listing, context.Query.FileMask, context.Host.Options()))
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
ContentCheck CheckContent(SearchContext& context, const std::string& directory,
                          const std::string& name, StartBatch& ahead) {
  if (!context.Prefetched) return SearchFileContent(context, directory, name, &ahead);
  context.Host.ProcessMessages();
  if (context.State.CancelRequested) return {};
  DropStalePrefetch(context, context.Host.Options());
  if (context.Prefetched) {
    if (auto check = context.Prefetched->Take(directory + name, context)) {
      for (const auto& line : check->NameLines) context.Host.AppendLine(Pane::Names, line);
      if (check->ReadError != 0) context.Host.CannotRead(directory + name, check->ReadError);
      return *check;
    }
  }
  // Read here, the events having run once for the file.
  return CheckFileContent(context, directory, name, &ahead);
}

}  // namespace

void ScanDirectoryFiles(SearchContext& context, const std::string& directory,
                        const DirListing& listing) {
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
  context.LargeFileShown = false;
  const SearchQuery& query = context.Query;
  StartBatch ahead(context.Files, context.Scratch);
  PlanReadAhead(context, directory, listing, ahead);
  for (const DirEntry& entry : listing.Entries) {
    if (entry.Kind != EntryKind::File || !MatchesMask(entry.Name, query.FileMask)) continue;
    // Memory that runs out for one file's lines or check gives that file the memory line; the
    // scan goes on with the next.
    try {
      const SearchOptions options = host.Options();

      if (context.Matcher.FileNameMatches(entry.Name, options)) {
        if (!nameGroupOpen) OpenGroup(host, Pane::Names);
        nameGroupOpen = true;
        ++state.NameHitCount;
        WriteFileNameHit(host, state.StartDirectory, directory, entry.Name);
      }

      ContentCheck check;
      if (ContentIsChecked(entry.Name, options))
        check = CheckContent(context, directory, entry.Name, ahead);
      else if (ReadsContents(query.PrimaryText, options))
        check.Skipped = FileSkip::ArchiveOrOffice;  // left out for its name
      state.Skipped.Count(check.Skipped);
      // An archive's members are files of their own: one line for each hit among them.
      const ContainerFindings empty;
      const ContainerFindings& members = check.Container ? *check.Container : empty;
      state.Skipped.Add(members.MemberSkips);
      for (const std::vector<std::string>& chain : members.MemberNameHits) {
        if (!nameGroupOpen) OpenGroup(host, Pane::Names);
        nameGroupOpen = true;
        ++state.NameHitCount;
        WriteMemberNameHit(host, state.StartDirectory, directory, entry.Name, chain);
      }
      if (check.Matched) {
        if (!contentGroupOpen) OpenGroup(host, Pane::Contents);
        contentGroupOpen = true;
        ++state.ContentHitCount;
        WriteContentHit(host, state.StartDirectory, directory, entry.Name, check.IsBinary);
        host.ContentHitWritten(directory, entry.Name);
      }
      for (const ContainerFindings::MemberHit& hit : members.MemberHits) {
        if (!contentGroupOpen) OpenGroup(host, Pane::Contents);
        contentGroupOpen = true;
        ++state.ContentHitCount;
        WriteMemberContentHit(host, state.StartDirectory, directory, entry.Name, hit.Members,
                              hit.IsBinary);
        host.MemberHitWritten(directory, entry.Name, hit.Members);
      }
      if ((check.Matched || !members.MemberHits.empty()) && state.CancelRequested) break;
    } catch (const std::bad_alloc&) {
      state.Skipped.Count(FileSkip::Unreadable);
      ReportMemoryFailure(context, directory + entry.Name);
    }
    ++state.CheckedFiles;
  }
  if (context.Prefetched) context.Prefetched->DirectoryDone(directory);
  host.LargeFileCleared();
}
