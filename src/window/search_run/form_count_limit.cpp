// The time limit of a recursive background count: after it the count stops and the walk shows
// what it has checked instead of what is left.
#include <QTimer>
#include <QtGlobal>

#include "window/form_main.h"

namespace {

constexpr int kCountLimitMs = 120000;

}  // namespace

// GLIMMERDEX_COUNT_LIMIT_MS shortens the limit, so that a test need not wait two minutes.
int TFormMain::CountLimitInterval() {
  bool valid = false;
  const int interval = qEnvironmentVariableIntValue("GLIMMERDEX_COUNT_LIMIT_MS", &valid);
  return valid && interval > 0 ? interval : kCountLimitMs;
}

void TFormMain::TimerCountExceedTimer() {
  TimerCountExceed->stop();
  State.CountStopRequested = true;
  State.CountIncomplete = true;
}
