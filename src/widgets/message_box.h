// The program's one modal message box: German button captions ("&Ja" the default, Esc gives
// "&Nein"), a carriage return starting a new line, owned by the window that asks. The main window
// shows it only through its AskUser seam, which a test answers in its place.
#pragma once

#include <QMessageBox>

class QWidget;

// owner: the box's window when no window of the program is active. Returns the button chosen.
QMessageBox::StandardButton AskWithMessageBox(QWidget* owner, QMessageBox::Icon icon,
                                              const QString& title, const QString& text,
                                              QMessageBox::StandardButtons buttons);
