// Key handlers of the input boxes, the result panes, the start button and the option
// boxes: Enter starts or cancels a search, Esc asks the running one to stop.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "window/form_main.h"

namespace {

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Delete, with any shift keys, also removes the box's text from its history; the edit field then
// deletes as usual.
void TFormMain::ComboBoxKeyDown(QComboBox* box, int key, Qt::KeyboardModifiers) {
  if (IsEnter(key)) {
    Button1Click();
  } else if (key == Qt::Key_Escape) {
    RequestCancel();
  } else if (key == Qt::Key_Delete) {
    RemoveHistoryEntry(box, box->currentText());
  }
}

void TFormMain::ComboBox3Enter() {
  LocationOnEnter = ComboBox3->currentText();
}

// Esc asked the search to stop on its way down; on its way up it takes back the location's edit.
void TFormMain::ComboBox3KeyUp(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Escape) {
    ComboBox3->setEditText(LocationOnEnter);
    ComboBox3->lineEdit()->deselect();
    ComboBox3->lineEdit()->end(false);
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
