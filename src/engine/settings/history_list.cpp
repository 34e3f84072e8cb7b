/*
 * Edits a history list and, separately, the stored values that mirror it. ShiftHistoryValuesForAdd
 * does not look for duplicates or empty text, so it fits only an addition for which
 * AddToHistoryList returned true.
 */
#include "engine/settings/history_list.h"

#include <algorithm>

std::string HistoryValueName(std::size_t index) {
  return "Entry" + std::to_string(index);
}

bool AddToHistoryList(std::vector<std::string>& items, const std::string& text) {
  if (text.empty() || std::find(items.begin(), items.end(), text) != items.end()) return false;
  if (items.size() >= kHistoryCapacity) items.pop_back();
  items.insert(items.begin(), text);
  return true;
}

int RemoveFromHistoryList(std::vector<std::string>& items, std::string_view text) {
  const auto found = std::find(items.begin(), items.end(), text);
  if (found == items.end()) return -1;
  const auto position = static_cast<int>(found - items.begin());
  items.erase(found);
  return position;
}

void ShiftHistoryValuesForAdd(HistoryValues& values, const std::string& text) {
  // Moves from the back since the ranges overlap; going forwards would spread Entry0 over all the
  // others.
  std::move_backward(values.begin(), values.end() - 1, values.end());
  values.front() = text;
}

void ShiftHistoryValuesForRemove(HistoryValues& values, std::size_t index) {
  // Index 9 passes but gives an empty range, so only the clearing below acts.
  if (index < kHistoryCapacity)
    std::move(values.begin() + index + 1, values.end(), values.begin() + index);
  values.back().clear();
}
