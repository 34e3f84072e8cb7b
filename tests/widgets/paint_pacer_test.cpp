#include <QLabel>
#include <QtTest>
#include <chrono>
#include <memory>
#include <optional>

#include "widgets/paint_pacer.h"

using namespace std::chrono_literals;

namespace {

// The texts a label showed each time it was painted.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QLabel* label) : label_(label) { label_->installEventFilter(this); }
  QStringList Painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted << label_->text();
    return false;
  }

 private:
  QLabel* label_;
};

}  // namespace

class PaintPacerTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void changesWithinTheIntervalArePaintedWhenThePacerEnds_data();
  void changesWithinTheIntervalArePaintedWhenThePacerEnds();
  void heldBackPaintComesWhenTheIntervalIsOver();

 private:
  std::unique_ptr<QWidget> window_;
  QLabel* label_ = nullptr;
  std::optional<PaintLog> log_;
};

void PaintPacerTest::init() {
  window_ = std::make_unique<QWidget>();
  // Of fixed size: a text that resized the window would have it painted for its new size.
  window_->setFixedSize(300, 100);
  label_ = new QLabel("start", window_.get());
  label_->setFixedSize(200, 30);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QCoreApplication::processEvents();
  log_.emplace(label_);
}

void PaintPacerTest::cleanup() {
  log_.reset();
  window_.reset();
}

void PaintPacerTest::changesWithinTheIntervalArePaintedWhenThePacerEnds_data() {
  QTest::addColumn<bool>("immediate");
  QTest::newRow("update") << false;
  QTest::newRow("immediate repaint") << true;
}

// The first change is painted at once; within the (long) interval the next is held back, even
// when a widget asks to be repainted at once, and is painted when the pacer ends. After it, the
// window paints as usual.
void PaintPacerTest::changesWithinTheIntervalArePaintedWhenThePacerEnds() {
  QFETCH(bool, immediate);
  auto change = [&](const QString& text) {
    label_->setText(text);
    if (immediate) label_->repaint();
    QCoreApplication::processEvents();
  };
  {
    const PaintPacer pacer(*window_, 1h);
    change("first");
    QCOMPARE(log_->Painted, QStringList({"first"}));
    change("second");
    change("third");
    QCOMPARE(log_->Painted, QStringList({"first"}));
  }
  QCoreApplication::processEvents();
  QCOMPARE(log_->Painted, QStringList({"first", "third"}));
  change("after");
  QCOMPARE(log_->Painted, QStringList({"first", "third", "after"}));
}

// Without any further change or event, the held-back paint comes by itself.
void PaintPacerTest::heldBackPaintComesWhenTheIntervalIsOver() {
  const PaintPacer pacer(*window_, 50ms);
  label_->setText("first");
  QCoreApplication::processEvents();
  label_->setText("second");
  QCoreApplication::processEvents();
  QTRY_COMPARE(log_->Painted.value(log_->Painted.size() - 1), QString("second"));
}

QTEST_MAIN(PaintPacerTest)
#include "paint_pacer_test.moc"
