// Stepping through the viewer's hits, forwards (F3) and backwards (Shift+F3): which text is
// stepped through, its recount and recolour after a change of mode, the hit selected and brought
// towards the middle of the view, and the questions at either end of the file. A step closes
// the update bracket the loader leaves open, so a load repaints once, at its first hit.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <optional>
#include <span>

#include "engine/text/count_occurrences.h"
#include "engine/text/hit_steps.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

constexpr char kNotFound[] = "Der Suchtext wurde nicht gefunden";
constexpr char kNotFoundWithOptions[] =
    "Der Suchtext wurde nicht gefunden\r\rBitte gegebenenfalls die Einstellungen für "
    "\"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern";
constexpr char kEndOfFile[] =
    "Dateiende erreicht, soll die Suche vom Beginn der Datei fortgesetzt werden?";
constexpr char kStartOfFile[] =
    "Dateianfang erreicht, soll die Suche vom Ende der Datei fortgesetzt werden?";

QString Total(std::int64_t count) {
  return "(" + QString::number(count) + ")";
}

}  // namespace

void TFormMain::SpeedButtonDownClick() {
  StepThroughHits(true);
}

void TFormMain::SpeedButtonUpClick() {
  StepThroughHits(false);
}

void TFormMain::ShowHitCounter(const QString& text) {
  Label13->setText(text);
  Label13->adjustSize();
}

// The search texts' colouring: the stepped list light blue, the primary hits light grey beside a
// second list.
void TFormMain::ColourForNavigation() {
  if (SecondHitCount == 0) {
    HighlightOccurrences(1, PrimaryHitLength, PrimaryHitCount, PrimaryHits, true);
  } else {
    HighlightOccurrences(1, PrimaryHitLength, PrimaryHitCount, PrimaryHits, false);
    HighlightOccurrences(2, SecondHitLength, SecondHitCount, SecondHits, true);
  }
}

