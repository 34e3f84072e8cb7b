// ActionList1: the ten commands with their shortcuts. Each button runs its action, and button and
// action are always enabled and disabled together.
#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "window/form_main.h"

namespace {

// The form owns the action as its parent.
QAction* MakeAction(TFormMain* form, const QKeySequence& shortcut, bool enabled) {
  auto* action = new QAction(form);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setEnabled(enabled);
  // A shortcut works only while its action belongs to a widget, so the action is added to the form
  // as well as parented to it.
  form->addAction(action);
  return action;
}

void BindButton(QAbstractButton* button, QAction* action) {
  // The state is copied once by hand because enabledChanged reports only later changes. The link
  // runs from action to button, so code that enables or disables a command must do it on the
  // action; changing the button alone would leave the shortcut as it was.
  button->setEnabled(action->isEnabled());
  QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

}  // namespace

// The buttons must exist before this runs, since binding dereferences them; they come from
// CreateTopRow and CreateRightSide.
void TFormMain::CreateActions() {
  ActionDirSel = MakeAction(this, QKeySequence(Qt::ALT | Qt::Key_W), true);
  ActionDirExp = MakeAction(this, QKeySequence(Qt::ALT | Qt::Key_V), true);
  ActionOpen = MakeAction(this, QKeySequence(Qt::ALT | Qt::Key_O), true);
  // The commands from here on start disabled, and binding passes that on to their buttons.
  ActionFind = MakeAction(this, QKeySequence(Qt::CTRL | Qt::Key_F), false);
  ActionFindPrev = MakeAction(this, QKeySequence(Qt::SHIFT | Qt::Key_F3), false);
  ActionFindNext = MakeAction(this, QKeySequence(Qt::Key_F3), false);
  ActionIncr = MakeAction(this, QKeySequence(Qt::ALT | Qt::Key_G), false);
  ActionDecr = MakeAction(this, QKeySequence(Qt::ALT | Qt::Key_K), false);
  // The result history's shortcuts are given at the first activation.
  ActionPrevRes = MakeAction(this, QKeySequence(), false);
  ActionNextRes = MakeAction(this, QKeySequence(), false);

  BindButton(BitBtn1, ActionDirSel);
  BindButton(BitBtn2, ActionDirExp);
  BindButton(BitBtn3, ActionOpen);
  BindButton(BitBtn4, ActionPrevRes);
  BindButton(BitBtn5, ActionNextRes);
  BindButton(SpeedButtonFind, ActionFind);
  BindButton(SpeedButtonUp, ActionFindPrev);
  BindButton(SpeedButtonDown, ActionFindNext);
  BindButton(SpeedButtonBig, ActionIncr);
  BindButton(SpeedButtonSml, ActionDecr);
}
