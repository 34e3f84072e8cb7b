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
#include <string>

#include "engine/search/search_input.h"
#include "engine/text/count_occurrences.h"
#include "engine/text/hit_steps.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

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

// The step the viewer's buttons take, while they are enabled (not before a file is loaded).
void TFormMain::StepWhileEnabled(bool forwards) {
  if (forwards && ActionFindNext->isEnabled()) {
    SpeedButtonDownClick();
  } else if (!forwards && ActionFindPrev->isEnabled()) {
    SpeedButtonUpClick();
  }
}

void TFormMain::ShowHitCounter(const QString& text) {
  Label13->setText(text);
  Label13->adjustSize();
}

void TFormMain::ColourHits(HitSet set, const HitList& hits, bool current) {
  HighlightOccurrences(set, hits.Length, hits.Count, hits.Positions, current, hits.Lengths);
}

// The search texts' colouring: the stepped list light blue, the primary hits light grey beside a
// second list.
void TFormMain::ColourForNavigation() {
  if (Viewer.Second.Count == 0) {
    ColourHits(HitSet::Primary, Viewer.Primary, true);
  } else {
    ColourHits(HitSet::Primary, Viewer.Primary, false);
    ColourHits(HitSet::Second, Viewer.Second, true);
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
      Viewer.StepsThroughFindText() ? Viewer.FindText : ComboBox2->currentText().toStdString();
  RecolourBeforeStep(navigation);
  const HitList& stepped = navigation.empty() ? Viewer.Primary : Viewer.Second;
  const std::span<const std::int64_t> hits = FindStepHit(forwards, stepped);
  if (Viewer.CurrentHitIndex < 0) {
    SetScreenCursor(savedCursor);
    if (AnswerMissedStep(forwards, navigation.empty() ? primary : navigation)) {
      // Once round: the list is not empty, so the step from the other end finds a hit.
      RichEdit3->SetSelStart(forwards ? 0 : static_cast<std::int64_t>(RichEdit3->Text().size()));
      StepThroughHits(forwards);
    }
    return;
  }
  // A text's hit is as long as the text in its box now; a pattern's match has its own length.
  const auto index = static_cast<std::size_t>(Viewer.CurrentHitIndex);
  const auto length = static_cast<int>(
      !stepped.Lengths.empty()
          ? stepped.Lengths[index]
          : static_cast<std::int64_t>(navigation.empty() ? primary.size() : navigation.size()));
  ShowStepHit(forwards, hits[index], length);
  SetScreenCursor(savedCursor);
}

// The find dialog searches as the search does, so that its hits are coloured alike; a
// double-clicked word is the file's own text.
bool TFormMain::SteppedAsPattern() const {
  return cbRegEx->isChecked() && !Viewer.WordSearchActive;
}

// The navigation text counted into the second list; the counter shows its total.
std::int64_t TFormMain::CountNavigationText(const std::string& navigation) {
  const std::int64_t total = CountInto(Viewer.Second, navigation, SteppedAsPattern());
  Viewer.NavigationHitCount = total;
  ShowHitCounter(Total(total));
  return total;
}

// Without a navigation text the primary hits are stepped through; they are what is coloured as
// current then, also when a find text was asked for before one was typed.
void TFormMain::ColourPrimaryAsCurrent() {
  ShowHitCounter(Total(Viewer.Primary.Count));
  ColourHits(HitSet::Primary, Viewer.Primary, true);
}

// The one-shot requests of a changed find text, a closed find dialog and an Esc in the viewer,
// honoured by a recount and a recolour. A recolouring resets and colours mostly the same hits
// again: the viewer gets only the difference, in one change.
void TFormMain::RecolourBeforeStep(const std::string& navigation) {
  std::optional<TextPane::ColourChange> recolouring;
  if (Viewer.FindTextChanged || Viewer.FindDialogClosed || Viewer.HitColoursCleared) {
    recolouring.emplace(RichEdit3);
  }
  if (Viewer.FindTextChanged) {
    Viewer.FindTextChanged = false;
    if (navigation.empty()) {
      ClearHitColours();
      ColourPrimaryAsCurrent();
    } else if (CountNavigationText(navigation) != 0) {
      ClearHitColours();
      ColourHits(HitSet::Primary, Viewer.Primary, false);
      ColourHits(HitSet::Second, Viewer.Second, true);
    }
  } else if (Viewer.FindDialogClosed || Viewer.HitColoursCleared) {
    Viewer.HitColoursCleared = false;
    if (Viewer.FindDialogClosed) {
      Viewer.FindDialogClosed = false;
      ClearHitColours();
    }
    if (navigation.empty()) {
      ColourPrimaryAsCurrent();
    } else {
      CountNavigationText(navigation);
      ColourHits(HitSet::Primary, Viewer.Primary, false);
      ColourHits(HitSet::Second, Viewer.Second, true);
    }
  }
}

// The hit the step goes to, as CurrentHitIndex (-1 when there is none that way), within the
// recorded hits of the list returned.
std::span<const std::int64_t> TFormMain::FindStepHit(bool forwards, const HitList& list) {
  const std::int32_t recorded = std::clamp(list.Count, 0, static_cast<int>(list.Positions.size()));
  Viewer.NavigationHitCount = recorded;
  const std::span<const std::int64_t> hits(list.Positions.data(),
                                           static_cast<std::size_t>(recorded));
  const StepStart start{RichEdit3->SelStart(), RichEdit3->SelLength(), HistoryJumpPending,
                        Viewer.CurrentHitIndex};
  HistoryJumpPending = false;
  Viewer.CurrentHitIndex = forwards ? NextHitIndex(hits, start) : PreviousHitIndex(hits, start);
  return hits;
}

// No hit that way: the text is not found at all, or the step may go on from the other end. True
// when it is to go on. A pattern that does not compile (typed into the find dialog, or edited
// since the search) is named as the search names it, rather than reported as not found.
bool TFormMain::AnswerMissedStep(bool forwards, const std::string& steppedText) {
  if (Viewer.NavigationHitCount == 0) {
    if (silentNotFound_) {
      return false;
    }
    if (SteppedAsPattern()) {
      if (const std::optional<std::string> problem = PatternProblemText(steppedText, {})) {
        AskUser(QMessageBox::Critical, "Fehler",
                QString::fromStdString(*problem).replace('\r', '\n'), QMessageBox::Ok);
        return false;
      }
    }
    const bool options = cbMatchCase->isChecked() || cbWholeWord->isChecked();
    const bool forwardsHint = forwards && options;
    AskUser(forwardsHint ? QMessageBox::Information : QMessageBox::Warning,
            forwardsHint ? "Information" : "Warnung",
            QString::fromStdString(NotFoundMessage(cbMatchCase->isChecked(),
                                                   cbWholeWord->isChecked(), SteppedAsPattern())),
            QMessageBox::Ok);
    return false;
  }
  return AskUser(QMessageBox::Question, "Bestätigung", forwards ? kEndOfFile : kStartOfFile,
                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
}

// The hit selected inside an update bracket, so the step repaints once; its number in the
// counter and the view history.
void TFormMain::ShowStepHit(bool forwards, std::int64_t position, int length) {
  if (!ViewerUpdateLocked) {
    ViewerUpdateLocked = true;
    RichEdit3->SuspendPainting();
  }
  RichEdit3->SetSelection(position, length);
  PostCaretPosition(3);
  // From the recorded maximum on, the numbers would stop short of the total; the total stays.
  if (Viewer.NavigationHitCount < kMaxRecordedHits) {
    ShowHitCounter("(" + QString::number(Viewer.CurrentHitIndex + 1) + "/" +
                   QString::number(Viewer.NavigationHitCount) + ")");
  }
  ScrollHitIntoView(forwards);
  KeepHitClearOfFindDialog();
  ViewHistory[HistoryIndex].HitIndex = Viewer.CurrentHitIndex;
  ViewerUpdateLocked = false;
  RichEdit3->ResumePainting();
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
