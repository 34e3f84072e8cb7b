/*
 * Keeps one record per hit line and pane, and answers questions about a line from it. Add appends
 * to the pane's vector, and the lookups find a line there by binary search, so they depend on
 * lines being added in ascending order. A found record is turned back into a ResultHit for the
 * functions that build the selected result; a line without a record gives an empty answer.
 */
#include "engine/search/result_line_records.h"

#include <algorithm>

void ResultLineRecords::Clear() {
  names_.clear();
  contents_.clear();
}

// The hit's directory and name are only views, so they are copied into one string. NameStart
// remembers the seam: "/a/" and "b.txt" become "/a/b.txt" with NameStart 3.
void ResultLineRecords::Add(Pane pane, std::int64_t line, const ResultHit& hit) {
  (pane == Pane::Names ? names_ : contents_)
      .push_back({line, hit.Kind, hit.Binary, hit.Directory.size(),
                  std::string(hit.Directory) + std::string(hit.Name), hit.Members});
}

NameLineResult ResultLineRecords::NameResult(std::string_view startDirectory,
                                             std::int64_t line) const {
  const Record* record = Find(Pane::Names, line);
  return record != nullptr ? NameHitResult(startDirectory, HitOf(*record)) : NameLineResult{};
}

ContentLineResult ResultLineRecords::ContentResult(std::string_view startDirectory,
                                                   std::int64_t line) const {
  const Record* record = Find(Pane::Contents, line);
  return record != nullptr ? ContentHitResult(startDirectory, HitOf(*record)) : ContentLineResult{};
}

std::string ResultLineRecords::Path(Pane pane, std::int64_t line) const {
  const Record* record = Find(pane, line);
  return record != nullptr ? record->Path : std::string();
}

const std::vector<std::string>& ResultLineRecords::Members(Pane pane, std::int64_t line) const {
  // Static, so that the reference returned for a line without a record stays valid.
  static const std::vector<std::string> kNone;
  const Record* record = Find(pane, line);
  return record != nullptr ? record->Members : kNone;
}

// The records and the lines are both in line order: where the lines run on, so do the records,
// and only a gap in the lines is searched for.
std::vector<std::string_view> ResultLineRecords::Paths(
    Pane pane, const std::vector<std::int64_t>& lines) const {
  const std::vector<Record>& records = pane == Pane::Names ? names_ : contents_;
  std::vector<std::string_view> paths;
  auto record = records.begin();
  for (const std::int64_t line : lines) {
    if (record != records.end() && record->Line < line) {
      record = std::lower_bound(
          record, records.end(), line,
          [](const Record& kept, std::int64_t wanted) { return kept.Line < wanted; });
    }
    if (record == records.end()) break;
    if (record->Line == line) {
      paths.emplace_back(record->Path);
      ++record;
    }
  }
  return paths;
}

const ResultLineRecords::Record* ResultLineRecords::Find(Pane pane, std::int64_t line) const {
  const std::vector<Record>& records = pane == Pane::Names ? names_ : contents_;
  const auto found = std::lower_bound(
      records.begin(), records.end(), line,
      [](const Record& record, std::int64_t wanted) { return record.Line < wanted; });
  // lower_bound stops at the next later record when the line has none, so the number must be
  // compared.
  return found != records.end() && found->Line == line ? &*found : nullptr;
}

// Directory and Name of the result point into record.Path, so the record must outlive their use.
ResultHit ResultLineRecords::HitOf(const Record& record) {
  const std::string_view path = record.Path;
  return {record.Kind, path.substr(0, record.NameStart), path.substr(record.NameStart),
          record.Binary, record.Members};
}
