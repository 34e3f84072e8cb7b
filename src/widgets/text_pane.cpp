/*
 * Shows a text of many lines in a scroll area where keyboard and mouse select and copy it but
 * never edit it. Added lines go into text_, and a flush, immediate or queued, then brings the
 * scroll bars, the viewport and the textChanged signal up to date; SelectBytes and the scroll
 * methods flush first, so that they work with the full range. Positions are byte offsets into
 * text_, while Qt's layouts count UTF-16 columns, so drawing and hit testing convert between the
 * two through text_. Painting shapes the lines in view into the cache shaped_, which caret and
 * click lookups share. Background colours are gathered in wantedColours_ and reach the screen when
 * EndColourChange copies them to shownColours_.
 */
#include "widgets/text_pane.h"

#include <QAccessible>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include <unistd.h>

#include "widgets/text_pane_accessible.h"

namespace {

// Stands for no limit: the smaller of this and capacity_ is capacity_, so AppendLine needs no
// special case for it.
constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

// Room left of the text, so that a caret at a line's start is not hidden by the frame.
constexpr int kMargin = 4;

// Lines with more bytes are never shaped whole: only the stretch in view, with this many columns
// to spare on either side so that a small scroll reuses it.
constexpr std::int64_t kLongLineBytes = 8192;
constexpr std::int64_t kSpareColumns = 256;

// A pale blue-grey: dark text on it keeps its contrast, and the selection covers it.
constexpr QRgb kMarkColour = 0xE3ECF7;

// `ascii` may be true only when no byte is 0x80 or above. The short way turns each byte into the
// Latin-1 character of the same number, which would show UTF-8 sequences as several wrong
// characters.
void AppendDisplay(QString& out, std::string_view bytes, bool ascii) {
  if (ascii) {
    out.append(QLatin1String(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    const PaneGlyph glyph = PaneGlyphAt(bytes, i);
    // A code point beyond 0xFFFF takes two QChars, as PaneGlyph::Units counts it. That keeps an
    // index into the shown string equal to a column of PaneText: U+1F600 is four bytes and two
    // columns.
    if (glyph.Code > 0xFFFF) {
      out.append(QChar(QChar::highSurrogate(glyph.Code)));
      out.append(QChar(QChar::lowSurrogate(glyph.Code)));
    } else {
      out.append(QChar(static_cast<char16_t>(glyph.Code)));
    }
    i += static_cast<std::size_t>(glyph.Bytes);
  }
}

bool IsAscii(std::string_view bytes) {
  // The high bit of any byte survives the OR, so one comparison at the end decides for the whole
  // run without a branch per byte. An empty run counts as ASCII.
  unsigned char seen = 0;
  for (const char c : bytes) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

// The platform's scroll information from a scroll bar, whose maximum is its last position.
TextPane::ScrollInfo ScrollInfoOf(const QScrollBar* bar) {
  // A QScrollBar's maximum is the last value its top can take, while this maximum is the last unit
  // in view there. With 100 lines and a page of 20 the bar ends at 80, and 80 + 20 - 1 gives 99,
  // the index of the last line.
  return {bar->minimum(), bar->maximum() + bar->pageStep() - 1, bar->pageStep(), bar->value()};
}

// Scroll bars and widget coordinates are int, while lines and positions are 64 bits wide. A value
// out of range stops at the nearest int instead of wrapping round to the other side.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Word and Blank characters join into runs, but an Other character stands alone: word moves and
// double-clicks take a single one, so "((" is two stops.
enum class CharClass { Word, Blank, Other };

CharClass ClassOf(char32_t code) {
  // Space and tab are the only blanks; a no-break space, for one, falls through to Other. The
  // underscore is tested by itself because Qt does not count it as a letter or number, and so
  // "foo_bar" stays one word.
  if (code == ' ' || code == '\t') return CharClass::Blank;
  if (code == '_') return CharClass::Word;
  return QChar::isLetterOrNumber(code) ? CharClass::Word : CharClass::Other;
}

// The character that ends at `offset`, a character boundary of a line's bytes. Only a lead byte
// starts a sequence, so going back over at most three continuation bytes finds it; a sequence
// that does not end at `offset` leaves the byte before it a character of its own.
PaneGlyph GlyphBefore(std::string_view bytes, std::size_t offset) {
  // `offset` must be above 0, or the subtraction would wrap. RunStart and PreviousWordStop both
  // test for that before they call.
  std::size_t from = offset - 1;
  while (from > 0 && offset - from < 4 &&
         (static_cast<unsigned char>(bytes[from]) & 0xC0) == 0x80) {
    --from;
  }
  const PaneGlyph glyph = PaneGlyphAt(bytes, from);
  // With the bytes C3 A9 and offset 2 the search steps back to C3, whose two-byte character ends
  // at 2 and is returned. With 'a' and a stray A9 it steps back to 'a', which ends at 1, so the A9
  // is read as its own character.
  if (from + static_cast<std::size_t>(glyph.Bytes) == offset) return glyph;
  return PaneGlyphAt(bytes, offset - 1);
}

// The ends of the run of `kind` from a boundary of a line's bytes. They read no further than the
// run, so a word costs its own length, however long its line.
std::size_t RunEnd(std::string_view bytes, std::size_t offset, CharClass kind) {
  // When the character at `offset` is of another kind, or the line ends there, the offset comes
  // back unchanged. Callers use this to skip blanks that may or may not follow.
  while (offset < bytes.size()) {
    const PaneGlyph glyph = PaneGlyphAt(bytes, offset);
    if (ClassOf(glyph.Code) != kind) break;
    offset += static_cast<std::size_t>(glyph.Bytes);
  }
  return offset;
}

std::size_t RunStart(std::string_view bytes, std::size_t offset, CharClass kind) {
  while (offset > 0) {
    const PaneGlyph glyph = GlyphBefore(bytes, offset);
    if (ClassOf(glyph.Code) != kind) break;
    offset -= static_cast<std::size_t>(glyph.Bytes);
  }
  return offset;
}

// Word moves with the words of a double-click, from a character boundary. Forward: past the
// word, the blanks or the other character there and the blanks after it. Back: to the start of
// the word or other character before, over blanks. A line break is a stop of its own: a line's
// end and the next line's start are each reached once.
std::int64_t NextWordStop(const PaneText& text, std::int64_t position) {
  const std::int64_t line = text.LineOf(position);
  // At a line's end there is nothing left to classify, so NextCharacter steps over the line break
  // to the next line's start, or stays put at the end of the text.
  if (position >= text.LineEnd(line)) return text.NextCharacter(position);
  const std::int64_t start = text.LineStart(line);
  const std::string_view bytes = text.LineBytes(line);
  const auto offset = static_cast<std::size_t>(position - start);
  const PaneGlyph glyph = PaneGlyphAt(bytes, offset);
  const CharClass kind = ClassOf(glyph.Code);
  const std::size_t after = kind == CharClass::Other
                                ? offset + static_cast<std::size_t>(glyph.Bytes)
                                : RunEnd(bytes, offset, kind);
  // In "foo  bar" a move from 0 ends the word at 3 and then passes the blanks to 5. A move that
  // starts on the blanks at 3 also ends at 5, since the second run finds none left.
  return start + static_cast<std::int64_t>(RunEnd(bytes, after, CharClass::Blank));
}

std::int64_t PreviousWordStop(const PaneText& text, std::int64_t position) {
  const std::int64_t line = text.LineOf(position);
  const std::int64_t start = text.LineStart(line);
  if (position <= start) return text.PreviousCharacter(position);
  const std::string_view bytes = text.LineBytes(line);
  // In "foo  bar" a move from 5 first goes back over the blanks to 3 and then over the word to 0.
  // From 8 there are no blanks to cross, and the word alone gives 5.
  const std::size_t offset =
      RunStart(bytes, static_cast<std::size_t>(position - start), CharClass::Blank);
  // Nothing but blanks lies before the position, so the move ends at the line's start. The test
  // also keeps GlyphBefore from being called with offset 0.
  if (offset == 0) return start;
  const PaneGlyph glyph = GlyphBefore(bytes, offset);
  const CharClass kind = ClassOf(glyph.Code);
  const std::size_t before = kind == CharClass::Other
                                 ? offset - static_cast<std::size_t>(glyph.Bytes)
                                 : RunStart(bytes, offset, kind);
  return start + static_cast<std::int64_t>(before);
}

}  // namespace

TextPane::TextPane(QWidget* parent)
    : QAbstractScrollArea(parent), textLimit_(kUnlimited), markColour_(kMarkColour) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  // paintEvent fills the exposed area itself, so Qt need not erase it first, which saves work and
  // flicker. In return paintEvent has to cover each pixel it is asked for, or old contents would
  // stay visible there.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

  // The selection marks the current result and hit, so it must stay visible without the focus.
  QPalette colours = palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  setPalette(colours);
  UpdateMetrics();
  TextPaneAccessible::Install();
}

TextPane::~TextPane() = default;

QString TextPane::DisplayText(std::string_view bytes) {
  QString shown;
  // The byte count is an upper bound for the length: a character of one to three bytes gives one
  // unit and one of four bytes gives two. The string therefore does not grow while it is filled.
  shown.reserve(static_cast<qsizetype>(bytes.size()));
  AppendDisplay(shown, bytes, IsAscii(bytes));
  return shown;
}

void TextPane::AppendDisplayText(QString& shown, std::string_view bytes) {
  AppendDisplay(shown, bytes, IsAscii(bytes));
}

// --- Lines --------------------------------------------------------------------------------

void TextPane::AppendLine(std::string_view bytes) {
  // Appending obeys both the text limit and the capacity, whichever is lower. When not even the
  // first line fits, nothing has changed and no flush is queued.
  if (!text_.AddLines(bytes, std::min(textLimit_, capacity_)).Any) return;
  unannouncedLines_ |= notificationsEnabled_;
  ScheduleFlush();
}

void TextPane::ClearLines() {
  text_.Clear();
  // From here on everything derived from the old text is dropped. Caret, anchor and colour runs
  // are byte offsets, and marks and shaped lines go by line number; kept, they would apply to
  // whatever text comes next.
  flushedLines_ = 0;
  anchor_ = 0;
  caret_ = 0;
  preferredX_ = -1;
  shownColours_.Clear();
  wantedColours_.Clear();
  markedLine_ = -1;
  // Needed because the next text's longest line may have the same number as the old one, often 0.
  // UpdateScrollBars would then take the old width for still valid.
  measuredLongest_ = -1;
  longestWidth_ = 0;
  widest_ = 0;
  ResetShaping();
  UpdateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  // The change is announced right here, so a pending announcement is dropped. A flush still queued
  // finds both line counts at 0 and returns without a second signal.
  unannouncedLines_ = false;
  if (notificationsEnabled_) emit textChanged();
}

std::int64_t TextPane::LineCount() const {
  return text_.LineCount();
}

std::string TextPane::Line(std::int64_t index) const {
  // A line out of range gives an empty string, just as a blank line does; callers that must tell
  // them apart compare with LineCount first.
  if (index < 0 || index >= LineCount()) return {};
  return std::string(text_.LineBytes(index));
}

const std::string& TextPane::Text() const {
  return text_.Bytes();
}

void TextPane::SetText(std::string_view bytes) {
  // With notifications on, this emits textChanged for the emptied text, and the flush in AddText
  // emits it again once lines have arrived. Handlers must cope with the empty state in between.
  ClearLines();
  if (!bytes.empty()) AddText(bytes);
}

bool TextPane::AddText(std::string_view bytes) {
  // A limit raised for a text to come tells its size; line breaks may grow it. Room reserved
  // and not yet written costs no memory, while growing by copying would hold the text twice.
  if (textLimit_ != kUnlimited) text_.Reserve(std::min(capacity_, textLimit_ / 4 * 5 + 4096));
  // Unlike AppendLine, this ignores textLimit_ and stops only at the capacity; the result tells
  // the caller whether every line was taken.
  const PaneText::Added added = text_.AddLines(bytes, capacity_);
  if (added.Any) unannouncedLines_ |= notificationsEnabled_;
  // Flushed at once rather than queued, so the scroll range already fits the new text when the
  // call returns.
  FlushPending();
  return added.All;
}

std::int64_t TextPane::DefaultCapacity() {
  // Worked out on the first call and kept: half the machine's physical memory, or 1 GiB when the
  // system does not tell. With 4,194,304 pages of 4096 bytes, which is 16 GiB, the result is 8
  // GiB.
  static const std::int64_t capacity = [] {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::int64_t{1} << 30;
    return static_cast<std::int64_t>(pages) * pageSize / 2;
  }();
  return capacity;
}

std::int64_t TextPane::Capacity() const {
  return capacity_;
}

void TextPane::SetCapacity(std::int64_t bytes) {
  // The capacity can be lowered below the default but not raised above it, and a negative value
  // becomes 0. Text already held is not cut; the new value applies when lines are next added.
  capacity_ = std::clamp<std::int64_t>(bytes, 0, DefaultCapacity());
}

void TextPane::ScheduleFlush() {
  // At most one flush waits in the event queue, so a thousand lines appended in one go cost one
  // update of the scroll bars and one repaint.
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the flush, because a textChanged handler may append lines itself and
        // those need a flush of their own.
        flushScheduled_ = false;
        FlushPending();
      },
      Qt::QueuedConnection);
}

