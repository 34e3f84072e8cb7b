// Colouring hits in the viewer pane, on a 20 MB text of about 290,000 lines with 2,499 hits: the
// pane's own calls, which take byte positions; the reset of all colouring; a page down with the
// hits coloured. For reference, the same on a bare QPlainTextEdit holding the text: character
// formats merged into its document (in one edit block, or one change per hit) and its extra
// selections.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QList>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <string>
#include <vector>

#include "qt_bench_main.h"
#include "widgets/text_pane.h"

namespace {

// Compares ways of colouring the same hits by putting each behind a pair of functions, one to
// colour and one to reset, plus a function that returns the widget to repaint. The benchmark
// templates take these three as parameters and run them on one shared viewer, which is built on
// first use and holds the text in both widgets. Since the viewer is shared, a colouring must be
// paired with the reset that undoes it, and each benchmark leaves its hits uncoloured for the
// next.
constexpr int kHits = 2499;
constexpr int kHitLength = 6;
const QColor kHitColour(96, 204, 255);

// Lines of 30 to 108 printable bytes (69 on average), 20 MB in all.
std::string MakeText() {
  // The generator starts from a fixed seed and its unsigned arithmetic wraps, so every run gets
  // the same text. The last line passes 20,000,000 bytes by at most 109, well within the reserve.
  std::string text;
  text.reserve(21'000'000);
  unsigned seed = 12345;
  while (text.size() < 20'000'000) {
    seed = seed * 1103515245 + 12345;
    const int length = 30 + static_cast<int>((seed >> 16) % 79);
    for (int i = 0; i < length; ++i) text += static_cast<char>('a' + (seed >> (i % 24)) % 26);
    text += "\r\n";
  }
  return text;
}

// Filled completely by the constructor; the two position lists run in parallel, entry i of each
// naming the same hit.
struct Viewer {
  TextPane Pane;
  QPlainTextEdit Bare;
  std::vector<std::int64_t> Hits;  // byte positions, spread evenly over the text
  std::vector<int> WidgetHits;     // the same in the bare widget's characters

  Viewer() {
    const std::string text = MakeText();
    Pane.resize(800, 600);
    Pane.show();
    Pane.SetText(text);
    Bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    Bare.resize(800, 600);
    Bare.show();
    // Without the CRs each line end is a single character, which the conversion to WidgetHits
    // relies on.
    Bare.setPlainText(QString::fromLatin1(text).remove(QLatin1Char('\r')));
    // For 20,000,000 bytes the step is 8,003 and the last hit starts at 2,498 * 8,003 =
    // 19,991,494, so its six bytes still fit.
    const int step = static_cast<int>(Pane.Text().size() / kHits);
    for (int i = 0; i < kHits; ++i) {
      Hits.push_back(i * step);
      // ASCII lines: each CR LF before the hit is one character in the widget.
      WidgetHits.push_back(i * step - Pane.LineOfPosition(i * step));
    }
    // Lets the first show and paint events run here instead of inside a timed loop.
    QApplication::processEvents();
  }
};

// Must not be called before the QApplication exists, as the viewer holds widgets. The large text
// is built once, on the first call.
Viewer& TheViewer() {
  static Viewer viewer;
  return viewer;
}

// Sets the background alone, so merging it leaves a character's other properties as they are.
QTextCharFormat HitFormat() {
  QTextCharFormat format;
  format.setBackground(kHitColour);
  return format;
}

// The first call moves anchor and position together, the second only the position. Without
// KeepAnchor nothing would be selected and the merge would colour no text.
void SelectHit(QTextCursor& cursor, int hit) {
  cursor.setPosition(hit);
  cursor.setPosition(hit + kHitLength, QTextCursor::KeepAnchor);
}

void ColourInOneEdit(Viewer& viewer) {
  QTextDocument* document = viewer.Bare.document();
  const QSignalBlocker blocker(document);
  const QTextCharFormat format = HitFormat();
  QTextCursor cursor(document);
  // Joins all merges into one change, so the layout is brought up to date once, at endEditBlock,
  // and not 2,499 times.
  cursor.beginEditBlock();
  for (const int hit : viewer.WidgetHits) {
    SelectHit(cursor, hit);
    cursor.mergeCharFormat(format);
  }
  cursor.endEditBlock();
}

// Has no edit block: each merge is a change of its own, for which the document updates its layout.
void ColourHitByHit(Viewer& viewer) {
  QTextDocument* document = viewer.Bare.document();
  const QSignalBlocker blocker(document);
  const QTextCharFormat format = HitFormat();
  for (const int hit : viewer.WidgetHits) {
    QTextCursor cursor(document);
    SelectHit(cursor, hit);
    cursor.mergeCharFormat(format);
  }
}

// Merges explicit white and black over the whole text, which replaces the hit colour; the formats
// are overwritten, not removed.
void ResetWholeDocument(Viewer& viewer) {
  QTextDocument* document = viewer.Bare.document();
  const QSignalBlocker blocker(document);
  QTextCharFormat format;
  format.setBackground(Qt::white);
  format.setForeground(Qt::black);
  QTextCursor cursor(document);
  cursor.select(QTextCursor::Document);
  cursor.mergeCharFormat(format);
}

// The selections are drawn over the text and leave the document's formats alone. One call hands
// over the whole list and replaces the previous one.
void ColourByExtraSelections(Viewer& viewer) {
  QList<QTextEdit::ExtraSelection> selections;
  selections.reserve(kHits);
  for (const int hit : viewer.WidgetHits) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(viewer.Bare.document());
    SelectHit(selection.cursor, hit);
    selection.format = HitFormat();
    selections.append(selection);
  }
  viewer.Bare.setExtraSelections(selections);
}

