// The main of a window test that needs a screen of a given size: the offscreen platform's own is
// 800 x 800, too small for the window's design size and unlike the screens the window meets.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QTemporaryFile>
#include <QTest>

// Configures the offscreen platform, when it is the one asked for, with one screen of the size;
// the file must live until the application is made.
inline void UseOffscreenScreen(QTemporaryFile& config, int width, int height) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("offscreen")) return;
  if (!config.open()) return;
  config.write(QByteArray(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": )") +
               QByteArray::number(width) + R"(, "height": )" + QByteArray::number(height) +
               R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  config.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

#define GLIMMERDEX_TEST_MAIN_ON_SCREEN(TestObject, width, height) \
  int main(int argc, char* argv[]) {                              \
    QTemporaryFile config;                                        \
    UseOffscreenScreen(config, width, height);                    \
    QApplication application(argc, argv);                         \
    application.setAttribute(Qt::AA_Use96Dpi, true);              \
    TestObject test;                                              \
    QTEST_SET_MAIN_SOURCE_PATH                                    \
    return QTest::qExec(&test, argc, argv);                       \
  }