void TextPane::FlushPending() {
  // Lines are only ever appended or cleared as a whole, so equal counts mean nothing is pending.
  // This makes the call cheap enough for the start of every key press and click.
  if (flushedLines_ == text_.LineCount()) return;
  // Set before the signal below: a handler that selects or scrolls gets back here, finds the
  // counts equal and returns at once.
  flushedLines_ = text_.LineCount();
  UpdateScrollBars();
  viewport()->update();
  // Announced only when notifications were on at the change and still are: a quiet change is
  // not heard later, and a quiet stretch hears nothing.
  if (std::exchange(unannouncedLines_, false) && notificationsEnabled_) emit textChanged();
}

// --- Positions ------------------------------------------------------------------------------

std::int64_t TextPane::LinePosition(std::int64_t line) const {
  if (line == 0 && text_.LineCount() == 0) return 0;
  if (line < 0 || line >= LineCount()) return -1;
  return text_.LineStart(line);
}

std::int64_t TextPane::LineOfPosition(std::int64_t position) const {
  return text_.LineOf(position);
}

std::int64_t TextPane::SelStart() const {
  return std::min(anchor_, caret_);
}

std::int64_t TextPane::SelectionEnd() const {
  return std::max(anchor_, caret_);
}

std::int64_t TextPane::SelLength() const {
  return SelectionEnd() - std::min(anchor_, caret_);
}

