#include "widgets/history_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

std::vector<std::string> HistoryItems(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) {
    items.push_back(box->itemText(i).toStdString());
  }
  return items;
}

void ShowHistoryItems(QComboBox* box, const std::vector<std::string>& items) {
  // An editable box shows the text of the item it selects, and filling an empty list selects the
  // first item; the edit field is the user's, not the list's.
  QLineEdit* edit = box->lineEdit();
  const QString text = edit->text();
  const int caret = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = edit->selectionLength();

  box->clear();
  for (const std::string& item : items) {
    box->addItem(QString::fromStdString(item));
  }
  box->setCurrentIndex(-1);
  // The minimum visible count of the Windows box; Qt's maximum, set to the count, shows them all.
  box->setMaxVisibleItems(std::max(box->count(), 1));

  edit->setText(text);
  if (selectionLength > 0) {
    const bool caretAtStart = caret == selectionStart;
    edit->setSelection(caretAtStart ? selectionStart + selectionLength : selectionStart,
                       caretAtStart ? -selectionLength : selectionLength);
  } else {
    edit->setCursorPosition(caret);
  }
}
