// The base of the main window's tests: each test function gets a window of its own, on settings
// that start empty and leave the user's alone.
#pragma once

#include <QObject>
#include <QTest>
#include <functional>
#include <memory>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

class WindowTest : public QObject {
 protected:
  // A new window in place of any open one, shown once prepare has set what must be set before;
  // the settings are made with the first window and kept until it is closed. The window searches
  // through files, which must outlive it.
  [[nodiscard]] bool OpenWindow(const std::function<void(TFormMain&)>& prepare = {},
                                FileSystem& files = SystemFileSystem()) {
    if (!settings_) settings_ = std::make_unique<ScratchSettings>();
    delete form_;
    form_ = new TFormMain({}, files, settings_->Path());
    if (prepare) prepare(*form_);
    form_->show();
    return QTest::qWaitForWindowActive(form_);
  }

  void CloseWindow() {
    delete form_;
    form_ = nullptr;
    settings_.reset();
  }

  // Puts the caret at the start of the line and clicks there, as a user choosing it does.
  static void ClickLine(TextPane* pane, int line) {
    pane->setFocus();
    pane->SetSelStart(pane->LinePosition(line));
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {},
                      pane->cursorRect().center() + QPoint(1, 0));
  }

  std::unique_ptr<ScratchSettings> settings_;
  TFormMain* form_ = nullptr;
};
