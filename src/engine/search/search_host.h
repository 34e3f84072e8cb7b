// What a search needs from whoever runs it (the window or the CLI), by job: a sink for the result
// lines, control of the run (the live options, pending events), and progress told as events.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // For a hit inside an archive: the member's path in the file Directory + Name, and, for a
  // member of an archive inside it, the inner archive's path before it, outermost first, each
  // as stored in its archive. Empty for a plain file or a document.
  std::vector<std::string> Members{};
};

// Where a search's results go: the two result panes and what the lines stand for.
class ResultSink {
 public:
  virtual ~ResultSink() = default;

  virtual void AppendLine(Pane pane, std::string_view line) = 0;
  // A line written for a hit. The line shows names with their line breaks marked and cannot tell
  // a binary mark from a name that ends like one, so whoever must find the hit again keeps it
  // from here; a sink that only shows lines shows it as any other.
  virtual void AppendHitLine(Pane pane, std::string_view line, const ResultHit&) {
    AppendLine(pane, line);
  }
  virtual std::int64_t LineCount(Pane pane) = 0;

  // A content-hit line has just been written for the file directory + fileName (the real path,
  // which the line may not tell apart: a name can end with the binary mark itself).
  virtual void ContentHitWritten(std::string_view /*directory*/, std::string_view /*fileName*/) {}
  // The same for a hit inside the archive directory + fileName: members as in ResultHit.
  virtual void MemberHitWritten(std::string_view /*directory*/, std::string_view /*fileName*/,
                                std::span<const std::string> /*members*/) {}

  // path could not be read, error (an errno value) tells why: a file, whose failure line the
  // names pane holds already, or a directory that could not be listed (ends with the separator),
  // which has no line. The window shows the panes' lines alone.
  virtual void CannotRead(std::string_view /*path*/, int /*error*/) {}
};

// What steers a run while it goes.
class RunControl {
 public:
  virtual ~RunControl() = default;

  // Options are asked for at the moment of use: the user may change them during a run.
  virtual SearchOptions Options() = 0;
  // Lets pending window events run (cancel keys, result panes, timers); may be throttled.
  virtual void ProcessMessages() {}
};

// How far a run has come, told as it goes; whoever shows nothing of it ignores it.
class SearchProgress {
 public:
  virtual ~SearchProgress() = default;

  // After each directory of the walk: the hits so far in names and in contents.
  virtual void HitsCounted(std::int32_t /*nameHits*/, std::int32_t /*contentHits*/) {}
  // After the start directory searched alone: the content hits.
  virtual void ContentHitsCounted(std::int32_t /*contentHits*/) {}
  // Every 20th remainder: the directories and files the count found that the walk has not
  // gone through yet (too small, even negative, while the count still runs).
  virtual void RemainderCounted(std::int32_t /*dirs*/, std::int32_t /*files*/) {}
  // Every 20th directory once the count was stopped: the directories gone through.
  virtual void DirectoriesChecked(std::int32_t /*dirs*/) {}
  // Directories plus files gone through, while the count has finished.
  virtual void ProgressPosition(int /*position*/) {}

  // A file over the progress threshold is next, or the one named before is no longer read.
  virtual void LargeFileNamed(std::string_view /*fileName*/, std::int64_t /*size*/) {}
  virtual void LargeFileCleared() {}
  // The reading of such a file: maximum = its size, one step per read chunk.
  virtual void StartFileProgress(std::int64_t /*maximum*/) {}
  virtual void AdvanceFileProgress() {}
  virtual void EndFileProgress() {}
};

// Whoever runs a search (the window, the command line, a reader ahead) is all three at once.
class SearchHost : public ResultSink, public RunControl, public SearchProgress {};
