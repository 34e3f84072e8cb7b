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

namespace {

bool CoversAny(const QRect& frame, const QList<QRect>& keepClear) {
  return std::any_of(keepClear.begin(), keepClear.end(),
                     [&frame](const QRect& clear) { return frame.intersects(clear); });
}

// The frame moved as little as needed to lie on the screen's free area.
QRect OnScreen(QRect frame, const QRect& screen) {
  frame.moveLeft(std::clamp(frame.left(), screen.left(),
                            std::max(screen.left(), screen.right() - frame.width() + 1)));
  frame.moveTop(std::clamp(frame.top(), screen.top(),
                           std::max(screen.top(), screen.bottom() - frame.height() + 1)));
  return frame;
}

// The window frame around a window's client area; before the dialog's own frame is known, its
// owner's is the best guess, as both get theirs from the same desktop.
QSize FrameSize(const QWidget* window) {
  return window->frameGeometry().size() - window->geometry().size();
}

}  // namespace

QRect TFindDialog::FramePlace(const QRect& area, const QList<QRect>& keepClear,
                              const QSize& frame) const {
  const QScreen* screen = QGuiApplication::screenAt(area.center());
  if (screen == nullptr) screen = parentWidget() ? parentWidget()->screen() : this->screen();
  const QRect free = screen->availableGeometry();
  const QPoint corners[] = {{area.right() - frame.width() + 1, area.top()},
                            {area.right() - frame.width() + 1, area.bottom() - frame.height() + 1},
                            area.topLeft(),
                            {area.left(), area.bottom() - frame.height() + 1}};
  for (const QPoint& corner : corners) {
    const QRect place = OnScreen(QRect(corner, frame), free);
    if (!CoversAny(place, keepClear)) return place;
  }
  return OnScreen(QRect(corners[0], frame), free);
}

void TFindDialog::Execute(const QRect& area, const QList<QRect>& keepClear) {
  if (!isVisible()) {
    adjustSize();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize guess = size() + (owner ? FrameSize(owner) : QSize());
    move(FramePlace(area, keepClear, guess).topLeft());
    show();
    // The real frame is known once shown.
    if (frameGeometry().size() != guess) {
      move(FramePlace(area, keepClear, frameGeometry().size()).topLeft());
    }
  }
  raise();
  activateWindow();
  Edit->setFocus();
}

void TFindDialog::KeepClear(const QRect& area, const QList<QRect>& keepClear) {
  // A place the user gave the dialog is kept while it is clear.
  const QRect frame = frameGeometry();
  if (CoversAny(frame, keepClear)) move(FramePlace(area, keepClear, frame.size()).topLeft());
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
