// What a search needs from whoever runs it (the window or the CLI): the result panes, the
// status display, the live options and a chance to let pending events run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/search/search_options.h"

enum class Pane { Names, Contents };

enum class HitKind { DirectoryName, FileName, Content };

// What a hit line stands for, as the search found it: the directory that holds the hit (ending
// with the separator) and the name of the directory or file found in it.
struct ResultHit {
  HitKind Kind = HitKind::Content;
  std::string_view Directory;
  std::string_view Name;
  bool Binary = false;  // a content hit in a file read as a binary file
};

class SearchHost {
 public:
  virtual ~SearchHost() = default;

  // Options are asked for at the moment of use: the user may change them during a run.
  virtual SearchOptions Options() = 0;

  virtual void AppendLine(Pane pane, std::string_view line) = 0;
  // A line written for a hit. The line shows names with their line breaks marked and cannot tell
  // a binary mark from a name that ends like one, so whoever must find the hit again keeps it
  // from here; a host that only shows lines shows it as any other.
  virtual void AppendHitLine(Pane pane, std::string_view line, const ResultHit&) {
    AppendLine(pane, line);
  }
  virtual int LineCount(Pane pane) = 0;

  // Lets pending window events run (cancel keys, result panes, timers); may be throttled.
  virtual void ProcessMessages() = 0;

  virtual void SetStatusText(int panel, const std::string& text) = 0;
  virtual void SetProgressPosition(int position) = 0;

  // Per-file progress for large files: maximum = file size, one step per read chunk.
  virtual void StartFileProgress(std::int64_t maximum) = 0;
  virtual void AdvanceFileProgress() = 0;
  virtual void EndFileProgress() = 0;

  // A content-hit line has just been written for the file directory + fileName (the real path,
  // which the line may not tell apart: a name can end with the binary mark itself).
  virtual void ContentHitWritten(std::string_view directory, std::string_view fileName) = 0;

  // path could not be read, error (an errno value) tells why: a file, whose failure line the
  // names pane holds already, or a directory that could not be listed (ends with the separator),
  // which has no line. The window shows the panes' lines alone.
  virtual void CannotRead(std::string_view /*path*/, int /*error*/) {}
};
