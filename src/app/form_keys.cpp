// Key handlers of the input boxes, the result panes, the viewer, the start button and the option
// boxes: Enter starts or cancels a search, Esc asks the running one to stop.
#include <QPushButton>

#include "app/form_main.h"

namespace {

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void TFormMain::ComboBoxKeyDown(int key, Qt::KeyboardModifiers) {
  if (IsEnter(key)) {
    Button1->click();
  } else if (key == Qt::Key_Escape) {
    RequestCancel();
  }
}

// Also the key-down handler of Button1 and of the option boxes but cbScanTxtFile.
void TFormMain::RichEdit1KeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Escape) {
    RequestCancel();
  }
}

void TFormMain::RichEdit2KeyDown(int key, Qt::KeyboardModifiers) {
  ViewerStepped = false;
  if (key == Qt::Key_Escape) {
    RequestCancel();
  }
}

void TFormMain::RichEdit3KeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Escape) {
    RequestCancel();
  }
}

void TFormMain::RichEdit1KeyUp(int, Qt::KeyboardModifiers) {}

void TFormMain::RichEdit2KeyUp(int, Qt::KeyboardModifiers) {}
