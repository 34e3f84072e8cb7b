// The checks a search's input must pass, with the texts shown when one fails, and the summary of
// a search that found nothing.
#pragma once

#include <optional>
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

// When the texts are regular expressions: the error text for the first that does not compile,
// with the offset and the message of the pattern engine (which speaks English); nothing when
// both compile. An empty text is no pattern and passes.
std::optional<std::string> PatternProblemText(const std::string& primaryText,
                                              const std::string& secondText);

// How a search without hits is summed up: the line for the names pane, and whether the hint
// box about the case and whole-word settings follows it.
struct NothingFoundSummary {
  std::string Line;
  bool ShowHint = false;
};

// Built from the texts the boxes hold at the search's end and the two settings' state then.
NothingFoundSummary SummarizeNothingFound(const std::string& primaryText,
                                          const std::string& secondText,
                                          const std::string& fileMask, bool matchCase,
                                          bool wholeWord);

inline constexpr const char* kNothingFoundHint =
    "Der Suchtext wurde nicht gefunden\r\rBitte gegebenenfalls die Einstellungen für "
    "\"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern";
