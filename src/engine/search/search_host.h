// What a search needs from whoever runs it (the window or the CLI): the result panes, the
// status display, the live options and a chance to let pending events run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/search/search_options.h"

enum class Pane { Names, Contents };

class SearchHost {
 public:
  virtual ~SearchHost() = default;

  // Options are asked for at the moment of use: the user may change them during a run.
  virtual SearchOptions Options() = 0;

  virtual void AppendLine(Pane pane, std::string_view line) = 0;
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
