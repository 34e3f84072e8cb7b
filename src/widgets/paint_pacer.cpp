#include "widgets/paint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// A window is painted when it receives an update request, which Qt sends it after changes and
// for a widget's immediate repaint alike; held back, the request is sent again when due.
PaintPacer::PaintPacer(QWidget& window, std::chrono::milliseconds interval)
    : window_(window), interval_(interval) {
  owed_.setSingleShot(true);
  connect(&owed_, &QTimer::timeout, this, [this] { PaintOwed(); });
  window_.installEventFilter(this);
}

PaintPacer::~PaintPacer() {
  window_.removeEventFilter(this);
  if (owed_.isActive()) {
    QCoreApplication::postEvent(&window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
  }
}

bool PaintPacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::UpdateRequest) {
    return false;
  }
  const auto since = std::chrono::milliseconds(sincePaint_.isValid() ? sincePaint_.elapsed() : 0);
  if (!sincePaint_.isValid() || since >= interval_) {
    owed_.stop();
    sincePaint_.start();
    return false;
  }
  if (!owed_.isActive()) {
    owed_.start(interval_ - since);
  }
  return true;
}

void PaintPacer::PaintOwed() {
  sincePaint_.invalidate();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window_, &request);
}