// An empty list takes away all selections; a format merge would not touch them.
void ResetExtraSelections(Viewer& viewer) {
  viewer.Bare.setExtraSelections({});
}

void ColourByPane(Viewer& viewer) {
  viewer.Pane.SetBackground(viewer.Hits, kHitLength, kHitColour);
}

void ResetByPane(Viewer& viewer) {
  viewer.Pane.SetTextBackground(Qt::white);
  viewer.Pane.SetDefaultTextColour(Qt::black);
}

using Step = void (*)(Viewer&);
using View = QAbstractScrollArea& (*)(Viewer&);

// Returns the common base class, through which the templates reach viewport and scroll bar of
// either widget.
QAbstractScrollArea& PaneView(Viewer& viewer) {
  return viewer.Pane;
}

QAbstractScrollArea& BareView(Viewer& viewer) {
  return viewer.Bare;
}

// Argument: 1 to include the repaint of the view that follows.
template <Step Colour, Step Reset, View Shown>
void BM_Colour(benchmark::State& state) {
  Viewer& viewer = TheViewer();
  const bool paint = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    Reset(viewer);
    // Works off the events the reset has queued while the clock is stopped, so they are not
    // charged to the colouring.
    QApplication::processEvents();
    state.ResumeTiming();
    Colour(viewer);
    // repaint draws at once, whereas update would only queue a paint that falls outside the
    // timing.
    if (paint) Shown(viewer).viewport()->repaint();
  }
  Reset(viewer);
}

// The reverse of BM_Colour: colouring is the untimed setup and the repaint is always included. The
// timed step itself leaves the viewer reset, so nothing follows the loop.
template <Step Colour, Step Reset, View Shown>
void BM_Reset(benchmark::State& state) {
  Viewer& viewer = TheViewer();
  for (auto _ : state) {
    state.PauseTiming();
    Colour(viewer);
    QApplication::processEvents();
    state.ResumeTiming();
    Reset(viewer);
    Shown(viewer).viewport()->repaint();
  }
}

// A page down and its repaint with the hits coloured, round and round the text.
template <Step Colour, Step Reset, View Shown>
void BM_PageDown(benchmark::State& state) {
  Viewer& viewer = TheViewer();
  Colour(viewer);
  QScrollBar* bar = Shown(viewer).verticalScrollBar();
  bar->setValue(0);
  for (auto _ : state) {
    // setValue clamps to the maximum, so the last page may be a short one; the pass after it jumps
    // back to the top.
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    Shown(viewer).viewport()->repaint();
  }
  bar->setValue(0);
  Reset(viewer);
}

BENCHMARK(BM_Colour<ColourInOneEdit, ResetWholeDocument, BareView>)
    ->Name("CharFormat/colour_in_one_edit")
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
// Shares its reset with the one-edit variant, because both leave their colour in the document's
// character formats.
BENCHMARK(BM_Colour<ColourHitByHit, ResetWholeDocument, BareView>)
    ->Name("CharFormat/colour_hit_by_hit")
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colour<ColourByExtraSelections, ResetExtraSelections, BareView>)
    ->Name("ExtraSelections/colour")
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colour<ColourByPane, ResetByPane, PaneView>)
    ->Name("Pane/colour")
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reset<ColourInOneEdit, ResetWholeDocument, BareView>)
    ->Name("CharFormat/reset_whole_document")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reset<ColourByExtraSelections, ResetExtraSelections, BareView>)
    ->Name("ExtraSelections/reset")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reset<ColourByPane, ResetByPane, PaneView>)
    ->Name("Pane/reset")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown<ColourInOneEdit, ResetWholeDocument, BareView>)
    ->Name("CharFormat/page_down")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown<ColourByExtraSelections, ResetExtraSelections, BareView>)
    ->Name("ExtraSelections/page_down")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown<ColourByPane, ResetByPane, PaneView>)
    ->Name("Pane/page_down")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
