// Hit colouring in the viewer of a real main window: colours of chosen characters, the cap at
// the recorded maximum, caret, selection and view left alone, and the reset by focus.
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>
#include <cstdint>
#include <memory>
#include <string>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

const QColor kCurrent(96, 204, 255);
const QColor kOther(204, 204, 204);
const QColor kWhite(255, 255, 255);

// One call: the hits' length, how many of the positions to colour, the positions, current or not.
struct Highlight {
  // Characters per hit, the same for all positions of one call.
  int Length;
  // Separate from the list's length on purpose: the rows also pass counts below and above it.
  int Count;
  TArrayOfInteger Positions;
  bool Current;
};

// The background expected at a byte position of the viewer's text.
struct Probe {
  // Counted as in the viewer, where CR LF takes two positions.
  int Position;
  QColor Background;
};

// "alpha beta alpha" (0..15) CR LF "gamma alpha" (18..28): "alpha" at 0, 11 and 24.
constexpr char kText[] = "alpha beta alpha\r\ngamma alpha";

// Lines "hit NNNN" followed by blanks: a hit at the start of every line.
std::string HitLines(int lines) {
  // Numbers from 10000 on have five digits up to 90000 lines, so each line has the same 309
  // characters. The blanks make the lines wide enough to scroll sideways.
  std::string text;
  for (int i = 0; i < lines; ++i) {
    // The break goes between lines and not behind the last one, so the text has exactly the number
    // of lines asked for.
    if (i > 0) text += "\r\n";
    text += "hit " + std::to_string(10000 + i) + std::string(300, ' ');
  }
  return text;
}

// Asks the pane for the positions, so they are right whatever it counts for a line break. The pane
// must already hold at least count lines.
TArrayOfInteger LineStarts(const TextPane& pane, int count) {
  TArrayOfInteger starts;
  for (int i = 0; i < count; ++i) starts.push_back(pane.LinePosition(i));
  return starts;
}

}  // namespace

// Needed to carry the types in test data columns. It has to stand outside the unnamed namespace,
// after the types are complete.
Q_DECLARE_METATYPE(Highlight)
Q_DECLARE_METATYPE(Probe)

class HighlightTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void coloursChosenCharacters_data();
  void coloursChosenCharacters();
  void nothingColouredFromTheRecordedMaximumOn_data();
  void nothingColouredFromTheRecordedMaximumOn();
  void colouringLeavesCaretSelectionViewAndHandlersAlone_data();
  void colouringLeavesCaretSelectionViewAndHandlersAlone();
  void resetWhitensAndColoursTextByFocus_data();
  void resetWhitensAndColoursTextByFocus();

 private:
};

void HighlightTest::init() {
  QVERIFY(OpenWindow());
}

void HighlightTest::cleanup() {
  CloseWindow();
}

void HighlightTest::coloursChosenCharacters_data() {
  QTest::addColumn<QList<Highlight>>("calls");
  QTest::addColumn<QList<Probe>>("probes");

  const TArrayOfInteger alphas = {0, 11, 24};
  // The probes sit on the edges: 4 and 28 are the last characters of a hit, 5 and 10 lie just
  // outside one, and 16 is the CR.
  QTest::newRow("current hits light blue")
      << QList<Highlight>{{5, 3, alphas, true}}
      << QList<Probe>{{0, kCurrent},  {4, kCurrent},  {5, kWhite},  {11, kCurrent},
                      {24, kCurrent}, {28, kCurrent}, {10, kWhite}, {16, kWhite}};
  QTest::newRow("other hits light grey")
      << QList<Highlight>{{5, 3, alphas, false}}
      << QList<Probe>{{0, kOther}, {5, kWhite}, {11, kOther}, {24, kOther}};
  // Two of three positions are coloured, in the order of the list, so the one at 24 stays white.
  QTest::newRow("only as many as the count")
      << QList<Highlight>{{5, 2, alphas, true}}
      << QList<Probe>{{0, kCurrent}, {11, kCurrent}, {24, kWhite}};
  // A zero count with a filled list, and an empty list, both leave the text white.
  QTest::newRow("no hits change nothing")
      << QList<Highlight>{{5, 0, alphas, true}, {5, 0, {}, false}}
      << QList<Probe>{{0, kWhite}, {11, kWhite}, {24, kWhite}};
  // A count of 7 with three positions must not read past the list's end.
  QTest::newRow("a count beyond the list colours the list")
      << QList<Highlight>{{5, 7, alphas, true}}
      << QList<Probe>{{0, kCurrent}, {24, kCurrent}, {6, kWhite}};
  // The second call colours "beta", 6 to 9, and leaves the grey of the first standing.
  QTest::newRow("a call adds to the colouring before it")
      << QList<Highlight>{{5, 1, {0}, false}, {4, 1, {6}, true}}
      << QList<Probe>{{0, kOther}, {6, kCurrent}, {9, kCurrent}, {11, kWhite}};
  // The later call covers 2 to 9, so of the first "alpha" only 0 and 1 stay grey.
  QTest::newRow("overlap shows the list coloured last: current")
      << QList<Highlight>{{5, 3, alphas, false}, {8, 1, {2}, true}}
      << QList<Probe>{{0, kOther}, {2, kCurrent}, {9, kCurrent}, {11, kOther}};
  // The same two lists the other way round: grey takes back 2 to 4, and 5 to 9 keep the blue.
  QTest::newRow("overlap shows the list coloured last: other")
      << QList<Highlight>{{8, 1, {2}, true}, {5, 3, alphas, false}}
      << QList<Probe>{{2, kOther}, {4, kOther}, {5, kCurrent}, {9, kCurrent}, {11, kOther}};
}

