// The window's first activation and its closing.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "dialogs/find_dialog.h"
#include "platform/settings_store.h"
#include "window/form_main.h"

// Message boxes and side windows are modal and hand the focus back without a new activation, so
// the set-up runs at the first show only.
void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

// A settings error ends the set-up at the loading: it is reported, and the status bar, the
// commands and the focus stay as they were created.
void TFormMain::FormActivate() {
  try {
    LoadSettings();
  } catch (const SettingsError& error) {
    ShowException(error);
    return;
  }
  FindDialog1->SetOptionBoxesEnabled(false);
  FillPanelHints();
  StatusBar1->installEventFilter(this);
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
  if (SearchRunning()) {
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
  Viewer.Primary.Positions.clear();
  Viewer.Primary.Positions.shrink_to_fit();
  Viewer.Second.Positions.clear();
  Viewer.Second.Positions.shrink_to_fit();
  // A refused write is reported, and the window closes all the same: keeping it open would only
  // fail again at the next close.
  try {
    SaveSettings();
  } catch (const SettingsError& error) {
    ShowException(error);
  }
}

void TFormMain::ShowException(const std::exception& error) {
  AskUser(QMessageBox::Critical, QCoreApplication::applicationName(),
          QString::fromUtf8(error.what()), QMessageBox::Ok);
}
