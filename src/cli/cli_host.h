// The CLI's search host without -l: it keeps the two result panes, printed after the search.
#pragma once

#include <string>
#include <vector>

#include "engine/search/quiet_host.h"

class CliHost : public QuietSearchHost {
 public:
  using QuietSearchHost::QuietSearchHost;

  std::vector<std::string> Names;
  std::vector<std::string> Contents;

  void AppendLine(Pane pane, std::string_view line) override {
    (pane == Pane::Names ? Names : Contents).emplace_back(line);
  }
  int LineCount(Pane pane) override {
    return static_cast<int>((pane == Pane::Names ? Names : Contents).size());
  }
};
