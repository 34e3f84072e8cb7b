/*
 * Builds the text of the pane lines and, separately, the result that a hit selects. The Write
 * functions format a line and hand it to the host together with a ResultHit that carries the
 * unaltered directory, name and members. NameHitResult and ContentHitResult work from such a hit
 * and not from the line, because marking line breaks and cutting off the start directory lose
 * information. The line builders share the same helpers for the start marker, the shown path and
 * the member chain.
 */
#include "engine/search/result_lines.h"

#include "engine/io/file_system.h"
#include "engine/search/member_name.h"

std::string MarkLineBreaks(std::string_view text) {
  std::string marked;
  // Only a first estimate: a mark takes three bytes where the CR or LF took one. A CR LF pair
  // gives two marks, so "a\r\nb" grows from 4 to 8 bytes.
  marked.reserve(text.size());
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      marked += kLineBreakMark;
    } else {
      marked += c;
    }
  }
  return marked;
}

std::string StartMarker() {
  return std::string("~") + kPathSeparator;
}

std::string RelativePart(std::string_view startDirectory, std::string_view path) {
  // Cuts by length without comparing, so path must begin with startDirectory: "/data/" takes 6
  // characters off "/data/sub/" and leaves "sub/". The min gives an empty part for a shorter path,
  // where substr would otherwise throw.
  return std::string(path.substr(std::min(startDirectory.size(), path.size())));
}

namespace {

// The relative part of directory + name as a line shows it.
std::string ShownPath(std::string_view startDirectory, std::string_view directory,
                      std::string_view name) {
  // Marking comes after the cut, since marks lengthen the text and would shift the position to cut
  // at. The name is added after the cut too, so it is never shortened.
  return MarkLineBreaks(RelativePart(startDirectory, directory) + std::string(name));
}

// The members after their archive's path, never read as a path.
std::string MemberChain(std::span<const std::string> members) {
  std::string chain;
  for (const std::string& member : members) {
    // The separator goes before each member, the first included, so the chain can be appended
    // straight to the archive's path and is empty without members.
    chain += kMemberSeparator;
    chain += MemberDisplayName(member);
  }
  return chain;
}

}  // namespace

std::string DirectoryHitLine(std::string_view startDirectory, std::string_view parentPath,
                             std::string_view name) {
  return std::string(kDirectoryHitPrefix) + StartMarker() +
         ShownPath(startDirectory, parentPath, name);
}

std::string FileNameHitLine(std::string_view startDirectory, std::string_view directory,
                            std::string_view fileName) {
  return std::string(kFileNameHitPrefix) + StartMarker() +
         ShownPath(startDirectory, directory, fileName);
}

std::string ContentHitLine(std::string_view startDirectory, std::string_view directory,
                           std::string_view fileName, bool binary) {
  std::string line = StartMarker() + ShownPath(startDirectory, directory, fileName);
  if (binary) line += kBinaryMarker;
  return line;
}

std::string MemberNameHitLine(std::string_view startDirectory, std::string_view directory,
                              std::string_view fileName, std::span<const std::string> members) {
  return FileNameHitLine(startDirectory, directory, fileName) + MemberChain(members);
}

std::string MemberContentHitLine(std::string_view startDirectory, std::string_view directory,
                                 std::string_view fileName, std::span<const std::string> members,
                                 bool binary) {
  // The binary flag is passed as false here so that the mark ends up after the last member instead
  // of between the archive's path and the chain.
  std::string line =
      ContentHitLine(startDirectory, directory, fileName, false) + MemberChain(members);
  if (binary) line += kBinaryMarker;
  return line;
}

std::string ContainerFailureLine(std::string_view startDirectory, std::string_view filePath,
                                 std::span<const std::string> members, std::string_view reason) {
  // The whole file path goes in as the directory with an empty name, as the relative cut works on
  // it just the same.
  return ">>> kann " + StartMarker() + ShownPath(startDirectory, filePath, "") +
         MemberChain(members) + " nicht lesen: " + std::string(reason) + " <<<";
}

std::string OpenFailureLine(std::string_view startDirectory, std::string_view filePath) {
  return ">>> kann " + StartMarker() + ShownPath(startDirectory, filePath, "") +
         " nicht öffnen <<<";
}

std::string MemoryFailureLine(std::string_view startDirectory, std::string_view filePath) {
  // The two CRs are meant to break the line and are added outside ShownPath, which would replace
  // them with marks. This line carries no start marker before the relative path.
  return ">>> kein ausreichender Speicher um Datei zu lesen:\r\r" +
         ShownPath(startDirectory, filePath, "");
}

std::string NoFileSummaryLine(std::string_view fileMask) {
  return "keine \"" + std::string(fileMask) + "\" Dateien gefunden";
}

