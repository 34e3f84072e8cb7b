// The window's first activation and its closing.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

#include "app/form_main.h"

// Message boxes and side windows are modal and hand the focus back without a new activation, so
// the set-up runs at the first show only.
void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TFormMain::FormActivate() {
  LoadSettings();
  ResetStatusPanels();
  ActionDirExp->setEnabled(false);
  ActionOpen->setEnabled(false);
  ActionPrevRes->setEnabled(false);
  ActionNextRes->setEnabled(false);
  ActionPrevRes->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  ActionNextRes->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  for (QWidget* control : findChildren<QWidget*>()) {
    control->setToolTipDuration(60000);
  }
  ComboBox1->setFocus();
}

// A close during a search cannot end the window under the running walk: it cancels the search,
// and Button1Click closes the window once the search has finished.
void TFormMain::closeEvent(QCloseEvent* event) {
  if (Button1->text() == kCancelCaption) {
    closeAfterSearch_ = true;
    RequestCancel();
    event->ignore();
    return;
  }
  FormClose();
  QMainWindow::closeEvent(event);
}

void TFormMain::FormClose() {
  FormClosing = true;
  PrimaryHits.clear();
  PrimaryHits.shrink_to_fit();
  SecondHits.clear();
  SecondHits.shrink_to_fit();
  SaveSettings();
}
