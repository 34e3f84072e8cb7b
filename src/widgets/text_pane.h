// A read-only text pane that keeps its text as lines of bytes and speaks in byte positions
// (a line break counts as two, CR LF). It draws the bytes itself, shaping only the lines in
// view (of a very long line only the columns in view), so a text costs about its own size.
//
// Display: see PaneText; reading back (lines, text, selection) always gives the stored bytes.
//
// Text limit: by default unlimited. AppendLine refuses a line that would make Text() longer than
// the limit, together with the rest of that call's lines. SetText replaces the text whole and is
// not cut by the limit: the viewer raises the limit to the file size before it assigns a text
// whose line breaks may have grown it, and a cut text would hide part of the file.
//
// Capacity: the most the pane holds, whatever the limit; lines past it are refused, never half
// taken.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "widgets/background_runs.h"
#include "widgets/pane_text.h"

class QMenu;
class QTextLayout;

class TextPane : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TextPane(QWidget* parent = nullptr);
  ~TextPane() override;

  // The widget text that shows `bytes` (no line breaks expected in them), or that text added to
  // `shown`: a long text of many lines goes into one string without one for each line.
  static QString DisplayText(std::string_view bytes);
  static void AppendDisplayText(QString& shown, std::string_view bytes);

  // Lines. A CR LF pair, a lone CR or a lone LF inside the appended bytes starts a new line.
  void AppendLine(std::string_view bytes);
  void ClearLines();
  std::int64_t LineCount() const;
  std::string Line(std::int64_t index) const;  // empty for an index out of range
  // Whole text: lines joined by CR LF. The pane's own bytes, valid until the text changes.
  const std::string& Text() const;
  void SetText(std::string_view bytes);
  // Appends the lines of `bytes`, the first of them a line of its own, and shows them at once;
  // not cut by the limit, like SetText. A text handed over in pieces cut at line breaks (the
  // breaks left out) ends as the same text set whole. False when the capacity refused lines.
  bool AddText(std::string_view bytes);
  // Half the machine's memory: a text up to that size is held whole, and a larger one cannot
  // take the memory the rest of the system needs.
  static std::int64_t DefaultCapacity();
  std::int64_t Capacity() const;
  void SetCapacity(std::int64_t bytes);  // below the default only to try the pane's end

  // Positions are byte offsets into Text(). A position inside a character shown as one (a UTF-8
  // sequence) or inside a CR LF shows the caret at that character's start or the line's end; a
  // selection shows widened to whole characters. Such a selection reads back exactly as set
  // until the caret moves.
  // The position of the line's first byte; -1 past the last line.
  std::int64_t LinePosition(std::int64_t line) const;
  std::int64_t LineOfPosition(std::int64_t position) const;
  std::int64_t SelStart() const;
  std::int64_t SelLength() const;
  void SetSelStart(std::int64_t position);  // collapses the selection
  void SetSelection(std::int64_t start, std::int64_t length);
  std::int64_t CaretLine() const;
  std::int64_t CaretColumn() const;

  // Colours. A background is a colour of the bytes it covers (widened to whole characters): it
  // scrolls with them and stays until the whole text's background is set or the text is
  // replaced. Colouring moves neither caret, selection nor view, and emits no change signal.
  // Ranges of `length` bytes from each of `starts`; where ranges overlap, the later shows.
  void SetBackground(std::span<const std::int64_t> starts, std::int64_t length,
                     const QColor& colour);
  void SetBackground(std::int64_t start, std::int64_t length, const QColor& colour);
  // Ranges of lengths[i] bytes from starts[i], as far as both reach.
  void SetBackground(std::span<const std::int64_t> starts, std::span<const std::int64_t> lengths,
                     const QColor& colour);
  // Every character, ranges coloured before included.
  void SetTextBackground(const QColor& colour);
  // Of the character at the position; inside a colour change, what it will show at its end.
  QColor Background(std::int64_t position) const;
  // What the screen shows there now: inside a colour change, the colours from before it.
  QColor ShownBackground(std::int64_t position) const;
  // Range colours set between these calls reach the screen together at the last end, and only
  // when they differ from what it shows. Nested calls are counted.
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
  // The marked line: a band across the viewport's width behind the line, under its range
  // colours and the selection, that scrolls with the line; -1 for none. Cleared with the text.
  void SetMarkedLine(std::int64_t line);
  std::int64_t MarkedLine() const;
  // A quiet tint by default, under which both the text and the selection read as without it.
  void SetMarkColour(const QColor& colour);
  QColor MarkColour() const;
  void SetDefaultTextColour(const QColor& colour);  // the whole text's
  QColor DefaultTextColour() const;
  void SetFontSize(int pixels);  // the whole text's
  int FontSize() const;

  // View. Lines are the pane's lines (no wrapping). Scroll information follows the platform's
  // convention: Min..Max span the whole extent (lines vertically, pixels horizontally), Page of
  // it is in view, so Position runs from Min to Max - Page + 1.
  struct ScrollInfo {
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Page = 0;
    std::int64_t Position = 0;
  };
  std::int64_t FirstVisibleLine() const;
  void ScrollLineUp();
  void ScrollLineDown();
  ScrollInfo VerticalScroll() const;
  ScrollInfo HorizontalScroll() const;
  void SetVerticalScroll(std::int64_t position);  // kept within the range
  void SetHorizontalScroll(std::int64_t position);
  // The left edge of the position's character in the viewport.
  int PositionX(std::int64_t position) const;
  int VisibleLineCount() const;  // whole lines the viewport's height holds
  // The caret's place in the viewport, a line high, or that of a position.
  QRect cursorRect() const;
  QRect cursorRect(std::int64_t position) const;

  // Painting and notifications. Painting is a switch, not a count: one resume paints again after
  // any number of suspensions, so a bracket left open by one caller cannot keep the pane blank.
  void SuspendPainting();
  void ResumePainting();
  // Off silences textChanged, selectionChanged and cursorPositionChanged; KeyDown, KeyUp,
  // MouseDown, FocusGained and FocusLost are still emitted. Lines added while off are not
  // announced after it is back on either.
  void SetNotificationsEnabled(bool enabled);
  bool NotificationsEnabled() const;
  void SetTextLimit(std::int64_t characters);  // zero or less: unlimited
  std::int64_t TextLimit() const;

  // Brings the view up to date with lines appended since the last call (scroll ranges, the
  // text-changed signal). Runs by itself at the next pass of the event loop.
  void FlushPending();

  // The text as the pane holds and shows it.
  const PaneText& Model() const { return text_; }
  // The word at the position with the blanks after it, as a double-click selects it; a run of
  // blanks or another character alone where there is no word.
  std::pair<std::int64_t, std::int64_t> WordAt(std::int64_t position) const;
  // The position a viewport point shows: the nearest character boundary, or the character under
  // the point.
  std::int64_t PositionAt(QPoint point, bool onCharacter) const;

  // "Kopieren" and "Alles auswählen", for the context menu; the caller owns it.
  QMenu* createStandardContextMenu();
  void copy() const;
  void selectAll();

 signals:
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);  // before the key acts
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  // After the caret moved to the clicked place; for the second press of a double-click, after the
  // word under the mouse was selected.
  void MouseDown(bool doubleClick);
  void FocusGained();
  void FocusLost();
  void textChanged();
  void selectionChanged();
  void cursorPositionChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The shaped text of one line in view, or of the stretch of a long line in view.
  struct Shaped {
    std::int64_t FirstColumn = 0;  // the column the layout's text starts at
    std::int64_t Columns = 0;      // how many columns it holds
    std::unique_ptr<QTextLayout> Layout;
  };

  void ScheduleFlush();
  void SelectBytes(std::int64_t anchor, std::int64_t caret, bool ensureVisible);
  void MoveCaret(std::int64_t caret, bool extend);
  void SnapSelection();
  void EnsureCaretVisible();
  void UpdateScrollBars();
  void ResetShaping();
  void SetPaletteColour(QPalette::ColorRole role, const QColor& colour);
  // One range of wanted background, clamped to the text and widened to whole characters.
  void PaintBackground(std::int64_t start, std::int64_t length, const QColor& colour);
  void UpdateMetrics();

  bool LongLine(std::int64_t line) const;
  const Shaped& ShapedLine(std::int64_t line, std::int64_t fromColumn, std::int64_t toColumn) const;
  std::unique_ptr<QTextLayout> Layout(const QString& shown) const;
  double LineWidth(std::int64_t line) const;
  std::int64_t PositionAtX(std::int64_t line, double x, bool onCharacter) const;
  double ColumnX(std::int64_t line, std::int64_t column) const;  // from the text's left edge
  std::int64_t LineAtY(int y) const;
  int LineTop(std::int64_t line) const;
  int TextLeft() const;  // viewport x of the text's left edge
  std::int64_t SelectionEnd() const;
  void PaintLine(QPainter& painter, std::int64_t line, int top);
  void UpdateLineRow(std::int64_t line);
  bool HandleMoveKey(QKeyEvent* event);

  PaneText text_;
  std::int64_t anchor_ = 0;
  std::int64_t caret_ = 0;
  double preferredX_ = -1;  // kept while the caret moves up and down
  bool flushScheduled_ = false;
  bool dragging_ = false;
  std::int64_t textLimit_;
  std::int64_t capacity_ = DefaultCapacity();
  bool notificationsEnabled_ = true;
  bool unannouncedLines_ = false;  // lines added while notifications were on, not yet announced
  // Range colours by byte position: those the screen shows, and those asked for, which differ
  // only inside a colour change.
  BackgroundRuns shownColours_;
  BackgroundRuns wantedColours_;
  int colourChanges_ = 0;
  std::int64_t markedLine_ = -1;
  QColor markColour_;

  int lineHeight_ = 1;
  double charWidth_ = 1;               // advance of a column on lines too long to shape whole
  std::int64_t measuredLongest_ = -1;  // the longest line whose width is in longestWidth_
  double longestWidth_ = 0;
  std::int64_t flushedLines_ = 0;                  // lines the scroll ranges know of
  mutable double widest_ = 0;                      // widest line shaped so far
  mutable std::map<std::int64_t, Shaped> shaped_;  // lines in view, by number
};