void TextPane::SetSelStart(std::int64_t position) {
  const std::int64_t at = std::clamp<std::int64_t>(position, 0, text_.Size());
  SelectBytes(at, at, true);
}

void TextPane::SetSelection(std::int64_t start, std::int64_t length) {
  // The end is reckoned from the start as given and clamped afterwards. In a text of 100 bytes,
  // start 90 with length 50 selects 90 to 100, and start -5 with length 10 selects 0 to 5. A
  // negative length selects nothing.
  const std::int64_t from = std::clamp<std::int64_t>(start, 0, text_.Size());
  const std::int64_t to =
      std::clamp<std::int64_t>(start + std::max<std::int64_t>(length, 0), from, text_.Size());
  SelectBytes(from, to, true);
}

std::int64_t TextPane::CaretLine() const {
  // Measured at the selection's later end, not at caret_. After selecting backwards the caret is
  // at the earlier end, and this still names the line of the later one.
  return text_.LineOf(SelectionEnd());
}

std::int64_t TextPane::CaretColumn() const {
  if (text_.LineCount() == 0) return 0;
  const std::int64_t end = SelectionEnd();
  // A count of bytes from the line's start, not a column as PaneText uses the word: after "é" held
  // as two bytes this is 2, while the column is 1.
  return end - text_.LineStart(text_.LineOf(end));
}

void TextPane::SelectBytes(std::int64_t anchor, std::int64_t caret, bool ensureVisible) {
  FlushPending();
  // Both comparisons have to come before the members are overwritten. They are separate because
  // swapping anchor and caret moves the caret but leaves the selected range the same, and then
  // only cursorPositionChanged is due.
  const bool caretMoved = caret != caret_;
  const bool selectionMoved = std::min(anchor, caret) != std::min(anchor_, caret_) ||
                              std::max(anchor, caret) != SelectionEnd();
  anchor_ = anchor;
  caret_ = caret;
  if (ensureVisible) EnsureCaretVisible();
  viewport()->update();
  // Accessibility clients are told even while notifications are off, since that switch below
  // silences only the pane's own signals.
  if (QAccessible::isActive() && (caretMoved || selectionMoved)) {
    QAccessibleTextSelectionEvent moved(
        this, TextPaneAccessible::OffsetIn(text_, std::min(anchor_, caret_)),
        TextPaneAccessible::OffsetIn(text_, SelectionEnd()));
    moved.setCursorPosition(TextPaneAccessible::OffsetIn(text_, caret_));
    QAccessible::updateAccessibility(&moved);
  }
  if (!notificationsEnabled_) return;
  if (caretMoved) emit cursorPositionChanged();
  if (selectionMoved) emit selectionChanged();
}

// A selection set by bytes may end inside characters; moving on starts from whole ones.
void TextPane::SnapSelection() {
  // The selection grows outwards: its lower end goes back to the start of its character and its
  // upper end on to the end of its own, whichever of the two is the caret. An empty selection must
  // stay empty, so both take the same start.
  if (anchor_ < caret_) {
    anchor_ = text_.Boundary(anchor_, false);
    caret_ = text_.Boundary(caret_, true);
  } else if (anchor_ > caret_) {
    anchor_ = text_.Boundary(anchor_, true);
    caret_ = text_.Boundary(caret_, false);
  } else {
    anchor_ = caret_ = text_.Boundary(caret_, false);
  }
}

void TextPane::MoveCaret(std::int64_t caret, bool extend) {
  SnapSelection();
  // Without `extend` the anchor goes along with the caret, which leaves an empty selection; with
  // it the anchor stays and the range stretches to the caret.
  SelectBytes(extend ? anchor_ : caret, caret, true);
}

// --- Colours -------------------------------------------------------------------------------