void TFormMain::StepThroughHits(bool forwards) {
  // The hits of a text still loading are not known yet; the load's own step comes first.
  if (ViewerLoading) {
    stepAfterLoad_ = forwards ? 1 : -1;
    return;
  }
  const std::int16_t savedCursor = ScreenCursor();
  SetScreenCursor(kCursorHourGlass);
  ViewerStepped = true;

  const std::string primary = ComboBox1->currentText().toStdString();
  const std::string navigation =
      FindDialogShown || WordSearchActive ? FindText : ComboBox2->currentText().toStdString();
  const MatchOptions match{cbMatchCase->isChecked(), cbWholeWord->isChecked()};
  const auto countNavigationText = [&] {
    const std::int64_t total = CountOccurrences(ViewerText(), navigation, true, SecondHitLength,
                                                SecondHitCount, SecondHits, match);
    NavigationHitCount = total;
    ShowHitCounter(Total(total));
    return total;
  };
  // Without a navigation text the primary hits are stepped through; they are what is coloured
  // as current then, also when a find text was asked for before one was typed.
  const auto colourPrimaryAsCurrent = [&] {
    ShowHitCounter(Total(PrimaryHitCount));
    HighlightOccurrences(1, PrimaryHitLength, PrimaryHitCount, PrimaryHits, true);
  };
  // A recolouring resets and colours mostly the same hits again: the viewer gets only the
  // difference, in one change.
  std::optional<TextPane::ColourChange> recolouring;
  if (FindTextChanged || FindDialogClosed || HitColoursCleared) {
    recolouring.emplace(RichEdit3);
  }
  if (FindTextChanged) {
    FindTextChanged = false;
    if (navigation.empty()) {
      HighlightOccurrences(0, 0, 0, {}, false);
      colourPrimaryAsCurrent();
    } else if (countNavigationText() != 0) {
      HighlightOccurrences(0, 0, 0, {}, false);
      HighlightOccurrences(1, PrimaryHitLength, PrimaryHitCount, PrimaryHits, false);
      HighlightOccurrences(2, SecondHitLength, SecondHitCount, SecondHits, true);
    }
  } else if (FindDialogClosed || HitColoursCleared) {
    HitColoursCleared = false;
    if (FindDialogClosed) {
      FindDialogClosed = false;
      HighlightOccurrences(0, 0, 0, {}, false);
    }
    if (navigation.empty()) {
      colourPrimaryAsCurrent();
    } else {
      countNavigationText();
      HighlightOccurrences(1, PrimaryHitLength, PrimaryHitCount, PrimaryHits, false);
      HighlightOccurrences(2, SecondHitLength, SecondHitCount, SecondHits, true);
    }
  }
  recolouring.reset();

  const bool second = !navigation.empty();
  const TArrayOfInteger& list = second ? SecondHits : PrimaryHits;
  const std::int32_t recorded =
      std::clamp(second ? SecondHitCount : PrimaryHitCount, 0, static_cast<int>(list.size()));
  const auto length = static_cast<int>(second ? navigation.size() : primary.size());
  NavigationHitCount = recorded;
  const std::span<const std::int64_t> hits(list.data(), static_cast<std::size_t>(recorded));
  const StepStart start{RichEdit3->SelStart(), RichEdit3->SelLength(), HistoryJumpPending,
                        CurrentHitIndex};
  HistoryJumpPending = false;
  CurrentHitIndex = forwards ? NextHitIndex(hits, start) : PreviousHitIndex(hits, start);

  if (CurrentHitIndex < 0) {
    SetScreenCursor(savedCursor);
    if (NavigationHitCount == 0) {
      if (silentNotFound_) {
        return;
      }
      if (cbMatchCase->isChecked() || cbWholeWord->isChecked()) {
        AskUser(forwards ? QMessageBox::Information : QMessageBox::Warning,
                forwards ? "Information" : "Warnung", kNotFoundWithOptions, QMessageBox::Ok);
      } else {
        AskUser(QMessageBox::Warning, "Warnung", kNotFound, QMessageBox::Ok);
      }
      return;
    }
    if (AskUser(QMessageBox::Question, "Bestätigung", forwards ? kEndOfFile : kStartOfFile,
                QMessageBox::Yes | QMessageBox::No) == QMessageBox::No) {
      return;
    }
    // Once round: the list is not empty, so the step from the other end finds a hit.
    RichEdit3->SetSelStart(forwards ? 0 : static_cast<std::int64_t>(RichEdit3->Text().size()));
    StepThroughHits(forwards);
    return;
  }

  if (!ViewerUpdateLocked) {
    ViewerUpdateLocked = true;
    RichEdit3->SuspendPainting();
  }
  RichEdit3->SetSelection(hits[static_cast<std::size_t>(CurrentHitIndex)], length);
  PostCaretPosition(3);
  // From the recorded maximum on, the numbers would stop short of the total; the total stays.
  if (NavigationHitCount < kMaxRecordedHits) {
    ShowHitCounter("(" + QString::number(CurrentHitIndex + 1) + "/" +
                   QString::number(NavigationHitCount) + ")");
  }
  ScrollHitIntoView(forwards);
  KeepHitClearOfFindDialog();
  ViewHistory[HistoryIndex].HitIndex = CurrentHitIndex;
  ViewerUpdateLocked = false;
  RichEdit3->ResumePainting();
  SetScreenCursor(savedCursor);
}

// The pane has already brought the selection into view; this moves it on to the middle line and
// by a quarter of the width when it touches either side.
void TFormMain::ScrollHitIntoView(bool forwards) {
  const TextPane::ScrollInfo vertical = RichEdit3->VerticalScroll();
  const std::int64_t top = VerticalScrollTarget(
      {RichEdit3->LineCount(), RichEdit3->CaretLine(), RichEdit3->VisibleLineCount(),
       RichEdit3->FirstVisibleLine(), vertical.Min, vertical.Max, vertical.Position},
      forwards);
  if (top != vertical.Position) {
    RichEdit3->SetVerticalScroll(top);
  }
  const TextPane::ScrollInfo horizontal = RichEdit3->HorizontalScroll();
  const std::int64_t start = RichEdit3->SelStart();
  const std::int64_t left = HorizontalScrollTarget(
      {RichEdit3->viewport()->width(), RichEdit3->PositionX(start),
       RichEdit3->PositionX(start + RichEdit3->SelLength()), horizontal.Position});
  if (left != horizontal.Position) {
    RichEdit3->SetHorizontalScroll(left);
  }
}
