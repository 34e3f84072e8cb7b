// The two result panes as one text, as glimmerdex-cli prints them and the window copies and saves
// them: each pane's heading line, then its lines, every line ended by a line feed.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kNamesPaneHeading = "gefunden in Dateinamen / Verzeichnisnamen:";
inline constexpr std::string_view kContentsPaneHeading = "gefunden in Dateien:";

// Appends line and its line feed; a CR inside the line (the lines of a message) starts a line of
// its own, as the panes show it.
void AppendResultLine(std::string& text, std::string_view line);
