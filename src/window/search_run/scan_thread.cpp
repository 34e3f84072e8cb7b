#include "window/search_run/scan_thread.h"

#include <QCoreApplication>

#include "window/form_main.h"

// The reports are posted to this object, which lives on the window thread: they run there in
// posting order, and none outlives the thread object, which the window's click handler owns.
TScanThread::TScanThread(TFormMain& form, FileSystem& files, SearchRunState& state)
    : form_(form), files_(files), state_(state) {}

TScanThread::~TScanThread() {
  wait();
}

// QThread::start reports a thread it could not create only by a warning with the system's reason
// on the error output: the thread is then neither running nor finished (one that ran and ended at
// once is finished). The report names the failure in that warning's words.
void TScanThread::Start() {
  // Most Linux systems ignore the thread priorities of normal users.
  StartThread(*this, QThread::HighPriority);
  if (!isRunning() && !isFinished()) {
    FailureReport(kCountFailurePrefix + std::string("Thread creation error"));
  }
}

void TScanThread::ApplyOutstandingReports() {
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TScanThread::run() {
  ExecuteCount(files_, state_, *this, StartDirectory, Recursive);
}

void TScanThread::StartReport() {
  QMetaObject::invokeMethod(
      this, [&form = form_] { form.CountStartReport(); }, Qt::QueuedConnection);
}

void TScanThread::InterimTotalReport(const std::string& text) {
  QMetaObject::invokeMethod(
      this,
      [&form = form_, text = QString::fromStdString(text)] { form.CountInterimTotalReport(text); },
      Qt::QueuedConnection);
}

void TScanThread::EndReport(CountStatus result, std::int32_t dirs, std::int32_t files) {
  QMetaObject::invokeMethod(
      this,
      [&form = form_, recursive = Recursive, result, dirs, files] {
        form.CountEndReport(recursive, result, dirs, files);
      },
      Qt::QueuedConnection);
}

void TScanThread::FailureReport(const std::string& text) {
  QMetaObject::invokeMethod(
      this, [&form = form_, text = QString::fromStdString(text)] { form.CountFailureReport(text); },
      Qt::QueuedConnection);
}
