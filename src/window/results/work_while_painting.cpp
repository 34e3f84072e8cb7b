#include "window/results/work_while_painting.h"

#include <QEventLoop>
#include <QThread>
#include <memory>

// The loop ends at the thread's finished signal, which arrives queued: a thread done before the
// loop runs still ends it.
void WorkWhilePainting(const std::function<void()>& work) {
  QEventLoop loop;
  const std::unique_ptr<QThread> worker(QThread::create(work));
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker->wait();
}
