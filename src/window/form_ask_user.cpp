// The window's one door to the user for its questions, notices and error reports: the program's
// message box, or the answer a test gives in its place.
#include "widgets/message_box.h"
#include "window/form_main.h"

QMessageBox::StandardButton TFormMain::AskUser(QMessageBox::Icon icon, const QString& title,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons) {
  if (AnswerUser) {
    return AnswerUser(icon, title, text, buttons);
  }
  return AskWithMessageBox(this, icon, title, text, buttons);
}
