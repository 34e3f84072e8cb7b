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

// The viewer's right edge, 150 below its top, within its panel, taken as a screen position.
void TFormMain::SpeedButtonFindClick() {
  FindDialog1->Execute(QPoint(RichEdit3->x() + RichEdit3->width(), RichEdit3->y() + 150));
}

void TFormMain::FindDialog1Show() {
  contentsKeysDown_.clear();
  WordSearchActive = false;
  FindDialogShown = true;
  FindTextChanged = true;
}

void TFormMain::FindDialog1Find() {
  const std::string text = FindDialog1->FindText().toStdString();
  if (text != FindText) {
    FindTextChanged = true;
    FindText = text;
  }
  (FindDialog1->Down() ? SpeedButtonDown : SpeedButtonUp)->click();
}

void TFormMain::FindDialog1Close() {
  FindDialogShown = false;
  FindDialogClosed = true;
}

void TFormMain::CloseFindDialog() {
  if (FindDialog1->isVisible()) {
    QMetaObject::invokeMethod(FindDialog1, &QDialog::reject, Qt::QueuedConnection);
  }
}

void TFormMain::NoteContentsKeyDown(int key) {
  if (FindDialogShown) contentsKeysDown_.push_back(key);
}

// The dialog takes the focus some time after it opens: Ctrl+F let go at once, or the Enter that
// answered a question of the steps, may be let go in the contents pane.
bool TFormMain::KeyUpBelongsElsewhere(int key) {
  if (!FindDialogShown) return false;
  const auto pressed = std::find(contentsKeysDown_.begin(), contentsKeysDown_.end(), key);
  if (pressed == contentsKeysDown_.end()) return true;
  contentsKeysDown_.erase(pressed);
  return false;
}
