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

// What a result line selects.
enum class TargetKind { None, File, Directory };

struct ResultTarget {
  TargetKind What = TargetKind::None;
  std::string FullPath;   // file or directory, binary marker removed
  std::string Directory;  // with its final separator
  std::string FileName;   // empty for a directory
  bool Binary = false;    // content hit read as a binary file
};

ResultTarget ParseNameLine(std::string_view startDirectory, std::string_view line);
ResultTarget ParseContentLine(std::string_view startDirectory, std::string_view line);
