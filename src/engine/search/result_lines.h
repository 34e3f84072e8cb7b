// Every kind of line the result panes hold, and the readers' parsing of them.
#pragma once

#include <string>
#include <string_view>

#include "engine/search/search_host.h"

inline constexpr std::string_view kSeparatorLine = "---------------------------------------------";
inline constexpr std::string_view kCancelReportLine = ">> Suche auf Wunsch abgebrochen <<";
inline constexpr std::string_view kDirectoryHitPrefix = "Verzeichnis: ";
inline constexpr std::string_view kFileNameHitPrefix = "Dateiname: ";
inline constexpr std::string_view kBinaryMarker = " *";

// "~/" stands for the start directory at the front of a path part.
std::string StartMarker();

// The path with the start directory cut off its front.
std::string RelativePart(std::string_view startDirectory, std::string_view path);

std::string DirectoryHitLine(std::string_view startDirectory, std::string_view parentPath,
                             std::string_view name);
std::string FileNameHitLine(std::string_view startDirectory, std::string_view directory,
                            std::string_view fileName);
std::string ContentHitLine(std::string_view startDirectory, std::string_view directory,
                           std::string_view fileName, bool binary);
std::string OpenFailureLine(std::string_view startDirectory, std::string_view filePath);
std::string MemoryFailureLine(std::string_view startDirectory, std::string_view filePath);
std::string NoFileSummaryLine(std::string_view fileMask);
std::string OneTextSummaryLine(std::string_view primaryText);
std::string TwoTextSummaryLine(std::string_view primaryText, std::string_view secondText);

// Opens a group of hits: an empty line when the pane holds lines already, then the separator.
void OpenGroup(SearchHost& host, Pane pane);

// The result a names-pane line selects: a file-name hit or a directory hit. Directories are
// built as the panes' readers always did: the start directory followed by the line's directory
// part, so a file in the start directory gives the start directory with its final separator and
// a file below it a directory without one.
struct NameLineResult {
  bool IsHit = false;
  std::string Directory;
  std::string FileName;  // "-" for a directory hit or an empty name
};
NameLineResult ParseNameLine(std::string_view startDirectory, std::string_view line);

// The result a contents-pane line selects; every line but an empty one and the separator is a
// hit. FilePath keeps the binary mark of a binary hit.
struct ContentLineResult {
  bool IsHit = false;
  std::string Directory;
  std::string FilePath;
};
ContentLineResult ParseContentLine(std::string_view startDirectory, std::string_view line);

// The text after the last separator of a path (all of it when there is none).
std::string_view NamePart(std::string_view path);
