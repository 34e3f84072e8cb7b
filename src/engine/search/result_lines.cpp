#include "engine/search/result_lines.h"

#include "engine/io/file_system.h"

std::string StartMarker() {
  return std::string("~") + kPathSeparator;
}

std::string RelativePart(std::string_view startDirectory, std::string_view path) {
  return std::string(path.substr(std::min(startDirectory.size(), path.size())));
}

std::string DirectoryHitLine(std::string_view startDirectory, std::string_view parentPath,
                             std::string_view name) {
  return std::string(kDirectoryHitPrefix) + StartMarker() +
         RelativePart(startDirectory, parentPath) + std::string(name);
}

std::string FileNameHitLine(std::string_view startDirectory, std::string_view directory,
                            std::string_view fileName) {
  return std::string(kFileNameHitPrefix) + StartMarker() + RelativePart(startDirectory, directory) +
         std::string(fileName);
}

std::string ContentHitLine(std::string_view startDirectory, std::string_view directory,
                           std::string_view fileName, bool binary) {
  std::string line =
      StartMarker() + RelativePart(startDirectory, directory) + std::string(fileName);
  if (binary) line += kBinaryMarker;
  return line;
}

std::string OpenFailureLine(std::string_view startDirectory, std::string_view filePath) {
  return ">>> kann " + StartMarker() + RelativePart(startDirectory, filePath) + " nicht öffnen <<<";
}

std::string MemoryFailureLine(std::string_view startDirectory, std::string_view filePath) {
  return ">>> kein ausreichender Speicher um Datei zu lesen:\r\r" +
         RelativePart(startDirectory, filePath);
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
  if (host.LineCount(pane) > 0) host.AppendLine(pane, "");
  host.AppendLine(pane, kSeparatorLine);
}

namespace {

// What the header shows for a result without a file.
constexpr std::string_view kNoFileName = "-";

std::string_view DropTwo(std::string_view text) {
  return text.substr(std::min<std::size_t>(2, text.size()));
}

// The start directory in the place of the "~/" that begins a line's path part.
std::string UnderStart(std::string_view startDirectory, std::string_view markedPart) {
  return std::string(startDirectory) + std::string(DropTwo(markedPart));
}

// The part before the last separator, without it; "" when there is none.
std::string_view DirectoryPart(std::string_view path) {
  const auto cut = path.rfind(kPathSeparator);
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

}  // namespace

NameLineResult ParseNameLine(std::string_view startDirectory, std::string_view line) {
  NameLineResult result;
  if (line.starts_with(kFileNameHitPrefix)) {
    const std::string_view rest = line.substr(kFileNameHitPrefix.size());
    result.IsHit = true;
    result.Directory = UnderStart(startDirectory, DirectoryPart(rest));
    const std::string_view name = NamePart(rest);
    result.FileName = name.empty() ? std::string(kNoFileName) : std::string(name);
  } else if (line.starts_with(kDirectoryHitPrefix)) {
    result.IsHit = true;
    result.Directory = UnderStart(startDirectory, line.substr(kDirectoryHitPrefix.size()));
    result.FileName = std::string(kNoFileName);
  }
  return result;
}

ContentLineResult ParseContentLine(std::string_view startDirectory, std::string_view line) {
  ContentLineResult result;
  if (line.empty() || line == kSeparatorLine) return result;
  result.IsHit = true;
  result.Directory = UnderStart(startDirectory, DirectoryPart(line));
  result.FilePath = UnderStart(startDirectory, line);
  return result;
}

std::string_view NamePart(std::string_view path) {
  const auto cut = path.rfind(kPathSeparator);
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}
