// The item list of an input box seen as a history list: read out as texts, and shown again after
// the history arithmetic changed it. The box's edit field is left as the user had it.
#pragma once

#include <string>
#include <vector>

class QComboBox;

std::vector<std::string> HistoryItems(const QComboBox* box);

// Replaces the box's items by items, newest first, and lets the opened drop-down list show all of
// them. The edit field keeps its text, caret and selection.
void ShowHistoryItems(QComboBox* box, const std::vector<std::string>& items);
