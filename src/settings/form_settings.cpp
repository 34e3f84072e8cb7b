// Settings and the three history lists of the main window, kept in memory for now: the
// persistent store replaces these bodies.
#include <QComboBox>

#include "app/form_main.h"
#include "app/text_pane.h"

namespace {

constexpr int kHistoryLength = 10;

}  // namespace

void TFormMain::LoadSettings() {
  QFont viewerFont = RichEdit3->font();
  viewerFont.setPointSize(10);
  RichEdit3->setFont(viewerFont);
}

void TFormMain::SaveSettings() {}

void TFormMain::AddHistoryEntry(QComboBox* box, const QString& text) {
  if (text.isEmpty() || box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
    return;
  }
  // Changing the list may select another item, which would replace the typed text.
  const QString typed = box->currentText();
  if (box->count() >= kHistoryLength) {
    box->removeItem(box->count() - 1);
  }
  box->insertItem(0, text);
  box->setEditText(typed);
}

void TFormMain::RemoveHistoryEntry(QComboBox* box, const QString& text) {
  const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) {
    box->removeItem(index);
  }
}
