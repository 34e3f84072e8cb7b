#include "widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <utility>

QMessageBox::StandardButton AskWithMessageBox(QWidget* owner, QMessageBox::Icon icon,
                                              const QString& title, const QString& text,
                                              QMessageBox::StandardButtons buttons) {
  // The box belongs to the window that asked (the find dialog while it steps), and the focus goes
  // back where it was: else the main window takes it, and the key that answered closes the
  // dialog when it is let go in the contents pane.
  QPointer<QWidget> asking = QApplication::activeWindow();
  if (asking == nullptr) asking = owner;
  const QPointer<QWidget> focused = QApplication::focusWidget();
  // A carriage return in the system's texts starts a new line of the box.
  QMessageBox box(icon, title, QString(text).replace('\r', '\n'), buttons, asking.data());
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
  const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
  if (asking != nullptr && asking->isVisible()) {
    asking->activateWindow();
    if (focused != nullptr && focused->isVisible()) focused->setFocus(Qt::ActiveWindowFocusReason);
  }
  return answer;
}
