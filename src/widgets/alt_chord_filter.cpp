#include "widgets/alt_chord_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

// Shortcuts are matched before the key press is delivered, so a press that arrives here was
// taken by none. AltGr comes as Ctrl+Alt on some systems and types characters: it passes.
bool AltChordFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) != nullptr) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
        !key->text().isEmpty() && key->text().at(0).isPrint()) {
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
