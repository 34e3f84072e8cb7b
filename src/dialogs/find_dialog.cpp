/*
 * Builds the find dialog and turns what happens to it into the signals Shown, Find and Closed; the
 * searching is left to whoever connects to them. A click on the search button comes out as Find,
 * and the receiver then asks FindText and Down for the input. Cancelling only hides the dialog,
 * which emits Closed through hideEvent, so the same object with its fields intact can be opened
 * again by Execute.
 */
#include "dialogs/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Suchen");
  setModal(false);

  auto* label = new QLabel("Suchen nach:", this);
  Edit = new QLineEdit(this);
  label->setBuddy(Edit);
  WholeWordBox = new QCheckBox("Nur ganzes Wort suchen", this);
  MatchCaseBox = new QCheckBox("Groß-/Kleinschreibung", this);
  auto* direction = new QGroupBox("Richtung", this);
  UpButton = new QRadioButton("Nach oben", direction);
  DownButton = new QRadioButton("Nach unten", direction);
  DownButton->setChecked(true);
  auto* directionRow = new QHBoxLayout(direction);
  directionRow->addWidget(UpButton);
  directionRow->addWidget(DownButton);
  FindNextButton = new QPushButton("Weitersuchen", this);
  FindNextButton->setDefault(true);
  // As in the platform's dialog: nothing to find without a text.
  FindNextButton->setEnabled(false);
  CancelButton = new QPushButton("Abbrechen", this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(Edit, 0, 1, 1, 2);
  grid->addWidget(WholeWordBox, 1, 0, 1, 2);
  grid->addWidget(MatchCaseBox, 2, 0, 1, 2);
  grid->addWidget(direction, 1, 2, 2, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FindNextButton);
  buttons->addWidget(CancelButton);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 3, 3, 1);

  connect(Edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { FindNextButton->setEnabled(!text.isEmpty()); });
  connect(FindNextButton, &QPushButton::clicked, this, &TFindDialog::Find);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFindDialog::FindText() const {
  return Edit->text();
}

bool TFindDialog::Down() const {
  return DownButton->isChecked();
}

void TFindDialog::SetOptionBoxesEnabled(bool enabled) {
  WholeWordBox->setEnabled(enabled);
  MatchCaseBox->setEnabled(enabled);
}

void TFindDialog::Execute(const QPoint& position) {
  if (!isVisible()) {
    adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(position);
    // screenAt gives null when position lies on no screen, such as a place saved for a monitor
    // since removed; the parent's screen then sets the bounds.
    if (screen == nullptr) screen = parentWidget() ? parentWidget()->screen() : this->screen();
    move(position);
    show();
    // The window frame is known once shown: the whole frame is kept on the screen.
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // With an area from 0 to 1919 and a frame 400 wide at 1700, the upper bound is 1919 - 400 + 1
    // = 1520 and the shift is -180. The std::max matters for a frame wider or higher than the
    // screen: the upper bound would fall below the lower one, which std::clamp does not allow, so
    // the frame is put at the area's left or top edge instead.
    const QPoint shift(std::clamp(frame.left(), area.left(),
                                  std::max(area.left(), area.right() - frame.width() + 1)) -
                           frame.left(),
                       std::clamp(frame.top(), area.top(),
                                  std::max(area.top(), area.bottom() - frame.height() + 1)) -
                           frame.top());
    // pos() counts from the frame's corner as frameGeometry() does, so the shift applies
    // unchanged.
    if (!shift.isNull()) move(pos() + shift);
  }
  raise();
  activateWindow();
  Edit->setFocus();
}

// Only the dialog's own opening and closing count, not those of the desktop (a minimized main
// window hides its dialog too).
void TFindDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) emit Shown();
}

void TFindDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) emit Closed();
}
