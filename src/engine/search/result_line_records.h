// What each hit line of the two result panes stands for, kept as the search writes the lines. A
// line shows names with their line breaks marked and a binary mark that a name may imitate, so
// the file of a line is taken from here, never read back from its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search/result_lines.h"

class ResultLineRecords {
 public:
  // The panes were emptied.
  void Clear();
  // hit was written as line number line of pane; each pane's lines come in ascending order.
  void Add(Pane pane, std::int64_t line, const ResultHit& hit);

  // What a line selects: no hit for a line written for none (separators, failure lines, ...).
  NameLineResult NameResult(std::string_view startDirectory, std::int64_t line) const;
  ContentLineResult ContentResult(std::string_view startDirectory, std::int64_t line) const;
  // The real path of the file or directory a line was written for, without a binary mark; ""
  // for a line written for none.
  std::string Path(Pane pane, std::int64_t line) const;
  // The real paths of the lines that were written for a hit, for lines in ascending order, in
  // that order; they stay valid until the next Add or Clear.
  std::vector<std::string_view> Paths(Pane pane, const std::vector<std::int64_t>& lines) const;
  // The member chain of a line written for a hit inside an archive, outermost first (see
  // ResultHit); empty for any other line.
  const std::vector<std::string>& Members(Pane pane, std::int64_t line) const;

 private:
  struct Record {
    std::int64_t Line = 0;
    HitKind Kind = HitKind::Content;
    bool Binary = false;
    std::size_t NameStart = 0;  // Path is the hit's directory followed by its name
    std::string Path;
    std::vector<std::string> Members;
  };
  const Record* Find(Pane pane, std::int64_t line) const;
  static ResultHit HitOf(const Record& record);

  std::vector<Record> names_;
  std::vector<Record> contents_;
};
