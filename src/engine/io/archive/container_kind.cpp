/*
 * Sorts names into container kinds by comparing their endings with three fixed lists; no file is
 * opened. ContainerKindOf asks the lists in turn and the first match decides. The other two
 * functions return views cut from a list entry or from the caller's name, so no string is built.
 */
#include "engine/io/archive/container_kind.h"

#include <array>
#include <cstddef>

namespace {

// Folds only name, and only A to Z: suffix must already be lower case, or it never matches a
// letter.
bool EndsWithFolded(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  std::string_view tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// A compressed tar is one archive, so its endings come before the lone compression suffixes.
constexpr std::array<std::string_view, 17> kArchiveSuffixes = {
    ".zip", ".7z",   ".rar",    ".tar",     ".cpio",   ".iso",     ".tgz",     ".tbz2", ".tbz",
    ".txz", ".tzst", ".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst", ".tar.lz4", ".tlz4"};
constexpr std::array<std::string_view, 5> kCompressedSuffixes = {".gz", ".bz2", ".xz", ".zst",
                                                                 ".lz4"};
constexpr std::array<std::string_view, 8> kDocumentSuffixes = {".docx", ".xlsx", ".pptx", ".odt",
                                                               ".ods",  ".odp",  ".epub", ".pdf"};

template <std::size_t N>
bool EndsWithAny(std::string_view name, const std::array<std::string_view, N>& suffixes) {
  for (std::string_view suffix : suffixes)
    if (EndsWithFolded(name, suffix)) return true;
  return false;
}

// The view returned points into the constant list, so it outlives name and has the list's
// lower-case spelling.
template <std::size_t N>
std::string_view SuffixOf(std::string_view name, const std::array<std::string_view, N>& suffixes) {
  for (std::string_view suffix : suffixes)
    if (EndsWithFolded(name, suffix)) return suffix;
  return {};
}

}  // namespace

ContainerKind ContainerKindOf(std::string_view fileName) {
  if (EndsWithAny(fileName, kDocumentSuffixes)) return ContainerKind::Document;
  // "a.tar.gz" ends in an entry of both this list and the next; asked the other way round it would
  // count as Compressed.
  if (EndsWithAny(fileName, kArchiveSuffixes)) return ContainerKind::Archive;
  if (EndsWithAny(fileName, kCompressedSuffixes)) return ContainerKind::Compressed;
  return ContainerKind::None;
}

std::string_view ContainerFormatName(std::string_view fileName) {
  std::string_view suffix = SuffixOf(fileName, kArchiveSuffixes);
  if (suffix.empty()) suffix = SuffixOf(fileName, kCompressedSuffixes);
  // The empty case is kept apart because substr(1) on an empty view throws std::out_of_range.
  return suffix.empty() ? suffix : suffix.substr(1);
}

// The result is a view into fileName and lives no longer than its bytes. "notes.txt.GZ" gives
// "notes.txt"; ".gz" is no longer than its suffix and comes back whole.
std::string_view CompressedMemberName(std::string_view fileName) {
  for (std::string_view suffix : kCompressedSuffixes)
    if (EndsWithFolded(fileName, suffix) && fileName.size() > suffix.size())
      return fileName.substr(0, fileName.size() - suffix.size());
  return fileName;
}
