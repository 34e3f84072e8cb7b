// The command line of glimmerdex-cli.
#pragma once

#include <string>

#include "engine/search/search_options.h"

struct CliOptions {
  std::string PrimaryText;
  std::string SecondText;
  std::string Location;
  SearchOptions Search;
  bool FilesWithMatches = false;
  bool NulAfterPath = false;  // with FilesWithMatches: NUL ends each path, not a line break
  int Jobs = -1;  // worker threads for contents; 0 reads on the walk's thread; -1 one per core
  // After the search: how many files and directories it left out, by reason, on standard error.
  bool Stats = false;
};

enum class CliRequest {
  Search,    // options hold what to search
  Help,      // the usage is asked for
  Rejected,  // the reason has gone to standard error
};

// The options and what they do, in German like all texts of the program.
extern const char kCliUsage[];

CliRequest ParseCliOptions(int argc, char** argv, CliOptions& options);