void TextPane::SetBackground(std::span<const std::int64_t> starts, std::int64_t length,
                             const QColor& colour) {
  if (length <= 0 || starts.empty() || text_.LineCount() == 0) return;
  for (const std::int64_t start : starts) PaintBackground(start, length, colour);
  // Outside a Begin/End pair the colours show at once. Within one they wait in wantedColours_, so
  // many calls end in a single comparison and repaint.
  if (colourChanges_ == 0) EndColourChange();
}

void TextPane::SetBackground(std::span<const std::int64_t> starts,
                             std::span<const std::int64_t> lengths, const QColor& colour) {
  const std::size_t count = std::min(starts.size(), lengths.size());
  if (count == 0 || text_.LineCount() == 0) return;
  for (std::size_t i = 0; i < count; ++i) PaintBackground(starts[i], lengths[i], colour);
  if (colourChanges_ == 0) EndColourChange();
}

void TextPane::PaintBackground(std::int64_t start, std::int64_t length, const QColor& colour) {
  const std::int64_t from = std::clamp<std::int64_t>(start, 0, text_.Size());
  const std::int64_t to = std::clamp<std::int64_t>(start + length, from, text_.Size());
  if (from == to) return;
  // Both ends widen to whole characters, since half a character cannot be drawn in a colour.
  // PaintLine and the colour lookups rely on runs that follow character boundaries.
  wantedColours_.Paint(text_.Boundary(from, false), text_.Boundary(to, true), colour);
}

void TextPane::SetBackground(std::int64_t start, std::int64_t length, const QColor& colour) {
  const std::int64_t starts[] = {start};
  SetBackground(starts, length, colour);
}

void TextPane::SetTextBackground(const QColor& colour) {
  wantedColours_.Clear();
  // Setting a palette sends a change event and repaints, so it is skipped when both groups have
  // the colour already. The palette changes immediately even within a colour change; only the runs
  // wait for its end.
  if (colour != palette().color(QPalette::Active, QPalette::Base) ||
      colour != palette().color(QPalette::Inactive, QPalette::Base)) {
    SetPaletteColour(QPalette::Base, colour);
  }
  if (colourChanges_ == 0) EndColourChange();
}

void TextPane::SetPaletteColour(QPalette::ColorRole role, const QColor& colour) {
  // The same with and without the window's focus, like the selection.
  QPalette colours = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, role, colour);
  }
  setPalette(colours);
}

void TextPane::BeginColourChange() {
  // Pairs may nest: the colours show when the outermost EndColourChange brings the count back to
  // 0.
  ++colourChanges_;
}

void TextPane::EndColourChange() {
  // With the count at 2 it drops to 1 and returns; at 1 it drops to 0 and goes on. At 0, as when
  // SetBackground calls this outside a pair, it goes on without counting below 0.
  if (colourChanges_ > 0 && --colourChanges_ > 0) return;
  if (!shownColours_.ChangesTo(wantedColours_).empty()) {
    shownColours_ = wantedColours_;
    viewport()->update();
  }
}

QColor TextPane::Background(std::int64_t position) const {
  // A line break is no character on screen: it shows the text's background.
  if (position >= 0 && text_.LineCount() > 0 && position < text_.LineEnd(text_.LineOf(position))) {
    if (const std::optional<QColor> colour =
            wantedColours_.ColourAt(text_.Boundary(position, false))) {
      return *colour;
    }
  }
  return palette().color(QPalette::Base);
}

QColor TextPane::ShownBackground(std::int64_t position) const {
  // Reads the colours last brought to the screen, where Background reads those asked for. The two
  // differ between BeginColourChange and the matching end.
  if (position >= 0 && text_.LineCount() > 0 && position < text_.LineEnd(text_.LineOf(position))) {
    if (const std::optional<QColor> colour =
            shownColours_.ColourAt(text_.Boundary(position, false))) {
      return *colour;
    }
  }
  return palette().color(QPalette::Base);
}

void TextPane::SetMarkedLine(std::int64_t line) {
  // Any negative line means no mark. A line past the end of the text is kept as it is, and
  // paintEvent draws its mark once such a line exists.
  line = std::max<std::int64_t>(-1, line);
  if (line == markedLine_) return;
  UpdateLineRow(markedLine_);
  markedLine_ = line;
  UpdateLineRow(markedLine_);
}

std::int64_t TextPane::MarkedLine() const {
  return markedLine_;
}

void TextPane::SetMarkColour(const QColor& colour) {
  markColour_ = colour;
  UpdateLineRow(markedLine_);
}

QColor TextPane::MarkColour() const {
  return markColour_;
}

void TextPane::SetDefaultTextColour(const QColor& colour) {
  SetPaletteColour(QPalette::Text, colour);
}

QColor TextPane::DefaultTextColour() const {
  return palette().color(QPalette::Text);
}

void TextPane::SetFontSize(int pixels) {
  // Qt refuses a pixel size of 0 or less, hence the floor of 1. A size that differs sends a
  // FontChange event, and changeEvent then measures everything again.
  QFont shown = font();
  shown.setPixelSize(std::max(pixels, 1));
  setFont(shown);
}

int TextPane::FontSize() const {
  // A font given in points has no pixel size of its own.
  return font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
}

// --- Shaping -------------------------------------------------------------------------------

void TextPane::UpdateMetrics() {
  const QFontMetricsF metrics(font());
  // Rounded up so that rows of fractional height do not overlap: 15.2 becomes 16. Row height and
  // character width are both kept at 1 or more because scrolling and hit testing divide by them.
  lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.height())));
  charWidth_ = std::max(1.0, metrics.horizontalAdvance(QLatin1Char('x')));
  ResetShaping();
  // Widths measured with the old font are worthless now, so the longest line is measured again and
  // widest_ starts from 0.
  measuredLongest_ = -1;
  widest_ = 0;
  UpdateScrollBars();
  viewport()->update();
}

void TextPane::ResetShaping() {
  shaped_.clear();
}

bool TextPane::LongLine(std::int64_t line) const {
  return text_.LineEnd(line) - text_.LineStart(line) > kLongLineBytes;
}

