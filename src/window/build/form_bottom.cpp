// The bottom of the window: the progress strip with the search and file progress bars and the
// hint of what the last run skipped, and the status bar of eight panels.
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

QProgressBar* ProgressBar(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

}  // namespace

void TFormMain::CreateBottom() {
  Panel6 = new QWidget(centralWidget());
  Panel6->setFixedHeight(25);
  Panel23 = new QWidget(Panel6);
  Panel23->setFixedHeight(5);
  ProgressBar1 = ProgressBar(Panel6);
  ProgressBar2 = ProgressBar(Panel6);
  ProgressBar2->setFixedWidth(150);
  // Shown after a run that skipped files; it takes no focus, so the window's keys stay as they are.
  SkipHint = new QLabel(Panel6);
  SkipHint->setTextFormat(Qt::RichText);
  SkipHint->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  SkipHint->hide();
  auto* bars = new QHBoxLayout;
  bars->setContentsMargins(12, 0, 12, 0);
  bars->setSpacing(8);
  bars->addWidget(ProgressBar1, 1);
  bars->addWidget(ProgressBar2);
  bars->addWidget(SkipHint);
  auto* strip = new QVBoxLayout(Panel6);
  strip->setContentsMargins(0, 0, 0, 5);
  strip->setSpacing(0);
  strip->addWidget(Panel23);
  strip->addLayout(bars, 1);

  StatusBar1 = new QStatusBar(this);
  // The panels do not hold the window wider than the top row needs: those without room are left
  // out.
  QSizePolicy barPolicy = StatusBar1->sizePolicy();
  barPolicy.setHorizontalPolicy(QSizePolicy::Ignored);
  StatusBar1->setSizePolicy(barPolicy);
  StatusBarPanels = new StatusPanels(StatusBar1);
  setStatusBar(StatusBar1);
}
