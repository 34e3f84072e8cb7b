/*
 * Decides from a file's name, its size and the options whether a search reads that file.
 * FilesToRead narrows a listing to files by kind, mask and ContentIsChecked, which asks
 * OpenedAsContainer before it drops an ignored extension. The size test stands apart: FilesToRead
 * does not apply it, so its result can still name empty or oversized files.
 */
#include "engine/search/read_rule.h"

#include <array>
#include <string_view>

#include "engine/io/archive/container_kind.h"
#include "engine/search/name_mask.h"
#include "engine/text/text_search.h"

namespace {

// Archives and office files hold no plain text worth reading.
bool SkippedByExtension(const std::string& name) {
  static constexpr std::array<std::string_view, 7> kSkipped = {".zip",  ".rar",  ".7z",  ".pdf",
                                                               ".docx", ".xlsx", ".pptx"};
  for (std::string_view suffix : kSkipped) {
    // For a shorter name the unsigned subtraction below would wrap and substr would throw.
    if (name.size() < suffix.size()) continue;
    // Only the name's tail is folded, so a new table entry must be written in folded form or it
    // never matches.
    if (FoldedCopy(std::string_view(name).substr(name.size() - suffix.size())) == suffix)
      return true;
  }
  return false;
}

}  // namespace

bool ReadsContents(const std::string& primaryText, const SearchOptions& options) {
  return !primaryText.empty() && (options.ScanTxtFile || options.ScanBinFile);
}

bool ContentIsChecked(const std::string& name, const SearchOptions& options) {
  return !(options.IgnoreZip && SkippedByExtension(name) && !OpenedAsContainer(name, options)) &&
         (options.ScanTxtFile || options.ScanBinFile);
}

bool OpenedAsContainer(const std::string& name, const SearchOptions& options) {
  return options.SearchDocuments && ContainerKindOf(name) != ContainerKind::None;
}

bool SizeIsRead(std::int64_t size, const SearchOptions& options) {
  return size != 0 && (options.LargeFiles || size <= kSizeLimit);
}

std::vector<std::string> FilesToRead(const DirListing& listing, const std::string& fileMask,
                                     const SearchOptions& options) {
  std::vector<std::string> names;
  for (const DirEntry& entry : listing.Entries)
    if (entry.Kind == EntryKind::File && MatchesMask(entry.Name, fileMask) &&
        ContentIsChecked(entry.Name, options))
      names.push_back(entry.Name);
  return names;
}