std::unique_ptr<QTextLayout> TextPane::Layout(const QString& shown) const {
  auto layout = std::make_unique<QTextLayout>(shown, font());
  QTextOption option;
  // Without wrapping the whole string stands in one layout line, which is why the other methods
  // ask for lineAt(0) and nothing else.
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout->endLayout();
  return layout;
}

const TextPane::Shaped& TextPane::ShapedLine(std::int64_t line, std::int64_t fromColumn,
                                             std::int64_t toColumn) const {
  // A line not shaped before gets an empty entry here, with no Layout. The returned reference
  // points into shaped_, so it must not be used after ResetShaping or after paintEvent has dropped
  // the line.
  Shaped& shaped = shaped_[line];
  const bool whole = !LongLine(line);
  if (shaped.Layout) {
    // A short line is shaped whole and fits any request. A stretch of a long line is reused when
    // it begins early enough and either reaches `toColumn` or already runs to the line's end,
    // where there is nothing more to shape.
    if (whole || (shaped.FirstColumn <= fromColumn &&
                  (toColumn <= shaped.FirstColumn + shaped.Columns ||
                   shaped.FirstColumn + shaped.Columns >= text_.ColumnCount(line)))) {
      return shaped;
    }
  }
  const std::string_view bytes = text_.LineBytes(line);
  std::int64_t from = 0;
  std::int64_t to = static_cast<std::int64_t>(bytes.size());
  if (!whole) {
    // A view of columns 10000 to 10102 asks for 9744 to 10358, so it can scroll by up to 256
    // columns either way before the stretch is shaped again.
    from = text_.ByteOfColumn(line, std::max<std::int64_t>(0, fromColumn - kSpareColumns));
    to = text_.ByteOfColumn(line, toColumn + kSpareColumns);
  }
  const std::string_view part =
      bytes.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  QString shown;
  shown.reserve(static_cast<qsizetype>(part.size()));
  AppendDisplay(shown, part, text_.AsciiLine(line));
  // Worked out from the byte rather than taken from the request: a column inside a surrogate pair
  // moves back to the pair's start, and the drawing offset must match what was really shaped.
  shaped.FirstColumn = whole ? 0 : text_.ColumnOf(line, from, false);
  shaped.Columns = shown.size();
  shaped.Layout = Layout(shown);
  // The longest line by bytes need not be the widest on screen, so each line shaped whole may
  // raise widest_. paintEvent then sees whether the horizontal range has to grow.
  if (whole) widest_ = std::max(widest_, shaped.Layout->lineAt(0).naturalTextWidth());
  return shaped;
}

double TextPane::LineWidth(std::int64_t line) const {
  if (LongLine(line)) return static_cast<double>(text_.ColumnCount(line)) * charWidth_;
  // Shaped apart from shaped_, because the longest line is usually out of view and would only fill
  // the cache.
  return Layout(DisplayText(text_.LineBytes(line)))->lineAt(0).naturalTextWidth();
}

// A line too long to shape whole stands in columns of one width, so that the caret and a click
// agree whichever stretch of it was shaped; with the viewer's fixed-pitch font that is also
// where the glyphs are drawn.
double TextPane::ColumnX(std::int64_t line, std::int64_t column) const {
  if (text_.LineCount() == 0) return 0;
  if (LongLine(line)) return static_cast<double>(column) * charWidth_;
  // The column range is 0, 0 because a short line is always shaped whole and the range is not
  // looked at.
  return ShapedLine(line, 0, 0).Layout->lineAt(0).cursorToX(static_cast<int>(column));
}

std::int64_t TextPane::PositionAtX(std::int64_t line, double x, bool onCharacter) const {
  std::int64_t column = 0;
  if (LongLine(line)) {
    // With characters 8 pixels wide, x = 29 lies at 3.625 columns. A double-click wants the
    // character under the pointer, column 3; placing the caret wants the nearest gap, column 4.
    const double columns = std::max(0.0, x / charWidth_);
    column = static_cast<std::int64_t>(onCharacter ? std::floor(columns) : std::round(columns));
  } else {
    column = ShapedLine(line, 0, 0)
                 .Layout->lineAt(0)
                 .xToCursor(x, onCharacter ? QTextLine::CursorOnCharacter
                                           : QTextLine::CursorBetweenCharacters);
  }
  return text_.LineStart(line) + text_.ByteOfColumn(line, column);
}

// --- View ----------------------------------------------------------------------------------

int TextPane::TextLeft() const {
  return kMargin - horizontalScrollBar()->value();
}

int TextPane::LineTop(std::int64_t line) const {
  return ClampToInt((line - verticalScrollBar()->value()) * lineHeight_);
}

std::int64_t TextPane::LineAtY(int y) const {
  // The floor matters for a drag above the viewport: y = -1 has to give the line above the top
  // one, where integer division would give the top line itself. That lets a drag scroll upwards.
  const std::int64_t line =
      verticalScrollBar()->value() + static_cast<std::int64_t>(std::floor(double(y) / lineHeight_));
  return std::clamp<std::int64_t>(line, 0, std::max<std::int64_t>(0, text_.LineCount() - 1));
}

std::int64_t TextPane::PositionAt(QPoint point, bool onCharacter) const {
  if (text_.LineCount() == 0) return 0;
  return PositionAtX(LineAtY(point.y()), point.x() - TextLeft(), onCharacter);
}

QRect TextPane::cursorRect(std::int64_t position) const {
  if (text_.LineCount() == 0) return QRect(TextLeft(), 0, 1, lineHeight_);
  // A position inside a character or a line break has no place of its own on screen, so the caret
  // is put at the start of the character or at the end of the line.
  const std::int64_t at = text_.Boundary(position, false);
  const std::int64_t line = text_.LineOf(at);
  const double x = ColumnX(line, text_.ColumnOf(line, at - text_.LineStart(line), false));
  return QRect(TextLeft() + static_cast<int>(std::lround(x)), LineTop(line), 1, lineHeight_);
}

QRect TextPane::cursorRect() const {
  return cursorRect(caret_);
}

