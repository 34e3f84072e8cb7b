// The in-file find: another text of the open file, counted, coloured and stepped through by the
// viewer's steps while the modeless find dialog is open.
#include <QAction>
#include <QLineEdit>
#include <QMetaObject>
#include <QToolButton>

#include "dialogs/find_dialog.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

// The viewer's right edge, 150 below its top, within its panel, taken as a screen position.
void TFormMain::SpeedButtonFindClick() {
  FindDialog1->Execute(QPoint(RichEdit3->x() + RichEdit3->width(), RichEdit3->y() + 150));
}

void TFormMain::FindDialog1Show() {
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

void TFormMain::FindDialog1Close() {
  Viewer.FindDialogShown = false;
  Viewer.FindDialogClosed = true;
}

void TFormMain::CloseFindDialog() {
  if (FindDialog1->isVisible()) {
    QMetaObject::invokeMethod(FindDialog1, &QDialog::reject, Qt::QueuedConnection);
  }
}