void HighlightTest::coloursChosenCharacters() {
  QFETCH(QList<Highlight>, calls);
  QFETCH(QList<Probe>, probes);

  form_->RichEdit3->SetText(kText);
  for (const Highlight& call : calls) {
    form_->HighlightOccurrences(HitSet::Primary, call.Length, call.Count, call.Positions,
                                call.Current);
  }
  for (const Probe& probe : probes) {
    QCOMPARE(form_->RichEdit3->Background(probe.Position), probe.Background);
  }
  // Colouring must change formats only, never the characters.
  QCOMPARE(form_->RichEdit3->Text(), std::string(kText));
}

// The limit is all or nothing: 2499 hits are all coloured, but with 2500 none is, not even the
// first 2499.
void HighlightTest::nothingColouredFromTheRecordedMaximumOn_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<bool>("coloured");
  QTest::newRow("2499") << 2499 << true;
  QTest::newRow("2500") << 2500 << false;
  QTest::newRow("3000") << 3000 << false;
}

// Earlier colouring stays when the call colours nothing.
void HighlightTest::nothingColouredFromTheRecordedMaximumOn() {
  QFETCH(int, count);
  QFETCH(bool, coloured);

  TextPane* viewer = form_->RichEdit3;
  // As many lines as the largest count, so every row has a real position for each hit.
  viewer->SetText(HitLines(3000));
  const TArrayOfInteger hits = LineStarts(*viewer, 3000);
  // One grey hit on the second line, to show whether a call that colours nothing also wipes what
  // was there.
  form_->HighlightOccurrences(HitSet::Second, 3, 1, {viewer->LinePosition(1)}, false);

  form_->HighlightOccurrences(HitSet::Primary, 3, count, hits, true);
  const QColor hit = coloured ? kCurrent : kWhite;
  QCOMPARE(viewer->Background(hits[0]), hit);
  // Blue replaces the grey when the call colours; otherwise the grey is still there.
  QCOMPARE(viewer->Background(hits[1]), coloured ? kCurrent : kOther);
  // The last of 2499 hits, at its third and last letter.
  QCOMPARE(viewer->Background(hits[2498] + 2), hit);
  // White in every row: with 2499 this hit is beyond the count, with more nothing is coloured.
  QCOMPARE(viewer->Background(hits[2499]), kWhite);
}

void HighlightTest::colouringLeavesCaretSelectionViewAndHandlersAlone_data() {
  QTest::addColumn<bool>("bracketOpen");
  QTest::addColumn<bool>("notifications");
  QTest::newRow("painting and notifications on") << false << true;
  QTest::newRow("inside an update bracket, notifications off") << true << false;
}

