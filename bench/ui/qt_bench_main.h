// The main of a benchmark that drives widgets: a QApplication on the offscreen platform (unless
// another one is asked for), then the registered benchmarks; atEnd runs while the application
// still exists, for widgets the benchmarks kept.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

inline int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& atEnd = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (atEnd) atEnd();
  return 0;
}
