// Which lines of a pane a context menu or a drag acts on: the line under a point of the pane's
// viewport, or all selected lines when the point lies on them. Uses only the pane's line and
// caret contract, so it holds whatever widget draws the pane.
#pragma once

#include <QPoint>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search/result_line_records.h"

class TextPane;

// The line under point, -1 below the last line or above the first. An empty line takes the one
// above it, as the caret's line does.
std::int64_t LineAt(const TextPane* pane, QPoint point);

// The lines the selection covers when it spans more than one line (a selection that ends at the
// start of a line leaves that line out); else none.
std::vector<std::int64_t> SelectedLines(const TextPane* pane);

// The selected lines when line is one of them or the caret's; else line alone (nothing for -1).
std::vector<std::int64_t> ChosenLines(const TextPane* pane, std::int64_t line);

// For the keyboard: the selected lines, else the line under the caret.
std::vector<std::int64_t> CaretLines(const TextPane* pane);

// Whether any of the lines is a hit line.
bool AnyPath(const ResultLineRecords& records, Pane pane, const std::vector<std::int64_t>& lines);

// The real paths of the hit lines among lines (in ascending order), each once, in line order;
// as views they last until the records change.
std::vector<std::string_view> PathViewsOf(const ResultLineRecords& records, Pane pane,
                                          const std::vector<std::int64_t>& lines);
std::vector<std::string> PathsOf(const ResultLineRecords& records, Pane pane,
                                 const std::vector<std::int64_t>& lines);
// The same as glimmerdex-cli -l lists them (see ResultLineRecords::ListedPaths), each once.
std::vector<std::string_view> ListedPathsOf(const ResultLineRecords& records, Pane pane,
                                            const std::vector<std::int64_t>& lines,
                                            std::deque<std::string>& held);

// Where a menu opened from the keyboard appears: below the caret, inside the viewport.
QPoint CaretPoint(const TextPane* pane);
