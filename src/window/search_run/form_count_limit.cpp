// The time limit of a recursive background count: after it the count stops and the walk shows
// what it has checked instead of what is left.
#include <QTimer>

#include "window/form_main.h"

void TFormMain::TimerCountExceedTimer() {
  TimerCountExceed->stop();
  State.CountStopRequested = true;
  State.CountIncomplete = true;
}