void TextPane::UpdateScrollBars() {
  const int page = std::max(1, viewport()->height() / lineHeight_);
  const std::int64_t lines = std::max<std::int64_t>(1, text_.LineCount());
  QScrollBar* vertical = verticalScrollBar();
  vertical->setPageStep(page);
  vertical->setSingleStep(1);
  // The last value puts the final line at the bottom of the view: 100 lines with a page of 20 give
  // 0 to 80.
  vertical->setRange(0, ClampToInt(std::max<std::int64_t>(0, lines - page)));

  // Measuring means shaping a line, so it is done again only when another line has become the
  // longest. The number is enough to tell, as lines do not change once added.
  if (text_.LineCount() > 0 && measuredLongest_ != text_.LongestLine()) {
    measuredLongest_ = text_.LongestLine();
    longestWidth_ = LineWidth(measuredLongest_);
  }
  const int width = viewport()->width();
  // Room for a margin on both sides and one pixel more, the width of the caret's rectangle, so
  // that a caret at the end of the widest line can be scrolled into view.
  const auto content =
      static_cast<std::int64_t>(std::ceil(std::max(longestWidth_, widest_))) + 2 * kMargin + 1;
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setPageStep(std::max(1, width));
  horizontal->setSingleStep(std::max(1, static_cast<int>(charWidth_)));
  horizontal->setRange(0, ClampToInt(std::max<std::int64_t>(0, content - width)));
}

void TextPane::EnsureCaretVisible() {
  if (text_.LineCount() == 0) return;
  const std::int64_t line = text_.LineOf(caret_);
  const std::int64_t first = verticalScrollBar()->value();
  const int page = std::max(1, viewport()->height() / lineHeight_);
  if (line < first) {
    verticalScrollBar()->setValue(ClampToInt(line));
  } else if (line >= first + page) {
    verticalScrollBar()->setValue(ClampToInt(line - page + 1));
  }
  const QRect caret = cursorRect(caret_);
  const int width = viewport()->width();
  // Sideways the caret is brought to the middle instead, so that typing an arrow key at the edge
  // does not scroll at each step.
  if (caret.left() < 0 || caret.right() > width) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + caret.center().x() -
                                    width / 2);
  }
}

std::int64_t TextPane::FirstVisibleLine() const {
  return verticalScrollBar()->value();
}

void TextPane::ScrollLineUp() {
  // Lines still waiting are not in the scroll range yet; without the flush the step would stop at
  // the old end.
  FlushPending();
  verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void TextPane::ScrollLineDown() {
  FlushPending();
  verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

TextPane::ScrollInfo TextPane::VerticalScroll() const {
  // Asking for the scroll state flushes pending lines first, so this const call can move the range
  // and emit textChanged.
  const_cast<TextPane*>(this)->FlushPending();
  return ScrollInfoOf(verticalScrollBar());
}

TextPane::ScrollInfo TextPane::HorizontalScroll() const {
  const_cast<TextPane*>(this)->FlushPending();
  return ScrollInfoOf(horizontalScrollBar());
}

void TextPane::SetVerticalScroll(std::int64_t position) {
  FlushPending();
  verticalScrollBar()->setValue(ClampToInt(position));
}

void TextPane::SetHorizontalScroll(std::int64_t position) {
  FlushPending();
  horizontalScrollBar()->setValue(ClampToInt(position));
}

int TextPane::PositionX(std::int64_t position) const {
  return cursorRect(position).left();
}

int TextPane::VisibleLineCount() const {
  // Counts whole rows only and can be 0 in a very low viewport, so callers that page by it need a
  // floor of 1.
  return viewport()->height() / lineHeight_;
}

// --- Painting ------------------------------------------------------------------------------

void TextPane::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  painter.fillRect(event->rect(), colours.color(QPalette::Active, QPalette::Base));
  const std::int64_t first = verticalScrollBar()->value();
  // The division drops a partly visible row at the bottom, and the 2 more than make up for it: 330
  // pixels with rows of 16 give 20 full rows, and up to 22 lines are painted.
  const std::int64_t last =
      std::min(text_.LineCount(), first + viewport()->height() / lineHeight_ + 2);
  // Painted before the text, so that coloured runs and the selection lie over the mark.
  if (markedLine_ >= first && markedLine_ < last) {
    painter.fillRect(0, LineTop(markedLine_), viewport()->width(), lineHeight_, markColour_);
  }
  for (std::int64_t line = first; line < last; ++line) PaintLine(painter, line, LineTop(line));
  // Only what is on screen stays shaped.
  std::erase_if(shaped_,
                [&](const auto& entry) { return entry.first < first || entry.first >= last; });

  if (hasFocus()) {
    const QRect caret = cursorRect(caret_);
    painter.fillRect(caret, colours.color(QPalette::Active, QPalette::Text));
  }
  if (std::ceil(widest_) + 2 * kMargin + 1 >
      horizontalScrollBar()->maximum() + viewport()->width()) {
    // Queued, because a new scroll range can itself scroll and ask for a repaint, which does not
    // belong in the middle of painting.
    QMetaObject::invokeMethod(this, &TextPane::UpdateScrollBars, Qt::QueuedConnection);
  }
}

void TextPane::PaintLine(QPainter& painter, std::int64_t line, int top) {
  std::int64_t fromColumn = 0;
  std::int64_t toColumn = 0;
  if (LongLine(line)) {
    // A scroll value of 804 less the margin of 4, at 8 pixels a column, makes column 100 the first
    // in view. A viewport 800 pixels wide then asks for columns up to 202, the 2 covering those
    // cut off at the edges.
    fromColumn = static_cast<std::int64_t>(
        std::max(0.0, (horizontalScrollBar()->value() - kMargin) / charWidth_));
    toColumn = fromColumn + static_cast<std::int64_t>(viewport()->width() / charWidth_) + 2;
  }
  const Shaped& shaped = ShapedLine(line, fromColumn, toColumn);
  const std::int64_t start = text_.LineStart(line);
  const std::int64_t end = text_.LineEnd(line);
  // Turns byte positions of the text into a range of the shaped string, cut to its ends. If
  // shaping began at column 9744, a run over columns 9700 to 9800 becomes start 0 and length 56. A
  // run outside the stretch gets a length of 0 or less, which callers have to drop.
  const auto range = [&](std::int64_t from, std::int64_t to) {
    const std::int64_t first =
        std::max<std::int64_t>(0, text_.ColumnOf(line, from - start, false) - shaped.FirstColumn);
    const std::int64_t last = std::min<std::int64_t>(
        shaped.Columns, text_.ColumnOf(line, to - start, true) - shaped.FirstColumn);
    QTextLayout::FormatRange format;
    format.start = static_cast<int>(first);
    format.length = static_cast<int>(last - first);
    return format;
  };

  QList<QTextLayout::FormatRange> formats;
  for (const BackgroundRuns::Change& run : shownColours_.RunsIn(start, end)) {
    QTextLayout::FormatRange format = range(run.From, run.To);
    if (format.length <= 0) continue;
    format.format.setBackground(*run.Colour);
    formats.append(format);
  }
  const std::int64_t selFrom = text_.Boundary(std::min(anchor_, caret_), false);
  const std::int64_t selTo = text_.Boundary(SelectionEnd(), true);
  if (selFrom < selTo && selFrom <= end && selTo > start) {
    // Added after the colour runs so that it is drawn over them, which keeps a selected hit
    // recognisable as selected.
    QTextLayout::FormatRange format = range(std::max(selFrom, start), std::min(selTo, end));
    if (format.length > 0) {
      format.format.setBackground(palette().color(QPalette::Active, QPalette::Highlight));
      format.format.setForeground(palette().color(QPalette::Active, QPalette::HighlightedText));
      formats.append(format);
    }
  }
  painter.setPen(palette().color(QPalette::Active, QPalette::Text));
  // A stretch of a long line is drawn where its first column belongs by ColumnX's reckoning. For
  // lines shaped whole FirstColumn is 0 and this is just the left edge.
  const double left = TextLeft() + static_cast<double>(shaped.FirstColumn) * charWidth_;
  shaped.Layout->draw(&painter, QPointF(left, top), formats);

  // A selected line break has no glyph; a blank's width of selection after the text shows it.
  if (line + 1 < text_.LineCount() && selFrom <= end && selTo > end) {
    const double x = TextLeft() + ColumnX(line, text_.ColumnCount(line));
    const double width = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    painter.fillRect(QRectF(x, top, width, lineHeight_),
                     palette().color(QPalette::Active, QPalette::Highlight));
  }
}

// Only the row is painted again; a line out of view costs nothing.
void TextPane::UpdateLineRow(std::int64_t line) {
  const std::int64_t first = verticalScrollBar()->value();
  // The value -1 for no marked line is always above the view, so SetMarkedLine can pass the old
  // and the new line without a test.
  if (line < first || line > first + viewport()->height() / lineHeight_) return;
  viewport()->update(0, LineTop(line), viewport()->width(), lineHeight_);
}

void TextPane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void TextPane::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateMetrics();
  if (event->type() == QEvent::PaletteChange) viewport()->update();
}

