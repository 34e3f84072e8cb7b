// The CLI's search host without -l: it keeps the two result panes, printed after the search.
#pragma once

#include <string>
#include <vector>

#include "cli/read_failures.h"
#include "engine/search/quiet_host.h"

class CliHost : public QuietSearchHost {
 public:
  CliHost(const SearchOptions& options, ReadFailures& failures)
      : QuietSearchHost(options), failures_(failures) {}

  std::vector<std::string> Names;
  std::vector<std::string> Contents;

  void AppendLine(Pane pane, std::string_view line) override {
    (pane == Pane::Names ? Names : Contents).emplace_back(line);
  }
  std::int64_t LineCount(Pane pane) override {
    return static_cast<std::int64_t>((pane == Pane::Names ? Names : Contents).size());
  }
  void CannotRead(std::string_view path, int error) override { failures_.Report(path, error); }

 private:
  ReadFailures& failures_;
};