void HighlightTest::colouringLeavesCaretSelectionViewAndHandlersAlone() {
  QFETCH(bool, bracketOpen);
  QFETCH(bool, notifications);

  TextPane* viewer = form_->RichEdit3;
  // The largest number of hits that still gets coloured, so the view is put to the hardest case.
  viewer->SetText(HitLines(2499));
  TArrayOfInteger hits = LineStarts(*viewer, 2499);
  // A selection in the middle of the view, scrolled down and to the right.
  const std::int64_t selectionStart = viewer->LinePosition(1205) + 5;
  viewer->SetSelection(selectionStart, viewer->LinePosition(1210) + 20 - selectionStart);
  viewer->SetVerticalScroll(1200);
  viewer->SetHorizontalScroll(60);
  // Lets the scrolling settle, so that the values noted next are final.
  QCoreApplication::processEvents();
  const std::int64_t selStart = viewer->SelStart();
  const std::int64_t selLength = viewer->SelLength();
  const std::int64_t firstLine = viewer->FirstVisibleLine();
  const std::int64_t horizontal = viewer->HorizontalScroll().Position;
  QCOMPARE(firstLine, 1200);
  QVERIFY(horizontal > 0);

  if (bracketOpen) viewer->SuspendPainting();
  viewer->SetNotificationsEnabled(notifications);
  // Taken after scrolling and before colouring. The rectangle is relative to the viewport, so it
  // would change if either the caret or the view moved.
  const QRect caret = viewer->cursorRect();
  // The spies start only now, so the signals of the preparation aren't counted.
  QSignalSpy text(viewer, &TextPane::textChanged);
  QSignalSpy selectionChanged(viewer, &TextPane::selectionChanged);
  QSignalSpy cursor(viewer, &TextPane::cursorPositionChanged);

  form_->HighlightOccurrences(HitSet::Primary, 8, 2499, hits, false);
  // Three characters over the eight of the first call: "hit" turns blue, and position 5 of the
  // line stays grey.
  form_->HighlightOccurrences(HitSet::Second, 3, 2499, hits, true);

  QCOMPARE(viewer->Background(hits[1207] + 5), kOther);
  QCOMPARE(viewer->Background(hits[1207]), kCurrent);
  QCOMPARE(viewer->cursorRect(), caret);
  QCOMPARE(viewer->SelStart(), selStart);
  QCOMPARE(viewer->SelLength(), selLength);
  QCOMPARE(viewer->FirstVisibleLine(), firstLine);
  QCOMPARE(viewer->HorizontalScroll().Position, horizontal);
  // Painting is on again at the end, also inside an update bracket.
  QVERIFY(viewer->updatesEnabled());
  // Whatever the setting was before the calls, they must leave it so.
  QCOMPARE(viewer->NotificationsEnabled(), notifications);
  // Also with notifications on, colouring may not look like an edit or a move of the caret to the
  // rest of the window.
  QCOMPARE(text.count(), 0);
  QCOMPARE(selectionChanged.count(), 0);
  QCOMPARE(cursor.count(), 0);
}

void HighlightTest::resetWhitensAndColoursTextByFocus_data() {
  QTest::addColumn<bool>("viewerFocused");
  QTest::addColumn<QColor>("text");
  QTest::newRow("viewer focused: blue") << true << QColor(0, 0, 255);
  QTest::newRow("other control focused: black") << false << QColor(0, 0, 0);
}

void HighlightTest::resetWhitensAndColoursTextByFocus() {
  QFETCH(bool, viewerFocused);
  QFETCH(QColor, text);

  TextPane* viewer = form_->RichEdit3;
  viewer->SetText(kText);
  // Selects "beta", to see that the reset leaves the selection alone.
  viewer->SetSelection(6, 4);
  form_->HighlightOccurrences(HitSet::Primary, 5, 3, {0, 11, 24}, true);
  // Both sets of hits hold colour now, so the reset has to clear more than one.
  form_->HighlightOccurrences(HitSet::Second, 4, 1, {6}, false);
  // The cast gives both branches a common type, as the two controls are of different classes.
  QWidget* focus = viewerFocused ? static_cast<QWidget*>(viewer) : form_->ComboBox1;
  focus->setFocus();
  // The reset picks the text colour by focus, so the focus has to be settled first.
  QTRY_VERIFY(focus->hasFocus());

  // Colouring runs through without giving way; only the reset lets queued events run.
  bool queuedRan = false;
  QMetaObject::invokeMethod(
      form_, [&] { queuedRan = true; }, Qt::QueuedConnection);
  form_->HighlightOccurrences(HitSet::Primary, 5, 1, {0}, false);
  QVERIFY(!queuedRan);
  // The queued call above runs inside this one, so other handlers may run before it returns.
  form_->ClearHitColours();
  QVERIFY(queuedRan);

  // sizeof counts the closing zero, hence the minus one: 16 + 2 + 11 = 29 characters, positions 0
  // to 28.
  for (int position = 0; position < static_cast<int>(sizeof kText) - 1; ++position) {
    QCOMPARE(viewer->Background(position), kWhite);
  }
  QCOMPARE(viewer->DefaultTextColour(), text);
  QCOMPARE(viewer->SelStart(), 6);
  QCOMPARE(viewer->SelLength(), 4);

  // Colouring after a reset shows again.
  form_->HighlightOccurrences(HitSet::Primary, 5, 1, {11}, true);
  QCOMPARE(viewer->Background(11), kCurrent);
}

QTEST_MAIN(HighlightTest)
#include "highlight_test.moc"
