/*
 * Lets assistive technology read, select and scroll the text of a pane through Qt's accessible
 * text interface. Callers count in UTF-16 units of the shown text while the pane counts in bytes,
 * so Position turns each incoming offset into a byte position and Offset turns results back.
 * Selection and caret are read from and written to the pane itself. Queries for the text at,
 * before or after an offset first find a range with Around and then build its string with text.
 * Install registers the factory through which Qt obtains the adapter.
 */
#include "widgets/text_pane_accessible.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "widgets/text_pane.h"

namespace {

// A range is served up to this many characters, a longer one cut to its first part: a reader
// asking for the whole of a huge text would otherwise have it built as one string and sent over
// the accessibility bus, which then drops the window. The rest is to be had range by range.
constexpr std::int64_t kMostCharactersServed = std::int64_t{1} << 20;

QAccessibleInterface* PaneFactory(const QString& className, QObject* object) {
  // Qt asks with the class name and then those of its base classes, so a widget derived from
  // TextPane is served too. The name check is what makes the static_cast valid.
  if (className == QLatin1String("TextPane") && object && object->isWidgetType()) {
    return new TextPaneAccessible(static_cast<TextPane*>(object));
  }
  return nullptr;
}

}  // namespace

// The interface speaks of characters (UTF-16 units of the text as shown) in int offsets: a text
// past 2^31 of them is served up to there.
int TextPaneAccessible::OffsetIn(const PaneText& text, std::int64_t position) {
  // The minimum is taken in 64 bits before narrowing: 3,000,000,000 units before the position give
  // 2,147,483,647.
  return static_cast<int>(
      std::min<std::int64_t>(text.UnitsBefore(position), std::numeric_limits<int>::max()));
}

int TextPaneAccessible::Offset(std::int64_t position) const {
  return OffsetIn(Pane()->Model(), position);
}

std::int64_t TextPaneAccessible::Position(int offset) const {
  return Pane()->Model().PositionOfUnits(offset);
}

TextPaneAccessible::TextPaneAccessible(TextPane* pane)
    : QAccessibleWidget(pane, QAccessible::EditableText) {}

void TextPaneAccessible::Install() {
  // The initialiser of a local static runs once, so repeated calls register the factory a single
  // time.
  static const bool installed = [] {
    QAccessible::installFactory(PaneFactory);
    return true;
  }();
  (void)installed;
}

TextPane* TextPaneAccessible::Pane() const {
  return static_cast<TextPane*>(widget());
}

void* TextPaneAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast must come before the conversion to void*, as the text interface is a separate base
  // whose address can differ from this.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextPaneAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

QString TextPaneAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) {
    // Goes through the range version, so the value of a huge text is cut to its first part as
    // well.
    return text(0, characterCount());
  }
  return QAccessibleWidget::text(kind);
}

void TextPaneAccessible::selection(int index, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
  if (index != 0 || Pane()->SelLength() == 0) return;
  *startOffset = Offset(Pane()->SelStart());
  *endOffset = Offset(Pane()->SelStart() + Pane()->SelLength());
}

int TextPaneAccessible::selectionCount() const {
  return Pane()->SelLength() > 0 ? 1 : 0;
}

void TextPaneAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void TextPaneAccessible::removeSelection(int index) {
  // Collapses the selection to its end, which is what cursorPosition reports.
  if (index == 0) Pane()->SetSelStart(cursorPosition());
}

void TextPaneAccessible::setSelection(int index, int startOffset, int endOffset) {
  if (index != 0) return;
  // Offsets may come in either order: 9 and 4 select the same as 4 and 9. The length is the
  // difference of byte positions, since a character can take more bytes than units.
  const std::int64_t start = Position(std::min(startOffset, endOffset));
  Pane()->SetSelection(start, Position(std::max(startOffset, endOffset)) - start);
}

int TextPaneAccessible::cursorPosition() const {
  return Offset(Pane()->SelStart() + Pane()->SelLength());
}

void TextPaneAccessible::setCursorPosition(int position) {
  Pane()->SetSelStart(Position(position));
}

