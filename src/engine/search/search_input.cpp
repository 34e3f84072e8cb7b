/*
 * Checks the input of a search and words the messages for bad input and for a search that found
 * nothing. CheckSearchInput splits the location into directory and mask and returns the first
 * problem it meets, which InputProblemText puts into words; PatternProblemText does the same job
 * for search texts by compiling them. SummarizeNothingFound and NotFoundMessage both take their
 * advice on settings from NothingFoundHint, so the two stay in step.
 */
#include "engine/search/search_input.h"

#include <utility>
#include <variant>

#include "engine/search/result_lines.h"
#include "engine/search/search_location.h"
#include "engine/text/pattern_finder.h"

InputProblem CheckSearchInput(FileSystem& files, const std::string& locationText,
                              const std::string& primaryText, std::string& startDirectory,
                              std::string& fileMask) {
  // Trimming serves this test alone; the location is passed on untrimmed. On this return the two
  // output strings are still untouched, while on the later ones they have been overwritten.
  if (TrimControl(locationText).empty()) return InputProblem::NoLocation;
  // SplitSearchLocation gets the full location in startDirectory and works on both strings in
  // place, so they must be set before the call.
  startDirectory = locationText;
  fileMask.clear();
  if (!SplitSearchLocation(files, startDirectory, fileMask)) return InputProblem::LocationNotFound;
  // A text of blanks is a search text; only an empty one needs a mask.
  if (primaryText.empty() && fileMask == "*.*") return InputProblem::NoSearchText;
  return InputProblem::None;
}

std::string InputProblemText(InputProblem problem, const std::string& locationText) {
  switch (problem) {
    case InputProblem::NoLocation:
      return "Bitte ein Suchverzeichnis angeben";
    case InputProblem::LocationNotFound:
      return "kann Verzeichnis nicht finden:\r\r" + locationText;
    case InputProblem::NoSearchText:
      return "Fehlender Suchtext bei Suche in allen Dateien:\r\rBitte entweder einen "
             "\"Suchtext\" angeben, z.B. \"Text\" in \"c:\\dateien\" oder \rzur Suche nach z.B. "
             "allen xml-Dateien \"Suchtext\" leer lassen, aber als \"Suche in\", z.B. "
             "\"c:\\dateien\\*.xml\" angeben";
    case InputProblem::None:
      break;
  }
  return {};
}

std::optional<std::string> PatternProblemText(const std::string& primaryText,
                                              const std::string& secondText) {
  // The pairs refer to the parameters without copying them. The primary text comes first, so its
  // error is the one reported when both are invalid.
  const std::pair<const std::string&, const char*> texts[] = {
      {primaryText, "Ungültiger regulärer Ausdruck"},
      {secondText, "Ungültiger regulärer Ausdruck im nachfolgenden Suchtext"}};
  for (const auto& [text, what] : texts) {
    // An empty text means there is no such pattern, which is no error.
    if (text.empty()) continue;
    // Case plays no part in whether a pattern compiles.
    const PatternCompilation compiled = PatternFinder::Compile(text, true);
    if (const auto* error = std::get_if<PatternError>(&compiled)) {
      return std::string(what) + " an Stelle " + std::to_string(error->Offset) + ":\r\r" +
             error->Message;
    }
  }
  return std::nullopt;
}

NothingFoundSummary SummarizeNothingFound(const std::string& primaryText,
                                          const std::string& secondText,
                                          const std::string& fileMask, bool matchCase,
                                          bool wholeWord, bool regEx) {
  // A search by mask compares no text, so the case and word settings cannot be why it failed.
  if (primaryText.empty() && !fileMask.empty()) return {NoFileSummaryLine(fileMask), {}};
  // An empty primary text with an empty mask also ends up here and is reported as a text not
  // found.
  return {secondText.empty() ? OneTextSummaryLine(primaryText)
                             : TwoTextSummaryLine(primaryText, secondText),
          NothingFoundHint(matchCase, wholeWord, regEx)};
}

namespace {

constexpr char kTextNotFound[] = "Der Suchtext wurde nicht gefunden";
constexpr char kPatternNotFound[] = "Zum regulären Ausdruck wurde kein Treffer gefunden";

}  // namespace

std::string NothingFoundHint(bool matchCase, bool wholeWord, bool regEx) {
  // With both settings off there is nothing to loosen. The empty result tells NotFoundMessage to
  // fall back to its plain sentence.
  if (!matchCase && !wholeWord) return {};
  // A plain text gets both settings named even if just one is ticked; a pattern gets the ticked
  // ones only. With matchCase alone, the pattern's hint mentions "Groß/Kleinschreibung" and leaves
  // out "ganzes Wort".
  if (!regEx) {
    return std::string(kTextNotFound) +
           "\r\rBitte gegebenenfalls die Einstellungen für \"Groß/Kleinschreibung\" und "
           "\"ganzes Wort\" ändern";
  }
  // Unticked, case and whole word only widen a pattern's matches: they cannot be why it found
  // nothing.
  const std::string settings =
      matchCase && wholeWord ? "die Einstellungen für \"Groß/Kleinschreibung\" und \"ganzes Wort\""
                             : std::string("die Einstellung für ") +
                                   (matchCase ? "\"Groß/Kleinschreibung\"" : "\"ganzes Wort\"");
  return std::string(kPatternNotFound) + "\r\rBitte gegebenenfalls den Ausdruck oder " + settings +
         " ändern";
}

std::string NotFoundMessage(bool matchCase, bool wholeWord, bool regEx) {
  std::string hint = NothingFoundHint(matchCase, wholeWord, regEx);
  if (!hint.empty()) return hint;
  // Reached only with matchCase and wholeWord both off, so the message names no setting.
  return regEx ? kPatternNotFound : kTextNotFound;
}
