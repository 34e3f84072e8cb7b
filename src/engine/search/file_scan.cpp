#include "engine/search/file_scan.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/io/content_prefetch.h"
#include "engine/io/start_batch.h"
#include "engine/search/file_content.h"
#include "engine/search/name_mask.h"
#include "engine/search/result_lines.h"
#include "engine/text/text_search.h"

namespace {

// Archives and office files hold no plain text worth reading.
bool SkippedByExtension(const std::string& name) {
  static constexpr std::array<std::string_view, 7> kSkipped = {".zip",  ".rar",  ".7z",  ".pdf",
                                                               ".docx", ".xlsx", ".pptx"};
  for (std::string_view suffix : kSkipped) {
    if (name.size() < suffix.size()) continue;
    if (FoldedCopy(std::string_view(name).substr(name.size() - suffix.size())) == suffix)
      return true;
  }
  return false;
}

// The files whose starts are read ahead: those the options of the moment would read.
std::vector<std::string> ReadAhead(SearchContext& context, const DirListing& listing,
                                   const std::string& fileMask, const std::string& primaryText) {
  std::vector<std::string> names;
  if (context.Prefetched || primaryText.empty()) return names;
  const SearchOptions options = context.Host.Options();
  for (const DirEntry& entry : listing.Entries)
    if (entry.Kind == EntryKind::File && MatchesMask(entry.Name, fileMask) &&
        ContentIsChecked(entry.Name, options))
      names.push_back(entry.Name);
  return names;
}

// The prefetched check when there is one, else the file read here.
bool CheckContent(SearchContext& context, const std::string& directory, const std::string& name,
                  const std::string& primaryText, const std::string& secondText,
                  std::string& shownSizeText, bool& isBinary, const StartRead* start) {
  if (context.Prefetched) {
    if (auto check = context.Prefetched->Take(directory + name)) {
      for (const auto& line : check->NameLines) context.Host.AppendLine(Pane::Names, line);
      isBinary = check->IsBinary;
      return check->Matched;
    }
  }
  return SearchFileContent(context, directory, name, primaryText, secondText, shownSizeText,
                           isBinary, start);
}

}  // namespace

bool ContentIsChecked(const std::string& name, const SearchOptions& options) {
  return !(options.IgnoreZip && SkippedByExtension(name)) &&
         (options.ScanTxtFile || options.ScanBinFile);
}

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

  bool nameGroupOpen = false;
  bool contentGroupOpen = false;
  std::string shownSizeText;
  StartBatch ahead(context.Files, directory, ReadAhead(context, listing, fileMask, primaryText));
  std::size_t aheadIndex = 0;
  for (const DirEntry& entry : listing.Entries) {
    if (entry.Kind != EntryKind::File || !MatchesMask(entry.Name, fileMask)) continue;
    const SearchOptions options = host.Options();

    if (FileNameMatches(entry.Name, primaryText, secondText, options.MatchCase)) {
      if (!nameGroupOpen) OpenGroup(host, Pane::Names);
      nameGroupOpen = true;
      ++state.NameHitCount;
      host.AppendLine(Pane::Names, FileNameHitLine(state.StartDirectory, directory, entry.Name));
    }

    // The read-ahead names are a subsequence of the entries, in the same order.
    const StartRead* start = nullptr;
    if (aheadIndex < ahead.Size() && ahead.Name(aheadIndex) == entry.Name)
      start = ahead.For(aheadIndex++);
    bool isBinary = false;
    if (ContentIsChecked(entry.Name, options) &&
        CheckContent(context, directory, entry.Name, primaryText, secondText, shownSizeText,
                     isBinary, start)) {
      if (!contentGroupOpen) OpenGroup(host, Pane::Contents);
      contentGroupOpen = true;
      ++state.ContentHitCount;
      host.AppendLine(Pane::Contents,
                      ContentHitLine(state.StartDirectory, directory, entry.Name, isBinary));
      host.ContentHitWritten(directory, entry.Name);
      if (state.CancelRequested) break;
    }
    ++state.CheckedFiles;
  }
  if (!shownSizeText.empty()) host.SetStatusText(7, "");
}
