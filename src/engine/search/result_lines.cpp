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

// A path part after "~/": the start directory put in its place.
std::string FullPathOf(std::string_view startDirectory, std::string_view markedPart) {
  const std::string marker = StartMarker();
  if (markedPart.substr(0, marker.size()) != marker) return {};
  return std::string(startDirectory) + std::string(markedPart.substr(marker.size()));
}

void SplitFilePath(ResultTarget& target) {
  const auto cut = target.FullPath.rfind(kPathSeparator);
  target.Directory = target.FullPath.substr(0, cut + 1);
  target.FileName = target.FullPath.substr(cut + 1);
}

}  // namespace

ResultTarget ParseNameLine(std::string_view startDirectory, std::string_view line) {
  ResultTarget target;
  if (line.starts_with(kFileNameHitPrefix)) {
    target.FullPath = FullPathOf(startDirectory, line.substr(kFileNameHitPrefix.size()));
    if (target.FullPath.empty()) return {};
    target.What = TargetKind::File;
    SplitFilePath(target);
  } else if (line.starts_with(kDirectoryHitPrefix)) {
    target.FullPath = FullPathOf(startDirectory, line.substr(kDirectoryHitPrefix.size()));
    if (target.FullPath.empty()) return {};
    target.What = TargetKind::Directory;
    target.Directory = target.FullPath + kPathSeparator;
  }
  return target;
}

ResultTarget ParseContentLine(std::string_view startDirectory, std::string_view line) {
  ResultTarget target;
  if (line.empty() || line == kSeparatorLine || line.size() < 2) return target;
  target.What = TargetKind::File;
  target.FullPath = std::string(startDirectory) + std::string(line.substr(2));
  if (target.FullPath.ends_with(kBinaryMarker)) {
    target.Binary = true;
    target.FullPath.resize(target.FullPath.size() - kBinaryMarker.size());
  }
  SplitFilePath(target);
  return target;
}
