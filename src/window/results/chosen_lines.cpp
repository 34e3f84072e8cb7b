#include "window/results/chosen_lines.h"

#include <algorithm>
#include <functional>

#include "widgets/text_pane.h"

std::int64_t LineAt(const TextPane* pane, QPoint point) {
  // The caret's line and its rectangle measure the lines: the pane's lines are one height each.
  const std::int64_t caretLine = pane->CaretLine();
  const QRect caret = pane->cursorRect();
  // At least 1, as the height is the divisor below.
  const int height = std::max(1, caret.height());
  const int offset = point.y() - caret.top();
  // Rounds down above the caret too, where plain division would round towards zero: with height
  // 20, offset -1 gives -1 and -21 gives -2.
  const int steps = offset >= 0 ? offset / height : -((height - 1 - offset) / height);
  std::int64_t line = caretLine + steps;
  if (line < 0 || line >= pane->LineCount()) return -1;
  if (pane->Line(line).empty() && line > 0) --line;
  return line;
}

std::vector<std::int64_t> SelectedLines(const TextPane* pane) {
  if (pane->SelLength() <= 0) return {};
  const auto start = pane->SelStart();
  const auto end = start + pane->SelLength();
  const std::int64_t first = pane->LineOfPosition(start);
  std::int64_t last = pane->LineOfPosition(end);
  if (last > first && pane->LinePosition(last) == end) --last;
  std::vector<std::int64_t> lines;
  if (last > first)
    for (std::int64_t line = first; line <= last; ++line) lines.push_back(line);
  return lines;
}

// The caret's line counts as selected: a keyboard menu asks for the line the caret is on, which is
// the one after a selection of whole lines.
std::vector<std::int64_t> ChosenLines(const TextPane* pane, std::int64_t line) {
  if (line < 0) return {};
  std::vector<std::int64_t> selected = SelectedLines(pane);
  if (std::find(selected.begin(), selected.end(), line) != selected.end() ||
      (!selected.empty() && line == pane->CaretLine())) {
    return selected;
  }
  return {line};
}

std::vector<std::int64_t> CaretLines(const TextPane* pane) {
  std::vector<std::int64_t> selected = SelectedLines(pane);
  if (!selected.empty()) return selected;
  const std::int64_t line = LineAt(pane, pane->cursorRect().center());
  return line < 0 ? std::vector<std::int64_t>() : std::vector<std::int64_t>{line};
}

bool AnyPath(const ResultLineRecords& records, Pane pane, const std::vector<std::int64_t>& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](std::int64_t line) { return !records.Path(pane, line).empty(); });
}

namespace {

// Keeps the first of equal paths, in their order. An open table of indexes, each with the top of
// its path's hash, in place of a set: millions of paths are checked without an allocation each.
void KeepFirstOfEach(std::vector<std::string_view>& paths) {
  std::size_t capacity = 16;
  while (capacity < paths.size() * 2) capacity *= 2;
  const std::size_t mask = capacity - 1;
  constexpr std::uint64_t kIndexBits = 0xFFFF'FFFF;
  std::vector<std::uint64_t> table(capacity, 0);  // tag | (index + 1); 0 is free
  std::size_t kept = 0;
  for (const std::string_view path : paths) {
    const std::uint64_t hash = std::hash<std::string_view>{}(path);
    const std::uint64_t tag = hash & ~kIndexBits;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    bool seen = false;
    for (; table[at] != 0 && !seen; at = (at + 1) & mask)
      seen = (table[at] & ~kIndexBits) == tag && paths[(table[at] & kIndexBits) - 1] == path;
    if (seen) continue;
    paths[kept] = path;
    ++kept;
    table[at] = tag | kept;
  }
  paths.resize(kept);
}

}  // namespace

std::vector<std::string_view> PathViewsOf(const ResultLineRecords& records, Pane pane,
                                          const std::vector<std::int64_t>& lines) {
  std::vector<std::string_view> paths = records.Paths(pane, lines);
  KeepFirstOfEach(paths);
  return paths;
}

std::vector<std::string_view> ListedPathsOf(const ResultLineRecords& records, Pane pane,
                                            const std::vector<std::int64_t>& lines,
                                            std::deque<std::string>& held) {
  std::vector<std::string_view> paths = records.ListedPaths(pane, lines, held);
  KeepFirstOfEach(paths);
  return paths;
}

std::vector<std::string> PathsOf(const ResultLineRecords& records, Pane pane,
                                 const std::vector<std::int64_t>& lines) {
  const std::vector<std::string_view> paths = PathViewsOf(records, pane, lines);
  return {paths.begin(), paths.end()};
}

QPoint CaretPoint(const TextPane* pane) {
  const QRect area = pane->viewport()->rect();
  const QPoint below = pane->cursorRect().bottomLeft();
  // A caret scrolled out of view puts the menu at the nearest edge.
  return {std::clamp(below.x(), area.left(), area.right()),
          std::clamp(below.y(), area.top(), area.bottom())};
}