void TextPane::scrollContentsBy(int, int) {
  // Nothing is shifted: paintEvent takes its offsets from the scroll bars, so repainting shows the
  // new place, and lines still shaped from the last paint are reused.
  viewport()->update();
}

// --- Painting and notifications -------------------------------------------------------------

void TextPane::SuspendPainting() {
  // A plain switch, unlike the counted colour changes: one ResumePainting turns painting on again
  // however often it was suspended.
  setUpdatesEnabled(false);
}

void TextPane::ResumePainting() {
  setUpdatesEnabled(true);
}

void TextPane::SetNotificationsEnabled(bool enabled) {
  notificationsEnabled_ = enabled;
}

bool TextPane::NotificationsEnabled() const {
  return notificationsEnabled_;
}

void TextPane::SetTextLimit(std::int64_t characters) {
  textLimit_ = characters > 0 ? characters : kUnlimited;
}

std::int64_t TextPane::TextLimit() const {
  return textLimit_;
}

// --- Copying -------------------------------------------------------------------------------

void TextPane::copy() const {
  // Copies whole characters even when the selection was set in the middle of them, and leaves the
  // selection itself as it is.
  const std::int64_t from = text_.Boundary(std::min(anchor_, caret_), false);
  const std::int64_t to = text_.Boundary(SelectionEnd(), true);
  if (from >= to) return;
  QString copied;
  for (std::int64_t line = text_.LineOf(from); line <= text_.LineOf(to); ++line) {
    const std::int64_t start = std::max(from, text_.LineStart(line));
    const std::int64_t end = std::min(to, text_.LineEnd(line));
    // A line break is copied as a single LF, not as the CR LF it is held as. In "ab" CR LF "cd" a
    // selection from 0 to 4 gives "ab" and one LF: the second line adds its break but no text.
    if (line > text_.LineOf(from)) copied.append(QLatin1Char('\n'));
    if (end > start) {
      AppendDisplay(
          copied,
          std::string_view(text_.Bytes())
              .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
          text_.AsciiLine(line));
    }
  }
  QApplication::clipboard()->setText(copied);
}

void TextPane::selectAll() {
  // The view stays where it is, although the caret goes to the end of the text.
  SelectBytes(0, text_.Size(), false);
}

QMenu* TextPane::createStandardContextMenu() {
  // The pane is the menu's parent, but that alone frees it only with the pane. Whoever asks for a
  // menu should delete it after use, as contextMenuEvent does through its unique_ptr.
  auto* menu = new QMenu(this);
  QAction* copying = menu->addAction(QStringLiteral("&Kopieren"), this, &TextPane::copy);
  copying->setShortcut(QKeySequence::Copy);
  copying->setEnabled(SelLength() > 0);
  menu->addSeparator();
  QAction* all = menu->addAction(QStringLiteral("Alles auswählen"), this, &TextPane::selectAll);
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(text_.Size() > 0);
  return menu;
}

void TextPane::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  menu->exec(event->globalPos());
}

// --- Events ---------------------------------------------------------------------------------

