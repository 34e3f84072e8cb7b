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

// How a search without hits is summed up: the line for the names pane, and the text of the hint
// box that follows it; empty when none follows.
struct NothingFoundSummary {
  std::string Line;
  std::string Hint;
};

// Built from the texts the boxes hold at the search's end and the settings' state then.
NothingFoundSummary SummarizeNothingFound(const std::string& primaryText,
                                          const std::string& secondText,
                                          const std::string& fileMask, bool matchCase,
                                          bool wholeWord, bool regEx);

// The hint that a text (or, with regEx, a pattern) was not found, pointing to the settings that
// may be why. A text's hint names case and whole word together when either is ticked; a
// pattern's names only the ticked ones, and the pattern itself. Empty when no setting is ticked.
std::string NothingFoundHint(bool matchCase, bool wholeWord, bool regEx);

// What a step through the viewer's hits says when there are none: the hint, or else the plain
// message.
std::string NotFoundMessage(bool matchCase, bool wholeWord, bool regEx);
