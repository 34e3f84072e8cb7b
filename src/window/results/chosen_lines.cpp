#include "window/results/chosen_lines.h"

#include <algorithm>
#include <utility>

#include "widgets/text_pane.h"

int LineAt(const TextPane* pane, QPoint point) {
  // The caret's line and its rectangle measure the lines: the pane's lines are one height each.
  const int caretLine = static_cast<int>(pane->CaretLine());
  const QRect caret = pane->cursorRect();
  const int height = std::max(1, caret.height());
  const int offset = point.y() - caret.top();
  const int steps = offset >= 0 ? offset / height : -((height - 1 - offset) / height);
  int line = caretLine + steps;
  if (line < 0 || line >= static_cast<int>(pane->LineCount())) return -1;
  if (pane->Line(line).empty() && line > 0) --line;
  return line;
}

std::vector<int> SelectedLines(const TextPane* pane) {
  if (pane->SelLength() <= 0) return {};
  const auto start = pane->SelStart();
  const auto end = start + pane->SelLength();
  const int first = static_cast<int>(pane->LineOfPosition(start));
  int last = static_cast<int>(pane->LineOfPosition(end));
  if (last > first && pane->LinePosition(last) == end) --last;
  std::vector<int> lines;
  if (last > first)
    for (int line = first; line <= last; ++line) lines.push_back(line);
  return lines;
}

// The caret's line counts as selected: a keyboard menu asks for the line the caret is on, which is
// the one after a selection of whole lines.
std::vector<int> ChosenLines(const TextPane* pane, int line) {
  if (line < 0) return {};
  std::vector<int> selected = SelectedLines(pane);
  if (std::find(selected.begin(), selected.end(), line) != selected.end() ||
      (!selected.empty() && line == static_cast<int>(pane->CaretLine()))) {
    return selected;
  }
  return {line};
}

std::vector<int> CaretLines(const TextPane* pane) {
  std::vector<int> selected = SelectedLines(pane);
  if (!selected.empty()) return selected;
  const int line = LineAt(pane, pane->cursorRect().center());
  return line < 0 ? std::vector<int>() : std::vector<int>{line};
}

std::vector<std::string> PathsOf(const ResultLineRecords& records, Pane pane,
                                 const std::vector<int>& lines) {
  std::vector<std::string> paths;
  for (int line : lines) {
    std::string path = records.Path(pane, line);
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
      paths.push_back(std::move(path));
  }
  return paths;
}

QPoint CaretPoint(const TextPane* pane) {
  const QRect area = pane->viewport()->rect();
  const QPoint below = pane->cursorRect().bottomLeft();
  return {std::clamp(below.x(), area.left(), area.right()),
          std::clamp(below.y(), area.top(), area.bottom())};
}