bool TextPane::HandleMoveKey(QKeyEvent* event) {
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  // Without lines there is nowhere to go, yet the move keys still count as handled, so they are
  // not passed on to the parent widget.
  if (text_.LineCount() == 0) {
    return event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
           event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
           event->key() == Qt::Key_Home || event->key() == Qt::Key_End ||
           event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
  }
  // The word moves and PaneGlyphAt need a caret on a character boundary, which a selection set by
  // bytes does not promise.
  SnapSelection();
  const std::int64_t line = text_.LineOf(caret_);
  const auto vertical = [&](std::int64_t lines) {
    if (preferredX_ < 0) {
      preferredX_ = ColumnX(line, text_.ColumnOf(line, caret_ - text_.LineStart(line), false));
    }
    const std::int64_t target = line + lines;
    // Past the first or last line a plain move leaves the caret alone, while an extending one
    // takes in the rest of the text on that side.
    if (target < 0) return extend ? std::int64_t{0} : caret_;
    if (target >= text_.LineCount()) return extend ? text_.Size() : caret_;
    return PositionAtX(target, preferredX_, false);
  };
  const int page = std::max(1, VisibleLineCount());
  std::int64_t target = caret_;
  bool keepX = false;
  switch (event->key()) {
    case Qt::Key_Left:
      if (control) {
        target = PreviousWordStop(text_, caret_);
      } else {
        // Left with a selection and no Shift only collapses it to its lower end, without a step
        // further; Right does the same with the upper end.
        target = !extend && anchor_ != caret_ ? std::min(anchor_, caret_)
                                              : text_.PreviousCharacter(caret_);
      }
      break;
    case Qt::Key_Right:
      if (control) {
        target = NextWordStop(text_, caret_);
      } else {
        target = !extend && anchor_ != caret_ ? SelectionEnd() : text_.NextCharacter(caret_);
      }
      break;
    case Qt::Key_Up:
      target = vertical(-1);
      keepX = true;
      break;
    case Qt::Key_Down:
      target = vertical(1);
      keepX = true;
      break;
    case Qt::Key_PageUp:
      target = vertical(-std::min<std::int64_t>(page, line));
      // The view moves by a page as well, so the caret keeps about the same row on screen.
      // MoveCaret comes later and corrects the view if the caret is still outside it.
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      keepX = true;
      break;
    case Qt::Key_PageDown:
      target = vertical(std::min<std::int64_t>(page, text_.LineCount() - 1 - line));
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      keepX = true;
      break;
    case Qt::Key_Home:
      target = control ? 0 : text_.LineStart(line);
      break;
    case Qt::Key_End:
      target = control ? text_.Size() : text_.LineEnd(line);
      break;
    default:
      return false;
  }
  const double x = preferredX_;
  MoveCaret(target, extend);
  // Vertical moves hold on to the wanted x; any other move drops it, and the next Up or Down
  // measures from the caret's new place.
  preferredX_ = keepX ? x : -1;
  return true;
}

void TextPane::keyPressEvent(QKeyEvent* event) {
  FlushPending();
  // Handlers see the caret as it was before the key, as with a key-down message.
  emit KeyDown(event->key(), event->modifiers());
  if (event->matches(QKeySequence::Copy)) {
    copy();
  } else if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (!HandleMoveKey(event)) {
    // Keys the pane has no use for go on to the parent widget.
    event->ignore();
  }
}

// A held key repeats as press and release pairs on some systems; only the real release counts,
// so a held arrow key selects once, when it is let go.
void TextPane::keyReleaseEvent(QKeyEvent* event) {
  QAbstractScrollArea::keyReleaseEvent(event);
  if (event->isAutoRepeat()) return;
  emit KeyUp(event->key(), event->modifiers());
}

void TextPane::mousePressEvent(QMouseEvent* event) {
  FlushPending();
  if (event->button() == Qt::LeftButton) {
    const std::int64_t at = PositionAt(event->position().toPoint(), false);
    preferredX_ = -1;
    if (event->modifiers() & Qt::ShiftModifier) {
      MoveCaret(at, true);
    } else {
      // A plain click sets both ends, so there is no old selection to round to whole characters
      // first; the Shift click above keeps the anchor and does need that.
      SelectBytes(at, at, true);
    }
    dragging_ = true;
  }
  // Sent for any mouse button and after the selection has changed, so handlers see the new caret,
  // the reverse of KeyDown. The argument tells whether it was a double-click.
  emit MouseDown(false);
}

void TextPane::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const std::int64_t at = PositionAt(event->position().toPoint(), false);
  // Many small movements stay on one position; skipping them saves a repaint each.
  if (at != caret_) MoveCaret(at, true);
}

void TextPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void TextPane::mouseDoubleClickEvent(QMouseEvent* event) {
  FlushPending();
  if (event->button() == Qt::LeftButton) {
    const auto [from, to] = WordAt(PositionAt(event->position().toPoint(), true));
    preferredX_ = -1;
    SelectBytes(from, to, true);
    // The button is still down after a double-click. Without this the slightest movement would
    // count as a drag and replace the chosen word.
    dragging_ = false;
  }
  emit MouseDown(true);
}

std::pair<std::int64_t, std::int64_t> TextPane::WordAt(std::int64_t position) const {
  if (text_.LineCount() == 0) return {0, 0};
  const std::int64_t line = text_.LineOf(position);
  const std::int64_t start = text_.LineStart(line);
  const std::int64_t at = text_.Boundary(position, false);
  // A double-click at or beyond the end of a line's text selects nothing and just places the caret
  // there.
  if (at >= text_.LineEnd(line)) return {at, at};
  const std::string_view bytes = text_.LineBytes(line);
  const auto offset = static_cast<std::size_t>(at - start);
  const PaneGlyph glyph = PaneGlyphAt(bytes, offset);
  const CharClass kind = ClassOf(glyph.Code);
  std::size_t first = offset;
  std::size_t last = offset + static_cast<std::size_t>(glyph.Bytes);
  if (kind != CharClass::Other) {
    first = RunStart(bytes, offset, kind);
    last = RunEnd(bytes, last, kind);
  }
  // A word takes the blanks after it along: in "foo  bar" a double-click on "foo" gives 0 to 5.
  // One on the blanks gives 3 to 5, and punctuation gives its single character.
  if (kind == CharClass::Word) last = RunEnd(bytes, last, CharClass::Blank);
  return {start + static_cast<std::int64_t>(first), start + static_cast<std::int64_t>(last)};
}

void TextPane::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The caret is drawn only while the pane has the focus, so it has to appear now and vanish again
  // in focusOutEvent.
  viewport()->update();
  emit FocusGained();
}

void TextPane::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
  emit FocusLost();
}
