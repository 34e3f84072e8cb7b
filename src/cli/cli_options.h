// The command line of glimmerdex-cli.
#pragma once

#include <optional>
#include <string>

#include "search/search_options.h"

struct CliOptions {
  std::string PrimaryText;
  std::string SecondText;
  std::string Location;
  SearchOptions Search;
  bool FilesWithMatches = false;
};

// Empty when the command line is not usable; the reason has then gone to standard error.
std::optional<CliOptions> ParseCliOptions(int argc, char** argv);
