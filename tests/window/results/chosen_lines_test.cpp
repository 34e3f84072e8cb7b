// The paths a menu or a drag takes from the chosen lines: each real path once, in line order,
// however often and wherever a path comes again.
#include <QtTest>
#include <string>
#include <vector>

#include "engine/search/result_line_records.h"
#include "window/results/chosen_lines.h"

class ChosenLinesTest : public QObject {
  Q_OBJECT

 private slots:
  void pathsComeOnceInLineOrder_data();
  void pathsComeOnceInLineOrder();
};

void ChosenLinesTest::pathsComeOnceInLineOrder_data() {
  QTest::addColumn<int>("distinct");  // paths /d/0 ... written in turn
  QTest::addColumn<int>("rounds");    // times each comes, the rounds one after the other
  QTest::newRow("one path") << 1 << 1;
  QTest::newRow("one path, again later") << 1 << 3;
  QTest::newRow("a few, each twice") << 5 << 2;
  QTest::newRow("many, each three times") << 40'000 << 3;
}

void ChosenLinesTest::pathsComeOnceInLineOrder() {
  QFETCH(int, distinct);
  QFETCH(int, rounds);
  ResultLineRecords records;
  std::vector<std::int64_t> lines;
  std::int64_t line = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int path = 0; path < distinct; ++path) {
      lines.push_back(line++);  // a line for no hit between each two
      const std::string name = std::to_string(path);
      records.Add(Pane::Contents, line, {HitKind::Content, "/d/", name, false});
      lines.push_back(line++);
    }
  }

  const std::vector<std::string> paths = PathsOf(records, Pane::Contents, lines);

  std::vector<std::string> expected;
  for (int path = 0; path < distinct; ++path) expected.push_back("/d/" + std::to_string(path));
  QCOMPARE(paths, expected);
  QVERIFY(AnyPath(records, Pane::Contents, lines));
  QVERIFY(!AnyPath(records, Pane::Contents, {0}));
  QVERIFY(!AnyPath(records, Pane::Names, lines));
}

QTEST_MAIN(ChosenLinesTest)
#include "chosen_lines_test.moc"
