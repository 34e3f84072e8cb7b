// glimmerdex-cli: the window's search without the window. Prints what the two result panes
// hold after the search, as raw bytes, or with -l the path of each content hit as it is found.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "cli/helper_pdf_text.h"
#include "cli/path_list_host.h"
#include "cli/read_failures.h"
#include "cli/result_output.h"
#include "cli/standard_streams.h"
#include "engine/io/error_text.h"
#include "engine/search/result_text.h"
#include "engine/search/search_input.h"
#include "engine/search/search_runner.h"
#include "engine/search/skip_counts.h"

namespace {

void PrintMessage(const std::string& text) {
  for (char c : text) std::fputc(c == '\r' ? '\n' : c, stderr);
  std::fputc('\n', stderr);
}

void PrintLine(ResultOutput& output, std::string& scratch, std::string_view line) {
  scratch.clear();
  AppendResultLine(scratch, line);
  output.Write(scratch);
}

void PrintPanes(ResultOutput& output, const CliHost& host) {
  std::string scratch;
  PrintLine(output, scratch, kNamesPaneHeading);
  for (const auto& line : host.Names) PrintLine(output, scratch, line);
  PrintLine(output, scratch, kContentsPaneHeading);
  for (const auto& line : host.Contents) PrintLine(output, scratch, line);
}

// Searches and, when nothing was found, appends the summary line; whether anything was found.
// Memory that runs out for the summary is reported for the start directory, as for the search.
bool Search(const CliOptions& options, FileSystem& files, SearchRunState& state, SearchHost& host) {
  SearchQuery query{options.PrimaryText, options.SecondText, state.FileMask, state.StartDirectory,
                    options.Search};
  // PDFs are read by the helper program, when there is one; without it they are left out.
  std::unique_ptr<HelperPdfText> pdf;
  if (options.Search.SearchDocuments) {
    if (std::string helper = HelperPdfTextPath(); !helper.empty())
      pdf = std::make_unique<HelperPdfText>(std::move(helper));
  }
  query.Pdf = pdf.get();
  RunSearchQuery(
      query, files, host, state,
      {options.Jobs >= 0 ? options.Jobs : DefaultReaderCount(), ProgressFiles::ReadAhead});
  try {
    const auto summary = AppendNothingFoundSummary(host, state, options.PrimaryText,
                                                   options.SecondText, options.Search.MatchCase,
                                                   options.Search.WholeWord, options.Search.RegEx);
    if (summary && !summary->Hint.empty()) PrintMessage(summary->Hint);
  } catch (const std::bad_alloc&) {
    host.CannotRead(state.StartDirectory, ENOMEM);
  }
  return state.NameHitCount != 0 || state.ContentHitCount != 0;
}

// Last of all, so that the counts end standard error.
void PrintSkipped(const SkipCounts& skipped) {
  for (const std::string& line : SkipReportLines(skipped))
    std::fprintf(stderr, "%s\n", line.c_str());
}

// A reader that stops early (`| head -1`) closes the pipe: it has what it wanted, so that is
// no failure and says nothing. Output that cannot be stored is named with its reason.
bool OutputFailed(const ResultOutput& output) {
  if (output.Error() == 0 || output.Error() == EPIPE) return false;
  std::fprintf(stderr, "glimmerdex-cli: kann die Ausgabe nicht schreiben: %s\n",
               ErrorText(output.Error()).c_str());
  return true;
}

// Something that could not be read fails the run, found or not.
int ExitStatus(bool found, const ResultOutput& output, const ReadFailures& failures) {
  if (OutputFailed(output) || failures.Any()) return 2;
  return found ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  CliOptions options;
  ResultOutput output;
  switch (ParseCliOptions(argc, argv, options)) {
    case CliRequest::Help:
      output.Write(kCliUsage);
      output.Flush();
      return OutputFailed(output) ? 2 : 0;
    case CliRequest::Rejected:
      return 2;
    case CliRequest::Search:
      break;
  }

  FileSystem& files = SystemFileSystem();
  SearchRunState state;
  const InputProblem problem = CheckSearchInput(files, options.Location, options.PrimaryText,
                                                state.StartDirectory, state.FileMask);
  if (problem != InputProblem::None) {
    PrintMessage(InputProblemText(problem, options.Location));
    return 2;
  }
  if (options.Search.RegEx) {
    if (const auto text = PatternProblemText(options.PrimaryText, options.SecondText)) {
      PrintMessage(*text);
      return 2;
    }
  }

  bool found = false;
  ReadFailures failures;
  if (options.FilesWithMatches) {
    PathListHost host(options.Search, output, failures, state.CancelRequested,
                      options.NulAfterPath ? '\0' : '\n');
    found = Search(options, files, state, host);
  } else {
    CliHost host(options.Search, failures);
    found = Search(options, files, state, host);
    PrintPanes(output, host);
  }
  output.Flush();
  const int status = ExitStatus(found, output, failures);
  if (options.Stats) PrintSkipped(state.Skipped);
  return status;
}
