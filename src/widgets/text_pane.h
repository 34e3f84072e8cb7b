// A read-only text pane that keeps its text as lines of bytes and speaks in byte positions
// (a line break counts as two, CR LF), while the widget shows the bytes as text.
//
// Display: each line's bytes are shown as UTF-8 where they form valid sequences; every other
// byte is shown as its Windows-1252 character, one character per byte. The separators U+2028,
// U+2029 and the code points U+FDD0, U+FDD1 would break the widget's one-block-per-line layout,
// so their bytes are shown one by one in the same way. Reading back (lines, text, selection)
// always gives the stored bytes.
//
// Text limit: by default unlimited. AppendLine refuses a line that would make Text() longer than
// the limit, together with the rest of that call's lines. SetText replaces the text whole and is
// not cut by the limit: the viewer raises the limit to the file size before it assigns a text
// whose line breaks may have grown it, and a cut text would hide part of the file.
//
// Capacity: the most the pane holds, whatever the limit. The widget addresses its text with
// 32-bit positions and keeps it a second time as UTF-16 laid out line by line, so a text near
// 2^31 characters would overrun it; lines past the capacity are refused, never half taken.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/background_runs.h"

class TextPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextPane(QWidget* parent = nullptr);

  // The widget text that shows `bytes` (no line breaks expected in them).
  static QString DisplayText(std::string_view bytes);

  // Lines. A CR LF pair, a lone CR or a lone LF inside the appended bytes starts a new line.
  void AppendLine(std::string_view bytes);
  void ClearLines();
  int LineCount() const;
  std::string Line(int index) const;  // empty for an index out of range
  // Whole text: lines joined by CR LF. The pane's own bytes, valid until the text changes.
  const std::string& Text() const;
  void SetText(std::string_view bytes);
  // Appends the lines of `bytes`, the first of them a line of its own, and shows them at once;
  // not cut by the limit, like SetText. A text handed over in pieces cut at line breaks (the
  // breaks left out) ends as the same text set whole. False when the capacity refused lines.
  bool AddText(std::string_view bytes);
  static constexpr std::int64_t kDefaultCapacity = std::int64_t{1} << 30;
  std::int64_t Capacity() const;
  void SetCapacity(std::int64_t bytes);  // below the default only to try the pane's end

  // Positions are byte offsets into Text(). A position inside a character shown as one (a UTF-8
  // sequence) or inside a CR LF puts the widget's caret at that character's start or the line's
  // end; a selection is widened to whole characters. Such a selection reads back exactly as set
  // until the caret moves.
  int LinePosition(int line) const;  // position of the line's first byte; -1 past the last line
  int LineOfPosition(int position) const;
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int position);  // collapses the selection
  void SetSelection(int start, int length);
  int CaretLine() const;
  int CaretColumn() const;

  // Colours. A background is a format of the characters it covers: it scrolls with them and
  // stays until the whole text's background is set or the text is replaced. Colouring moves
  // neither caret, selection nor view, and emits no change signal.
  // Ranges of `length` bytes from each of `starts`, in one change of the document (colouring them
  // one by one would lay the text out again for each); where ranges overlap, the later shows.
  void SetBackground(std::span<const std::int32_t> starts, int length, const QColor& colour);
  void SetBackground(int start, int length, const QColor& colour);
  // Every character, ranges coloured before included.
  void SetTextBackground(const QColor& colour);
  // Of the character at the position; inside a colour change, what it will show at its end.
  QColor Background(int position) const;
  // Range colours set between these calls reach the widget together at the last end, as one
  // change of only the characters whose colour then differs: a recolouring that resets and
  // colours the same hits again costs what it changes. Nested calls are counted.
  void BeginColourChange();
  void EndColourChange();
  class ColourChange {
   public:
    explicit ColourChange(TextPane* pane) : pane_(pane) { pane_->BeginColourChange(); }
    ~ColourChange() { pane_->EndColourChange(); }
    ColourChange(const ColourChange&) = delete;
    ColourChange& operator=(const ColourChange&) = delete;

   private:
    TextPane* pane_;
  };
  void SetDefaultTextColour(const QColor& colour);  // the whole text's
  QColor DefaultTextColour() const;
  void SetFontSize(int pixels);  // the whole text's
  int FontSize() const;

  // View. Lines are the pane's lines (no wrapping). Scroll information follows the platform's
  // convention: Min..Max span the whole extent (lines vertically, pixels horizontally), Page of
  // it is in view, so Position runs from Min to Max - Page + 1.
  struct ScrollInfo {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Position = 0;
  };
  int FirstVisibleLine() const;
  void ScrollLineUp();
  void ScrollLineDown();
  ScrollInfo VerticalScroll() const;
  ScrollInfo HorizontalScroll() const;
  void SetVerticalScroll(int position);  // kept within the range
  void SetHorizontalScroll(int position);
  int PositionX(int position) const;  // left edge of the position's character in the viewport
  int VisibleLineCount() const;       // whole lines the viewport's height holds

  // Painting and notifications. Painting is a switch, not a count: one resume paints again after
  // any number of suspensions, so a bracket left open by one caller cannot keep the pane blank.
  void SuspendPainting();
  void ResumePainting();
  // Off blocks the widget's own signals (text, cursor and selection changes); KeyDown, KeyUp,
  // MouseDown, FocusGained and FocusLost are still emitted.
  void SetNotificationsEnabled(bool enabled);
  bool NotificationsEnabled() const;
  void SetTextLimit(std::int64_t characters);  // zero or less: unlimited
  std::int64_t TextLimit() const;

  // Brings the widget up to date with lines appended since the last call. Runs by itself at the
  // next pass of the event loop and before any call that reads or moves the widget's cursor.
  void FlushPending();

 signals:
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);  // before the key acts
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  // After the caret moved to the clicked place; for the second press of a double-click, after the
  // word under the mouse was selected.
  void MouseDown(bool doubleClick);
  void FocusGained();
  void FocusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // A known pair of byte offset and character offset inside one long line.
  struct Checkpoint {
    int byte;
    int chars;
  };
  // The last selection set by byte positions, with the widget positions it became.
  struct ExactSelection {
    int anchor = -1;
    int position = -1;
    std::int64_t start = 0;
    std::int64_t end = 0;
  };

  std::int64_t TextLength() const;
  std::int64_t LineEnd(int line) const;
  std::string_view LineBytes(int line) const;
  void AddLine(std::string_view bytes);
  // Lines of `bytes` up to the first that would pass `limit`; whether any and whether all fitted.
  struct Added {
    bool Any = false;
    bool All = false;
  };
  Added AddLines(std::string_view bytes, std::int64_t limit);
  void FlushForReading() const;
  void ScheduleFlush();

  int CharOfByte(int line, int byte, bool roundUp) const;
  int ByteOfChar(int line, int chars) const;
  const std::vector<Checkpoint>& CheckpointsOf(int line) const;
  int CharInLine(int line, std::int64_t position, bool roundUp) const;  // from the line's start
  int WidgetPosition(std::int64_t position, bool roundUp) const;
  std::int64_t BytePosition(int widgetPosition) const;
  std::int64_t SelectionEndBytes() const;
  void SelectWidget(std::int64_t start, std::int64_t end);
  void SetPaletteColour(QPalette::ColorRole role, const QColor& colour);
  void ApplyColours();

  template <typename Emit>
  void EmitAlways(Emit emitSignal);

  std::string text_;                      // Text(): the lines joined by CR LF
  std::vector<std::int64_t> lineStarts_;  // byte position of each line
  std::vector<bool> asciiLines_;          // line is all ASCII: byte offset == character offset
  int flushedLines_ = 0;                  // lines already in the widget
  bool flushScheduled_ = false;
  std::int64_t textLimit_;
  std::int64_t capacity_ = kDefaultCapacity;
  bool notificationsEnabled_ = true;
  ExactSelection exactSelection_;
  // Range colours in widget positions: those the document's formats carry, and those asked for,
  // which differ only inside a colour change. Resetting goes by the runs, never character by
  // character over the whole text.
  BackgroundRuns appliedColours_;
  BackgroundRuns wantedColours_;
  int colourChanges_ = 0;
  mutable int checkpointLine_ = -1;
  mutable std::vector<Checkpoint> checkpoints_;
};
