// Driving a modal window from a test: its exec() waits for a person, so the test's steps run from
// the event loop that exec() runs, as soon as the window is the active modal one.
#pragma once

#include <QApplication>
#include <QTimer>

// Runs steps(window) once, on the first modal window of type T that appears.
template <class T, class Steps>
void WhenModal(Steps steps) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, steps] {
    if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      steps(window);
      poll->deleteLater();
    }
  });
  poll->start();
}
