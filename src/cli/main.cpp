// glimmerdex-cli: the window's search without the window. Prints what the two result panes
// hold after the search, as raw bytes.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>

#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "engine/io/content_prefetch.h"
#include "engine/search/directory_walk.h"
#include "engine/search/result_lines.h"
#include "engine/search/search_input.h"

namespace {

// A pane line may hold CRs (the memory-failure message); each starts a new line.
void PrintLine(std::string_view line) {
  for (char c : line) std::putchar(c == '\r' ? '\n' : c);
  std::putchar('\n');
}

void PrintMessage(const std::string& text) {
  for (char c : text) std::fputc(c == '\r' ? '\n' : c, stderr);
  std::fputc('\n', stderr);
}

int WorkerCount() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  switch (ParseCliOptions(argc, argv, options)) {
    case CliRequest::Help:
      return 0;
    case CliRequest::Rejected:
      return 2;
    case CliRequest::Search:
      break;
  }
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

  FileSystem& files = SystemFileSystem();
  SearchRunState state;
  const InputProblem problem = CheckSearchInput(files, options.Location, options.PrimaryText,
                                                state.StartDirectory, state.FileMask);
  if (problem != InputProblem::None) {
    PrintMessage(InputProblemText(problem, options.Location));
    return 2;
  }

  CliHost host(options.Search);
  // The options are fixed here, so contents can be checked ahead on worker threads; not worth
  // it when no content is read (a search by mask, or both file kinds off).
  const bool readsContents =
      !options.PrimaryText.empty() && (options.Search.ScanTxtFile || options.Search.ScanBinFile);
  const int jobs = options.Jobs >= 0 ? options.Jobs : WorkerCount();
  std::optional<ContentPrefetcher> prefetcher;
  if (jobs > 0 && readsContents)
    prefetcher.emplace(files, state.StartDirectory, state.FileMask, options.PrimaryText,
                       options.SecondText, options.Search, jobs);
  SearchContext context{prefetcher ? prefetcher->Files() : files, host, state,
                        prefetcher ? &*prefetcher : nullptr};
  if (options.Search.ScanSubDir)
    ScanDirectory(context, state.StartDirectory, state.FileMask, options.PrimaryText,
                  options.SecondText);
  else
    ScanSingleDirectory(context, state.StartDirectory, state.FileMask, options.PrimaryText,
                        options.SecondText);

  const bool found = state.NameHitCount != 0 || state.ContentHitCount != 0;
  if (!found) {
    const NothingFoundSummary summary =
        SummarizeNothingFound(options.PrimaryText, options.SecondText, state.FileMask,
                              options.Search.MatchCase, options.Search.WholeWord);
    host.AppendLine(Pane::Names, summary.Line);
    if (summary.ShowHint) PrintMessage(kNothingFoundHint);
  }

  if (options.FilesWithMatches) {
    for (const auto& line : host.Contents) {
      const ResultTarget target = ParseContentLine(state.StartDirectory, line);
      if (target.What == TargetKind::File) PrintLine(target.FullPath);
    }
  } else {
    PrintLine("gefunden in Dateinamen / Verzeichnisnamen:");
    for (const auto& line : host.Names) PrintLine(line);
    PrintLine("gefunden in Dateien:");
    for (const auto& line : host.Contents) PrintLine(line);
  }
  std::fflush(stdout);
  return found ? 0 : 1;
}
