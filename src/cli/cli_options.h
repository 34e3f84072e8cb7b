// The command line of glimmerdex-cli.
#pragma once

#include <optional>
#include <string>

#include "engine/search/search_options.h"

struct CliOptions {
  std::string PrimaryText;
  std::string SecondText;
  std::string Location;
  SearchOptions Search;
  bool FilesWithMatches = false;
  int Jobs = -1;  // worker threads for contents; 0 reads on the walk's thread; -1 one per core
};

// Empty when the command line is not usable; the reason has then gone to standard error.
std::optional<CliOptions> ParseCliOptions(int argc, char** argv);
