// The viewer's text state, apart from the widgets that show it: the hits of the two lists the
// viewer colours and steps through, the find and word modes that decide which text the second
// list holds, and the hit the last step selected. The window's viewer handlers read and write it;
// a load refills the lists, and a reset in the contents pane forgets their counts.
#pragma once

#include <cstdint>
#include <string>

#include "engine/text/count_occurrences.h"

// The list of hits a colouring call names: the primary search text's, or the second list (the
// second search text, the find text or a double-clicked word). Both are coloured alike; the name
// tells the reader of a call which list is meant.
enum class HitSet : std::uint8_t { Primary = 1, Second = 2 };

// One text's hits in the viewer, as the matcher records them: their positions (at most the
// matcher's recorded maximum), their number, and the length of the text counted; a pattern's
// matches each have a length of their own.
struct HitList {
  TArrayOfInteger Positions;
  std::int32_t Count = 0;
  std::int32_t Length = 0;
  // One for each position of a pattern's hits, or of a text found in another form; else empty.
  TArrayOfInteger Lengths;
};

struct ViewerSession {
  HitList Primary;
  HitList Second;
  // The text of the find dialog or the double-clicked word.
  std::string FindText;
  // Find mode: the find dialog is open.
  bool FindDialogShown = false;
  // The next step counts FindText anew.
  bool FindTextChanged = false;
  // The find dialog was closed; the next step recolours for the search texts.
  bool FindDialogClosed = false;
  // Word mode: a double-clicked word is stepped through.
  bool WordSearchActive = false;
  // Esc removed the colouring; the next step recolours, and a double-click starts word mode.
  bool HitColoursCleared = false;
  // The total the hit counter shows.
  std::int64_t NavigationHitCount = 0;
  // The selected hit in the list stepped through; -1 when none.
  std::int32_t CurrentHitIndex = 0;

  // In find or word mode the second list holds FindText's hits.
  bool StepsThroughFindText() const { return FindDialogShown || WordSearchActive; }
  // Until a text is counted, no hits are known.
  void ForgetCounts() {
    NavigationHitCount = 0;
    Primary.Count = 0;
    Second.Count = 0;
  }
};
