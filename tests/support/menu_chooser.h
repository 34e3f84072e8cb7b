// Chooses an entry of the next context menu that opens, as a user does with the keyboard, and
// keeps what the menu offered.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <utility>

// The entries of the menu that opens, by text, with whether each is enabled; chooses the entry
// named (none: the menu is closed) as a user does, by making it current and pressing Enter.
class MenuChooser : public QObject {
 public:
  explicit MenuChooser(QString entry) : entry_(std::move(entry)) {
    poll_.setInterval(0);
    connect(&poll_, &QTimer::timeout, this, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      poll_.stop();
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        Entries << action->text();
        Enabled << action->isEnabled();
        if (action->text() == entry_) chosen = action;
      }
      if (chosen != nullptr && chosen->isEnabled()) {
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->close();
      }
    });
    poll_.start();
  }

  QStringList Entries;
  QList<bool> Enabled;

  bool IsEnabled(const QString& entry) const {
    const auto index = Entries.indexOf(entry);
    return index >= 0 && Enabled[index];
  }

 private:
  QString entry_;
  QTimer poll_;
};
