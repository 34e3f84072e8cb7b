// The viewer's focus, key and mouse handlers, with word mode (Esc, then a double-click on a
// word), and the F3 hook that keeps F3 stepping while the find dialog has the focus.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "engine/text/count_occurrences.h"
#include "widgets/form_widgets.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

// Sees every event of the application before its receiver does.
class F3HookFilter : public QObject {
 public:
  explicit F3HookFilter(TFormMain* form) : QObject(form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return form_->F3Hook(event) || QObject::eventFilter(watched, event);
  }

 private:
  TFormMain* form_;
};

}  // namespace

void TFormMain::InstallF3Hook() {
  f3Hook_ = new F3HookFilter(this);
  qApp->installEventFilter(f3Hook_);
}

// While the find dialog is closed, F3 reaches the steps through the actions' shortcuts; the
// dialog is a window of its own, where the main window's shortcuts do not reach.
bool TFormMain::F3Hook(const QEvent* event) {
  if (event->type() != QEvent::KeyPress || !Viewer.FindDialogShown) {
    return false;
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->key() != Qt::Key_F3) {
    return false;
  }
  StepWhileEnabled(!key->modifiers().testFlag(Qt::ShiftModifier));
  return true;
}

void TFormMain::RichEdit3Enter() {
  SetBold(Label11, true);
  PlaceHitCounter();
  RichEdit3->SetDefaultTextColour(Qt::blue);
  const TextPane::ColourChange recolouring(RichEdit3);
  ClearHitColours();
  ColourForNavigation();
}

void TFormMain::RichEdit3Exit() {
  SetBold(Label11, false);
  PlaceHitCounter();
  RichEdit3->SetDefaultTextColour(Qt::black);
}

// Any key that is not a shortcut leaves the step's number: the caret may have moved off the hit.
void TFormMain::RichEdit3KeyDown(int key, Qt::KeyboardModifiers) {
  ShowHitCounter("(" + QString::number(Viewer.NavigationHitCount) + ")");
  if (key == Qt::Key_Escape) {
    RequestCancel();
    ClearHitColours();
    Viewer.HitColoursCleared = true;
    Viewer.WordSearchActive = false;
  }
}

// After Esc, a double-click on a word colours its hits alone and makes it the text that F3
// steps through.
void TFormMain::RichEdit3MouseDown(bool doubleClick) {
  ShowHitCounter("(" + QString::number(Viewer.NavigationHitCount) + ")");
  const std::int64_t start = RichEdit3->SelStart();
  std::int64_t length = RichEdit3->SelLength();
  if (!doubleClick || length == 0) {
    return;
  }
  std::string word =
      RichEdit3->Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  const std::size_t kept = word.find_last_not_of(' ') + 1;  // 0 when all blanks
  if (kept < word.size()) {
    word.resize(kept);
    length = static_cast<std::int64_t>(kept);
    RichEdit3->SetSelection(start, length);
  }
  // Blanks alone are no word to step through.
  if (word.empty() || !Viewer.HitColoursCleared || word == Viewer.FindText) {
    return;
  }
  // The word is the file's own text, never a pattern.
  const std::int64_t total = CountInto(Viewer.Second, word, false);
  Viewer.NavigationHitCount = total;
  ShowHitCounter("(" + QString::number(total) + ")");
  if (total != 0) {
    const std::int64_t left = RichEdit3->HorizontalScroll().Position;
    const bool bracket = !ViewerUpdateLocked;
    if (bracket) RichEdit3->SuspendPainting();
    {
      const TextPane::ColourChange recolouring(RichEdit3);
      ClearHitColours();
      ColourHits(HitSet::Second, Viewer.Second, true);
    }
    if (bracket) RichEdit3->ResumePainting();
    RichEdit3->SetHorizontalScroll(left);
  }
  Viewer.FindText = word;
  Viewer.WordSearchActive = true;
}
