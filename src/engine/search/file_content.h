// The content check of one file: read it, tell text from binary, and test the search texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/start_batch.h"
#include "engine/search/search_context.h"
#include "engine/search/skip_counts.h"

inline constexpr std::int64_t kProgressThreshold = 10'000'000;

// The status text for a file over the progress threshold: its name and size in megabytes.
std::string LargeFileSizeText(std::string_view fileName, std::int64_t size);

// The answer of one file's content check.
struct ContentCheck {
  bool Matched = false;   // the content holds the search texts
  bool IsBinary = false;  // how the file was read
  // Why the content was left out: FileSkip::None when it was searched, or the check cancelled.
  // For an archive, why it could not be read to its end; hits found before stand.
  FileSkip Skipped = FileSkip::None;

  // What the members of a file opened as an archive gave; null for any other file. Held apart,
  // since the readers ahead keep a check for every file they have read and the walk not taken.
  std::shared_ptr<struct ContainerFindings> Container{};
};

// An archive's or compressed file's hits, one per member whose content holds the texts (the
// archive itself is then no hit of its own), its members whose names do, as in ResultHit, and
// what was left out of its members, by reason.
struct ContainerFindings {
  struct MemberHit {
    std::vector<std::string> Members;
    bool IsBinary = false;
  };
  std::vector<MemberHit> MemberHits;
  std::vector<std::vector<std::string>> MemberNameHits;
  SkipCounts MemberSkips;
};

// Checks the file directory + fileName against the context's query. ahead, when given, may hold
// the file's first bytes and size, read with others of its batch.
ContentCheck SearchFileContent(SearchContext& context, const std::string& directory,
                               const std::string& fileName, StartBatch* ahead = nullptr);
// The same once the events have run and no cancel was seen.
ContentCheck CheckFileContent(SearchContext& context, const std::string& directory,
                              const std::string& fileName, StartBatch* ahead = nullptr);

// The content decision on an open file, or an archive member read as one, of size bytes (0 or
// less when not told): read in pieces, judged whole or as it is read. path names it for the RTF
// rule. ownsProgress: a file of its own, whose reading past the first piece ends the file
// progress, and over the progress threshold drives it and lets events run between chunks; a
// member leaves the progress to its container.
// A read that fails leaves its errno in readError, and the check says nothing.
ContentCheck JudgeOpenFile(SearchContext& context, FileReader& reader, std::int64_t size,
                           const std::string& path, bool ownsProgress, int& readError);
// The decision on a document's text, UTF-8.
ContentCheck JudgeDocumentText(SearchContext& context, std::string_view text);

// A file over the progress threshold is named with its size; before any other file the name is
// cleared, when this directory's scan gave one.
void ShowFileSize(SearchContext& context, const std::string& fileName, std::int64_t size);
// The failure line and report of a file that could not be read (error: the errno value).
ContentCheck ReadFailureCheck(SearchContext& context, const std::string& path, int error);
// The same for a file that could not be opened, unless its size says it would not be read.
ContentCheck OpenFailureCheck(SearchContext& context, const std::string& path, int error);

// The memory failure line for a file or directory that memory ran out for, and its report to the
// host. Throws std::bad_alloc when not even that is left memory for.
void ReportMemoryFailure(SearchContext& context, const std::string& path);

// Drops a UTF-8 or UTF-16 byte-order mark from the front of a text file's bytes.
std::string_view WithoutByteOrderMark(std::string_view content);
