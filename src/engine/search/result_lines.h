// Every kind of line the result panes hold, and the result each hit line selects.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search/search_host.h"

inline constexpr std::string_view kSeparatorLine = "---------------------------------------------";
inline constexpr std::string_view kCancelReportLine = ">> Suche auf Wunsch abgebrochen <<";
inline constexpr std::string_view kDirectoryHitPrefix = "Verzeichnis: ";
inline constexpr std::string_view kFileNameHitPrefix = "Dateiname: ";
inline constexpr std::string_view kBinaryMarker = " *";
// Between an archive's path and the path of a member inside it, and between nested members.
inline constexpr std::string_view kMemberSeparator = " \xC2\xBB ";
// Stands for a CR or LF in a name: the panes break lines there, and one result is one line.
// U+21B5 in UTF-8, the host's code page.
inline constexpr std::string_view kLineBreakMark = "\xE2\x86\xB5";

// The text with each CR and LF replaced by the line-break mark.
std::string MarkLineBreaks(std::string_view text);

// "~/" stands for the start directory at the front of a path part.
std::string StartMarker();

// The path with the start directory cut off its front.
std::string RelativePart(std::string_view startDirectory, std::string_view path);

// The lines; the names of a line's path show their line breaks marked.
std::string DirectoryHitLine(std::string_view startDirectory, std::string_view parentPath,
                             std::string_view name);
std::string FileNameHitLine(std::string_view startDirectory, std::string_view directory,
                            std::string_view fileName);
std::string ContentHitLine(std::string_view startDirectory, std::string_view directory,
                           std::string_view fileName, bool binary);
// The same for a hit inside an archive: its path, then each member of the chain after the
// member separator, shown as MemberDisplayName shows it.
std::string MemberNameHitLine(std::string_view startDirectory, std::string_view directory,
                              std::string_view fileName, std::span<const std::string> members);
std::string MemberContentHitLine(std::string_view startDirectory, std::string_view directory,
                                 std::string_view fileName, std::span<const std::string> members,
                                 bool binary);
std::string OpenFailureLine(std::string_view startDirectory, std::string_view filePath);
// An archive or a document (members: where it lies inside an archive) that cannot be read, for
// the reason given ("beschädigt").
std::string ContainerFailureLine(std::string_view startDirectory, std::string_view filePath,
                                 std::span<const std::string> members, std::string_view reason);
std::string MemoryFailureLine(std::string_view startDirectory, std::string_view filePath);
std::string NoFileSummaryLine(std::string_view fileMask);
std::string OneTextSummaryLine(std::string_view primaryText);
std::string TwoTextSummaryLine(std::string_view primaryText, std::string_view secondText);

// Opens a group of hits: an empty line when the pane holds lines already, then the separator.
void OpenGroup(SearchHost& host, Pane pane);

// Append a hit's line to its pane, together with the hit.
void WriteDirectoryHit(SearchHost& host, std::string_view startDirectory,
                       std::string_view parentPath, std::string_view name);
void WriteFileNameHit(SearchHost& host, std::string_view startDirectory, std::string_view directory,
                      std::string_view fileName);
void WriteContentHit(SearchHost& host, std::string_view startDirectory, std::string_view directory,
                     std::string_view fileName, bool binary);
void WriteMemberNameHit(SearchHost& host, std::string_view startDirectory,
                        std::string_view directory, std::string_view fileName,
                        const std::vector<std::string>& members);
void WriteMemberContentHit(SearchHost& host, std::string_view startDirectory,
                           std::string_view directory, std::string_view fileName,
                           const std::vector<std::string>& members, bool binary);

// The result a names-pane hit selects: a file-name hit or a directory hit. Directories are
// given as the panes' readers always did: a file in the start directory gives the start directory
// with its final separator, a file below it its directory without one.
struct NameLineResult {
  bool IsHit = false;
  std::string Directory;
  std::string FileName;              // "-" for a directory hit or an empty name
  std::vector<std::string> Members;  // for a member of an archive FileName: as in ResultHit
};
NameLineResult NameHitResult(std::string_view startDirectory, const ResultHit& hit);

// The file a contents-pane hit selects. FilePath is the file's path followed by the binary mark
// when it was read as a binary file; Binary tells which, as a name may end like the mark.
struct ContentLineResult {
  bool IsHit = false;
  std::string Directory;
  std::string FilePath;
  bool Binary = false;
  std::vector<std::string> Members;  // for a member of the archive FilePath: as in ResultHit
};
ContentLineResult ContentHitResult(std::string_view startDirectory, const ResultHit& hit);

// The text after the last separator of a path (all of it when there is none).
std::string_view NamePart(std::string_view path);
