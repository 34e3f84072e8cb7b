// The window's place kept with the settings: its size, its maximized state and the panes' splits
// come back at the next start; values that are missing, damaged or out of reason leave the
// designed layout.
#include <QJsonObject>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>
#include <QtTest>
#include <cmath>

#include "form_test_support.h"
#include "window/form_main.h"

namespace {

// A snapshot in plain values, so it outlives the window it was taken from. The tests fill one
// inside a block, let that window be destroyed at the block's end and compare the snapshot with a
// second window.
struct Placement {
  QSize Size;
  bool Maximized = false;
  int NamesHeight = 0;
  double ViewerShare = 0.0;
};

// Callers read this only once TimerResize is idle, so that no pending resize work changes the
// splits afterwards. The names pane is the first widget of Splitter1, its height in pixels; the
// viewer's share is a ratio.
Placement PlacementOf(const TFormMain& window) {
  return {window.size(), window.isMaximized(), window.Splitter1->sizes().at(0),
          window.RightSideRatio()};
}

// Drags the splitter's handle by offset, as the user does.
void DragHandle(QSplitter* splitter, QPoint offset) {
  // QSplitter numbers a handle after the widget behind it, and handle 0 is hidden, so 1 is the one
  // between the first two panes.
  QSplitterHandle* handle = splitter->handle(1);
  const QPoint middle = handle->rect().center();
  QTest::mousePress(handle, Qt::LeftButton, {}, middle);
  QTest::mouseMove(handle, middle + offset);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + offset);
}

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void sizeAndSplitsComeBack();
  void maximizedComesBackMaximized();
  void unusableValuesGiveTheDesign_data();
  void unusableValuesGiveTheDesign();
};

// Two windows run one after the other on the same scratch settings. The first must be closed and
// destroyed before the second is built, since the settings are the only way its layout can reach
// the second.
void WindowPlacementTest::sizeAndSplitsComeBack() {
  ScratchSettings settings;
  Placement before;
  {
    TFormMain window({}, SystemFileSystem(), settings.Path());
    window.ShowOnScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize room = window.screen()->availableGeometry().size();
    // Leaves a maximized state, if there is one, so that the resize below sets the normal size.
    window.showNormal();
    // Sized from the screen so that it fits: with 1600x900 available the window becomes 1560x840,
    // unless the minimum width is larger.
    window.resize(std::max(window.minimumWidth(), room.width() - 40), room.height() - 60);
    QTRY_VERIFY(!window.TimerResize->isActive());
    const Placement design = PlacementOf(window);
    // Upwards by 60 shrinks the names pane, to the left by 80 widens the viewer.
    DragHandle(window.Splitter1, {0, -60});
    DragHandle(window.Splitter2, {-80, 0});
    QTRY_VERIFY(!window.TimerResize->isActive());
    before = PlacementOf(window);
    // Makes sure the drags took effect; with the splits still at the design, the comparison at the
    // end would prove nothing.
    QVERIFY(before.NamesHeight < design.NamesHeight);
    QVERIFY(before.ViewerShare > design.ViewerShare);
    QVERIFY(window.close());
  }
  TFormMain window({}, SystemFileSystem(), settings.Path());
  window.ShowOnScreen();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!window.TimerResize->isActive());
  const Placement after = PlacementOf(window);
  QCOMPARE(after.Size, before.Size);
  QVERIFY(!after.Maximized);
  QCOMPARE(after.NamesHeight, before.NamesHeight);
  QVERIFY(std::abs(after.ViewerShare - before.ViewerShare) < 0.001);
}

void WindowPlacementTest::maximizedComesBackMaximized() {
  ScratchSettings settings;
  {
    TFormMain window({}, SystemFileSystem(), settings.Path());
    // Maximized here by hand, while the second window is only shown through ShowOnScreen and so
    // has to find the state in the settings.
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.close());
  }
  TFormMain window({}, SystemFileSystem(), settings.Path());
  window.ShowOnScreen();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.isMaximized());
}

void WindowPlacementTest::unusableValuesGiveTheDesign_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::newRow("geometry not base64") << QByteArray(R"({"WindowGeometry": "!!no geometry!!"})");
  QTest::newRow("geometry of another kind") << QByteArray(R"({"WindowGeometry": "AAAAAAAA"})");
  QTest::newRow("geometry as a number") << QByteArray(R"({"WindowGeometry": 5})");
  // With the design window's own geometry.
  QTest::newRow("shares out of reason")
      << QByteArray(R"({"WindowGeometry": "%1", "ViewerShare": 99999, "NamesPaneHeight": -3})");
  // The geometry is valid here and the shares are JSON strings instead of numbers, so only the
  // shares can be refused.
  QTest::newRow("shares as texts")
      << QByteArray(R"({"WindowGeometry": "%1", "ViewerShare": "1", "NamesPaneHeight": "2"})");
}

// Compared with a window that starts from no settings at all.
void WindowPlacementTest::unusableValuesGiveTheDesign() {
  QFETCH(QByteArray, json);
  Placement design;
  QByteArray geometry;
  {
    ScratchSettings settings;
    TFormMain window({}, SystemFileSystem(), settings.Path());
    window.ShowOnScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!window.TimerResize->isActive());
    design = PlacementOf(window);
    // Taken while the window still exists. Base64 holds neither quotes nor backslashes, so it can
    // go between the JSON quotes unescaped.
    geometry = window.saveGeometry().toBase64();
  }
  ScratchSettings settings;
  // Rows without %1 are written unchanged, as the replacement finds nothing in them.
  QVERIFY(settings.Write(json.replace("%1", geometry)));
  TFormMain window({}, SystemFileSystem(), settings.Path());
  window.ShowOnScreen();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!window.TimerResize->isActive());
  const Placement placed = PlacementOf(window);
  QCOMPARE(placed.Size, design.Size);
  QCOMPARE(placed.Maximized, design.Maximized);
  QCOMPARE(placed.NamesHeight, design.NamesHeight);
  QCOMPARE(placed.ViewerShare, design.ViewerShare);
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
