// A host for searches without a window: the options fixed at the start, nothing shown.
#pragma once

#include "engine/search/search_host.h"

class QuietSearchHost : public SearchHost {
 public:
  explicit QuietSearchHost(const SearchOptions& options) : options_(options) {}

  SearchOptions Options() override { return options_; }

 private:
  SearchOptions options_;
};
