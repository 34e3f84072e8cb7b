// The checks a search's input must pass, with the texts shown when one fails, and the line that
// sums up a search that found nothing.
#pragma once

#include <string>

#include "engine/io/file_system.h"

enum class InputProblem { None, NoLocation, LocationNotFound, NoSearchText };

// Checks the location box's text and the primary text. On success startDirectory and fileMask
// hold what the location names; on failure they hold what was made of it so far.
InputProblem CheckSearchInput(FileSystem& files, const std::string& locationText,
                              const std::string& primaryText, std::string& startDirectory,
                              std::string& fileMask);

// The error text for a problem; locationText completes the "not found" message.
std::string InputProblemText(InputProblem problem, const std::string& locationText);

// The summary of a search without hits, built from the texts the boxes hold at its end.
std::string NothingFoundLine(const std::string& primaryText, const std::string& secondText,
                             const std::string& fileMask);

inline constexpr const char* kNothingFoundHint =
    "Der Suchtext wurde nicht gefunden\r\rBitte gegebenenfalls die Einstellungen für "
    "\"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern";
