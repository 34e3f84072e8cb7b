// The in-file find: another text of the open file, counted, coloured and stepped through by the
// viewer's steps while the modeless find dialog is open.
#include <QAction>
#include <QLineEdit>
#include <QMetaObject>
#include <QToolButton>
#include <algorithm>

#include "dialogs/find_dialog.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

QRect ScreenRect(const QWidget* widget, const QRect& rect) {
  return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
}

}  // namespace

// The dialog lies over the viewer, clear of the viewer's buttons and of the current hit.
void TFormMain::SpeedButtonFindClick() {
  FindDialog1->Execute(FindDialogArea(), FindDialogKeepClear());
}

// A step may bring the hit under the dialog; the dialog then moves out of its way.
void TFormMain::KeepHitClearOfFindDialog() {
  if (Viewer.FindDialogShown && FindDialog1->isVisible()) {
    FindDialog1->KeepClear(FindDialogArea(), FindDialogKeepClear());
  }
}

QRect TFormMain::FindDialogArea() const {
  const QWidget* view = RichEdit3->viewport();
  return ScreenRect(view, view->rect());
}

QList<QRect> TFormMain::FindDialogKeepClear() const {
  QList<QRect> keepClear{ScreenRect(Panel36, Panel36->rect())};
  const std::int64_t start = RichEdit3->SelStart();
  const QRect hit =
      RichEdit3->cursorRect(start).united(RichEdit3->cursorRect(start + RichEdit3->SelLength()));
  keepClear.append(ScreenRect(RichEdit3->viewport(), hit));
  return keepClear;
}

void TFormMain::FindDialog1Show() {
  contentsKeysDown_.clear();
  Viewer.WordSearchActive = false;
  Viewer.FindDialogShown = true;
  Viewer.FindTextChanged = true;
}

void TFormMain::FindDialog1Find() {
  const std::string text = FindDialog1->FindText().toStdString();
  if (text != Viewer.FindText) {
    Viewer.FindTextChanged = true;
    Viewer.FindText = text;
  }
  StepWhileEnabled(FindDialog1->Down());
}

void TFormMain::TakeFindDialogText(bool shown, const std::string& text) {
  Viewer.FindDialogShown = shown;
  if (!shown) return;
  Viewer.FindText = text;
  Viewer.FindTextChanged = true;
}

void TFormMain::FindDialog1Close() {
  Viewer.FindDialogShown = false;
  Viewer.FindDialogClosed = true;
}

void TFormMain::CloseFindDialog() {
  if (FindDialog1->isVisible()) {
    QMetaObject::invokeMethod(FindDialog1, &QDialog::reject, Qt::QueuedConnection);
  }
}

void TFormMain::NoteContentsKeyDown(int key) {
  if (Viewer.FindDialogShown) contentsKeysDown_.push_back(key);
}

// The dialog takes the focus some time after it opens: Ctrl+F let go at once, or the Enter that
// answered a question of the steps, may be let go in the contents pane.
bool TFormMain::KeyUpBelongsElsewhere(int key) {
  if (!Viewer.FindDialogShown) return false;
  const auto pressed = std::find(contentsKeysDown_.begin(), contentsKeysDown_.end(), key);
  if (pressed == contentsKeysDown_.end()) return true;
  contentsKeysDown_.erase(pressed);
  return false;
}
