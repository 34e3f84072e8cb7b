// History arithmetic of the three input boxes: how an item list and the ten registry values
// Entry0..Entry9 change when an entry is added or removed. Knows nothing of boxes or storage.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kHistoryCapacity = 10;

// The text values of one history subkey; index n holds "Entry" + n, a missing value is "".
using HistoryValues = std::array<std::string, kHistoryCapacity>;

// "Entry" followed by index in decimal, without leading zeros.
std::string HistoryValueName(std::size_t index);

// Makes text the newest item (position 0). When the list already holds 10 or more items, its
// last item goes first. Returns false and leaves items alone when text is empty or already an
// item (compared exactly, byte by byte): a repeated text keeps its place.
bool AddToHistoryList(std::vector<std::string>& items, const std::string& text);

// Removes the first item exactly equal to text. Returns its position, or -1 when there is none.
int RemoveFromHistoryList(std::vector<std::string>& items, std::string_view text);

// The registry side of an addition: Entry n takes Entry n-1 for n = 9 down to 1 (Entry9's old
// text is lost) and Entry0 becomes text. Only values[0..8] are read.
void ShiftHistoryValuesForAdd(HistoryValues& values, const std::string& text);

// The registry side of removing list position index: Entry n takes Entry n+1 for n = index to 8
// and Entry9 becomes empty. Only values[index+1..9] are read; an index past the end only empties
// Entry9.
void ShiftHistoryValuesForRemove(HistoryValues& values, std::size_t index);
