// The screen cursor: one application-wide override shared by every window of the program, named
// by the numbers the system gives its cursors.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kCursorDefault = 0;
inline constexpr std::int16_t kCursorHourGlass = -11;
inline constexpr std::int16_t kCursorHandPoint = -21;

std::int16_t ScreenCursor();
void SetScreenCursor(std::int16_t cursor);
