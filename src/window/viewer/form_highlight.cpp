// Hit colouring in the viewer: the background of recorded hits, or the removal of all colouring.
// It speaks to the viewer only through the pane's colour calls and knows nothing of how the hits
// were found or are stepped through.
#include <QColor>
#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <span>

#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

const QColor kCurrentHitBackground(96, 204, 255);  // light blue
const QColor kOtherHitBackground(204, 204, 204);   // light grey
const QColor kResetBackground(255, 255, 255);
const QColor kFocusedText(0, 0, 255);
const QColor kUnfocusedText(0, 0, 0);

// While colouring, the viewer neither paints (no flicker) nor signals changes of text or
// selection to its handlers; key and mouse signals cannot come, as colouring runs no events.
// Notifications are put back as they were; painting is switched on at the end, also inside an
// update bracket, so the new colours (and a new text) are always shown.
class QuietPane {
 public:
  explicit QuietPane(TextPane* pane) : pane_(pane), notifications_(pane->NotificationsEnabled()) {
    pane_->SuspendPainting();
    pane_->SetNotificationsEnabled(false);
  }
  ~QuietPane() {
    pane_->SetNotificationsEnabled(notifications_);
    pane_->ResumePainting();
  }
  QuietPane(const QuietPane&) = delete;
  QuietPane& operator=(const QuietPane&) = delete;

 private:
  TextPane* pane_;
  bool notifications_;
};

}  // namespace

void TFormMain::ClearHitColours() {
  RichEdit3->SetTextBackground(kResetBackground);
  RichEdit3->SetDefaultTextColour(RichEdit3->hasFocus() ? kFocusedText : kUnfocusedText);
  QCoreApplication::processEvents();
}

// Colouring changes formats only: the pane leaves caret, selection and view where they are. Both
// lists are coloured alike.
void TFormMain::HighlightOccurrences([[maybe_unused]] HitSet Hits, std::int32_t SearchLength,
                                     std::int32_t HitCount, const TArrayOfInteger& Positions,
                                     bool CurrentHits, const TArrayOfInteger& Lengths) {
  // The matcher records no more than this many positions: a text with as many hits or more is
  // shown without hit colouring, and whatever colouring it has stays.
  if (HitCount >= kMaxRecordedHits) return;

  const QuietPane quiet(RichEdit3);
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(HitCount, 0)), Positions.size());
  const QColor& colour = CurrentHits ? kCurrentHitBackground : kOtherHitBackground;
  if (Lengths.empty()) {
    RichEdit3->SetBackground(std::span(Positions).first(count), SearchLength, colour);
  } else {
    RichEdit3->SetBackground(std::span(Positions).first(count),
                             std::span(Lengths).first(std::min(count, Lengths.size())), colour);
  }
}
