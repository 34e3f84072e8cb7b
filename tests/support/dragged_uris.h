// A result line dragged out of its pane in this process: the URIs the drag carries, looked at
// while it runs, then called off.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPoint>
#include <QTimer>
#include <QtTest>
#include <cstdint>

#include "widgets/text_pane.h"

// Empty when no drag came within the wait.
inline QByteArray DraggedUris(TextPane* pane, std::int64_t line) {
  pane->SetSelStart(pane->LinePosition(line));
  const QPoint start = pane->cursorRect().center() + QPoint(1, 0);
  QByteArray uris;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, pane, [&] {
    if (auto* drag = pane->findChild<QDrag*>()) {
      uris = drag->mimeData()->data("text/uri-list");
      poll.stop();
      QDrag::cancel();
    }
  });
  poll.start();
  QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, start + QPoint(40, 0),
                   pane->viewport()->mapToGlobal(start + QPoint(40, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pane->viewport(), &move);
  // Where the platform has no drag to run, it ends at once, its data still at hand.
  if (const auto* drag = pane->findChild<QDrag*>(); uris.isEmpty() && drag != nullptr)
    uris = drag->mimeData()->data("text/uri-list");
  if (!QTest::qWaitFor([&] { return !uris.isEmpty(); })) return {};
  return uris;
}
