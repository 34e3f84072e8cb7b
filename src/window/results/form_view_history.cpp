// The view history: the distinct files shown in the viewer since the search started, in the
// order they were first shown, and the previous/next-result commands that go through them.
#include <QAction>
#include <algorithm>

#include "widgets/text_pane.h"
#include "window/form_main.h"

void TFormMain::RecordViewedFile() {
  const auto filled =
      std::find_if(ViewHistory.begin(), ViewHistory.end(),
                   [](const ViewHistoryEntry& entry) { return entry.Path.empty(); });
  const auto found = std::find_if(ViewHistory.begin(), filled, [&](const ViewHistoryEntry& entry) {
    return entry.Path == CurrentFilePath && entry.Binary == CurrentFileBinary &&
           entry.Members == CurrentFileMembers;
  });
  if (found != filled) {
    HistoryIndex = static_cast<std::uint8_t>(found - ViewHistory.begin());
  } else {
    if (filled == ViewHistory.end()) {
      // Full: the oldest entry gives way.
      std::move(ViewHistory.begin() + 1, ViewHistory.end(), ViewHistory.begin());
      HistoryIndex = kViewHistorySize - 1;
    } else {
      HistoryIndex = static_cast<std::uint8_t>(filled - ViewHistory.begin());
    }
    ViewHistory[HistoryIndex] = {CurrentFilePath, CurrentFileBinary, 0, RichEdit2->SelStart(),
                                 CurrentFileMembers};
  }
  SetHistoryButtons();
}

void TFormMain::SetHistoryButtons() {
  ActionPrevRes->setEnabled(HistoryIndex > 0);
  ActionNextRes->setEnabled(HistoryIndex < kViewHistorySize - 1 &&
                            !ViewHistory[HistoryIndex + 1].Path.empty());
}

// During a load the commands wait: the loader would refuse the entry, which would stay pending.
void TFormMain::BitBtn4Click() {
  if (ViewerLoading || HistoryIndex == 0 || ViewHistory[HistoryIndex - 1].Path.empty()) {
    return;
  }
  --HistoryIndex;
  ShowHistoryEntry();
}

void TFormMain::BitBtn5Click() {
  if (ViewerLoading || HistoryIndex >= kViewHistorySize - 1 ||
      ViewHistory[HistoryIndex + 1].Path.empty()) {
    return;
  }
  ++HistoryIndex;
  ShowHistoryEntry();
}

// Loads the entry HistoryIndex names, with its line selected in the contents pane; the loader's
// closing step goes back to the hit last selected in it.
void TFormMain::ShowHistoryEntry() {
  const ViewHistoryEntry& entry = ViewHistory[HistoryIndex];
  HistoryJumpPending = true;
  CurrentFilePath = entry.Path;
  CurrentFileBinary = entry.Binary;
  CurrentFileMembers = entry.Members;
  Viewer.CurrentHitIndex = entry.HitIndex;
  const std::string& text = RichEdit2->Text();
  const auto position = std::min(
      static_cast<std::size_t>(std::max<std::int64_t>(0, entry.PanePosition)), text.size());
  std::size_t start = 0;
  if (position > 0) {
    const auto lineFeed = text.rfind('\n', position - 1);
    start = lineFeed == std::string::npos ? 0 : lineFeed + 1;
  }
  const auto nextFeed = text.find('\n', start);
  const std::size_t end = nextFeed == std::string::npos ? text.size() : nextFeed;
  RichEdit2->SetSelection(static_cast<std::int64_t>(start), static_cast<std::int64_t>(end - start));
  MarkShownResult();
  // The entry names a file, also after the contents pane was reset and its command switched off.
  ActionOpen->setEnabled(true);
  BitBtn3Click();
}