QString TextPaneAccessible::text(int startOffset, int endOffset) const {
  if (startOffset >= endOffset) return {};
  // The sum is 64 bits wide, so a start near the int maximum cannot overflow, and the smaller
  // value fits an int again. From 10 to 2,000,000 is cut to end at 1,048,586.
  endOffset =
      static_cast<int>(std::min<std::int64_t>(endOffset, startOffset + kMostCharactersServed));
  const PaneText& model = Pane()->Model();
  const std::int64_t from = Position(startOffset);
  // An end inside a character takes all of it.
  const std::int64_t endAt = Position(endOffset);
  // For a character of two units at offset 4 and an end of 5, a position at its start maps back to
  // 4, less than 5, so the range is extended past it.
  const std::int64_t to = Offset(endAt) < endOffset ? model.NextCharacter(endAt) : endAt;
  QString shown;
  if (from >= to) return shown;
  const std::int64_t firstLine = model.LineOf(from);
  const std::int64_t lastLine = model.LineOf(to);
  // Goes line by line because DisplayText expects no line breaks; they are put back before each
  // line after the first. With "ab", CR LF, "cd", bytes 1 to 5 give "b" from the first line, then
  // the break and "c" from the second.
  for (std::int64_t line = firstLine; line <= lastLine; ++line) {
    const std::int64_t start = std::max(from, model.LineStart(line));
    const std::int64_t end = std::min(to, model.LineEnd(line));
    if (line > firstLine) shown.append(QStringLiteral("\r\n"));
    if (end > start) {
      shown.append(TextPane::DisplayText(
          std::string_view(model.Bytes())
              .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))));
    }
  }
  // A range that ends inside or after a line break it does not reach past.
  if (to > model.LineEnd(lastLine)) shown.append(QStringLiteral("\r\n"));
  return shown;
}

void TextPaneAccessible::Around(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                int* end) const {
  const PaneText& model = Pane()->Model();
  // Clamping lets a negative offset or one past the end stand for the nearest end of the text.
  const std::int64_t at = Position(std::clamp(offset, 0, characterCount()));
  std::pair<std::int64_t, std::int64_t> range{0, model.Size()};
  switch (boundary) {
    case QAccessible::CharBoundary:
      range = {at, model.NextCharacter(at)};  // a line break is one character
      break;
    case QAccessible::WordBoundary:
      range = Pane()->WordAt(at);
      break;
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary: {
      const std::int64_t line = model.LineOf(at);
      // The pane does not wrap, so sentence and paragraph are lines here, break included: in "ab",
      // CR LF, "cd", offset 1 gives 0 to 4 and offset 4 gives 4 to 6. An empty model has no line
      // to ask the start of.
      range = {model.LineCount() == 0 ? 0 : model.LineStart(line),
               line + 1 < model.LineCount() ? model.LineStart(line + 1) : model.Size()};
      break;
    }
    case QAccessible::NoBoundary:
      break;
  }
  *start = Offset(range.first);
  *end = Offset(range.second);
}

// A stretch longer than is served ends where the part served ends.
QString TextPaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* startOffset, int* endOffset) const {
  Around(offset, boundary, startOffset, endOffset);
  QString shown = text(*startOffset, *endOffset);
  // The end is taken from the string's real size, which can exceed the limit when the cut falls
  // inside a character.
  if (*endOffset - *startOffset > kMostCharactersServed) {
    *endOffset = *startOffset + static_cast<int>(shown.size());
  }
  return shown;
}

QString TextPaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* startOffset, int* endOffset) const {
  int start = 0;
  int end = 0;
  Around(offset, boundary, &start, &end);
  if (start == 0) {
    *startOffset = *endOffset = 0;
    return {};
  }
  // The unit before the start belongs to the preceding stretch, so asking there yields that
  // stretch whole.
  return textAtOffset(start - 1, boundary, startOffset, endOffset);
}

QString TextPaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* startOffset, int* endOffset) const {
  int start = 0;
  int end = 0;
  Around(offset, boundary, &start, &end);
  if (end >= characterCount()) {
    *startOffset = *endOffset = characterCount();
    return {};
  }
  // Ranges exclude their end, so the end is the first offset of the following stretch.
  return textAtOffset(end, boundary, startOffset, endOffset);
}

int TextPaneAccessible::characterCount() const {
  return Offset(Pane()->Model().Size());
}

QRect TextPaneAccessible::characterRect(int offset) const {
  const PaneText& model = Pane()->Model();
  const std::int64_t at = Position(offset);
  QRect rect = Pane()->cursorRect(at);
  const std::int64_t next = model.NextCharacter(at);
  if (model.LineOf(next) == model.LineOf(at)) {
    // QRect's right edge is inclusive: a character at 10 followed by one at 18 ends at 17, 8
    // pixels wide. The maximum keeps at least one pixel. Before a line break the caret's own width
    // stays, as the next character is on another line.
    rect.setRight(std::max(rect.left(), Pane()->cursorRect(next).left() - 1));
  }
  return QRect(Pane()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int TextPaneAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint inView = Pane()->viewport()->mapFromGlobal(point);
  if (!Pane()->viewport()->rect().contains(inView)) return -1;
  return Offset(Pane()->PositionAt(inView, true));
}

void TextPaneAccessible::scrollToSubstring(int startIndex, int) {
  const std::int64_t line = Pane()->LineOfPosition(Position(startIndex));
  Pane()->SetVerticalScroll(line - Pane()->VisibleLineCount() / 2);
}

QString TextPaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}
