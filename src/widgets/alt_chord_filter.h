// Keeps Alt chords out of the text boxes: Alt with a letter is a command's key, and one that no
// command took (its command switched off, or none has it) must not type the letter instead.
#pragma once

#include <QObject>

class AltChordFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