std::string OneTextSummaryLine(std::string_view primaryText) {
  return "Suchtext: \"" + std::string(primaryText) + "\" nicht gefunden";
}

std::string TwoTextSummaryLine(std::string_view primaryText, std::string_view secondText) {
  return "Suchtexte: \"" + std::string(primaryText) + "\" mit zusätzlich \"" +
         std::string(secondText) + "\" nicht gefunden";
}

void OpenGroup(SearchHost& host, Pane pane) {
  // The count must be asked before anything is appended, or the first group of an empty pane would
  // also start with a blank line.
  if (host.LineCount(pane) > 0) host.AppendLine(pane, "");
  host.AppendLine(pane, kSeparatorLine);
}

void WriteDirectoryHit(SearchHost& host, std::string_view startDirectory,
                       std::string_view parentPath, std::string_view name) {
  // The hit holds views of the caller's strings, so a host that keeps it beyond the call must copy
  // them, as ResultLineRecords::Add does.
  host.AppendHitLine(Pane::Names, DirectoryHitLine(startDirectory, parentPath, name),
                     {HitKind::DirectoryName, parentPath, name});
}

void WriteFileNameHit(SearchHost& host, std::string_view startDirectory, std::string_view directory,
                      std::string_view fileName) {
  host.AppendHitLine(Pane::Names, FileNameHitLine(startDirectory, directory, fileName),
                     {HitKind::FileName, directory, fileName});
}

void WriteContentHit(SearchHost& host, std::string_view startDirectory, std::string_view directory,
                     std::string_view fileName, bool binary) {
  host.AppendHitLine(Pane::Contents, ContentHitLine(startDirectory, directory, fileName, binary),
                     {HitKind::Content, directory, fileName, binary});
}

void WriteMemberNameHit(SearchHost& host, std::string_view startDirectory,
                        std::string_view directory, std::string_view fileName,
                        const std::vector<std::string>& members) {
  // A member's name counts as a FileName hit of the archive. The false fills the Binary field,
  // which comes before Members in the aggregate.
  host.AppendHitLine(Pane::Names, MemberNameHitLine(startDirectory, directory, fileName, members),
                     {HitKind::FileName, directory, fileName, false, members});
}

void WriteMemberContentHit(SearchHost& host, std::string_view startDirectory,
                           std::string_view directory, std::string_view fileName,
                           const std::vector<std::string>& members, bool binary) {
  host.AppendHitLine(Pane::Contents,
                     MemberContentHitLine(startDirectory, directory, fileName, members, binary),
                     {HitKind::Content, directory, fileName, binary, members});
}

namespace {

// What the header shows for a result without a file.
constexpr std::string_view kNoFileName = "-";

// The directory of a file hit as the header shows it: the start directory keeps its final
// separator, a directory below it goes without.
std::string HeaderDirectory(std::string_view startDirectory, std::string_view directory) {
  // The length tells the start directory from those below it: with "/data/" as the start, "/data/"
  // stays as it is and "/data/sub/" becomes "/data/sub".
  if (directory.size() > startDirectory.size() && directory.ends_with(kPathSeparator))
    directory.remove_suffix(1);
  return std::string(directory);
}

}  // namespace

NameLineResult NameHitResult(std::string_view startDirectory, const ResultHit& hit) {
  NameLineResult result;
  result.IsHit = true;
  if (hit.Kind == HitKind::DirectoryName) {
    // A directory hit selects the found directory itself, not its parent: "/data/" and "sub" give
    // "/data/sub". Members stay empty.
    result.Directory = std::string(hit.Directory) + std::string(hit.Name);
    result.FileName = std::string(kNoFileName);
  } else {
    result.Directory = HeaderDirectory(startDirectory, hit.Directory);
    result.FileName = hit.Name.empty() ? std::string(kNoFileName) : std::string(hit.Name);
    result.Members = hit.Members;
  }
  return result;
}

ContentLineResult ContentHitResult(std::string_view startDirectory, const ResultHit& hit) {
  ContentLineResult result;
  result.IsHit = true;
  result.Directory = HeaderDirectory(startDirectory, hit.Directory);
  result.FilePath = std::string(hit.Directory) + std::string(hit.Name);
  // A file really named "a *" ends in the same characters, so a reader of FilePath must ask Binary
  // before it strips the mark.
  if (hit.Binary) result.FilePath += kBinaryMarker;
  result.Binary = hit.Binary;
  result.Members = hit.Members;
  return result;
}

std::string_view NamePart(std::string_view path) {
  const auto cut = path.rfind(kPathSeparator);
  // A path that ends with the separator gives an empty name.
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}
