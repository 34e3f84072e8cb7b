// The window's one door to the user for its questions, notices and error reports: a modal
// message box, or the answer a test gives in its place.
#include <QAbstractButton>
#include <QMessageBox>
#include <utility>

#include "window/form_main.h"

QMessageBox::StandardButton TFormMain::AskUser(QMessageBox::Icon icon, const QString& title,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons) {
  if (AnswerUser) {
    return AnswerUser(icon, title, text, buttons);
  }
  // A carriage return in the system's texts starts a new line of the box.
  QMessageBox box(icon, title, QString(text).replace('\r', '\n'), buttons, this);
  // The platform's box speaks the desktop's language; these questions are German throughout.
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Yes, "&Ja"}, {QMessageBox::No, "&Nein"}, {QMessageBox::Ok, "OK"}};
  for (const auto& [button, caption] : captions) {
    if (QAbstractButton* shown = box.button(button)) {
      shown->setText(caption);
    }
  }
  if (buttons.testFlag(QMessageBox::Yes)) {
    box.setDefaultButton(QMessageBox::Yes);
  }
  if (buttons.testFlag(QMessageBox::No)) {
    box.setEscapeButton(QMessageBox::No);
  }
  return static_cast<QMessageBox::StandardButton>(box.exec());
}
