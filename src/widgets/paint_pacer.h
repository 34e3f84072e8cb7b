// Paints a window at most once per interval while a search walks: the walk lets events run every
// few milliseconds, and painting the window each time would cost more than the walk itself
// (a paint is a millisecond or more; progress and counts change at every pass). What changed in
// between is painted when the interval is over, and at the latest when the pacer ends.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

class QWidget;

class PaintPacer : public QObject {
 public:
  PaintPacer(QWidget& window, std::chrono::milliseconds interval);
  ~PaintPacer() override;
  PaintPacer(const PaintPacer&) = delete;
  PaintPacer& operator=(const PaintPacer&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintOwed();

  QWidget& window_;
  const std::chrono::milliseconds interval_;
  QElapsedTimer sincePaint_;  // invalid: the next paint may come at once
  QTimer owed_;               // runs while a paint was held back
};
