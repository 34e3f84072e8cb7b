#include "widgets/text_pane.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

// Long lines keep a byte/character pair every this many bytes, so that mapping a position
// decodes a short stretch instead of the whole line.
constexpr std::size_t kCheckpointStride = 4096;

// Windows-1252 characters of the bytes 0x80..0x9F; the five unassigned bytes keep their value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

// One character on screen: how many bytes it stands for and the code point shown.
struct Glyph {
  int bytes;
  char32_t code;
};

// The character shown for the bytes at `at`: a well-formed UTF-8 sequence as itself, any other
// byte alone as its Windows-1252 character.
Glyph GlyphAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {1, lead};
  const Glyph single{1, Windows1252(lead)};
  std::size_t length = 0;
  char32_t code = 0;
  unsigned char low = 0x80;   // allowed range of the second byte (no overlong forms,
  unsigned char high = 0xBF;  // surrogates or code points past U+10FFFF)
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return single;
  }
  if (bytes.size() - at < length) return single;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    const bool fits = i == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
    if (!fits) return single;
    code = (code << 6) | (next & 0x3F);
  }
  // These would split the widget's line or its block; show their bytes instead.
  if (code == 0x2028 || code == 0x2029 || code == 0xFDD0 || code == 0xFDD1) return single;
  return {static_cast<int>(length), code};
}

int CharsOf(const Glyph& glyph) {
  return glyph.code > 0xFFFF ? 2 : 1;
}

bool IsAscii(std::string_view bytes) {
  unsigned char seen = 0;
  for (const char c : bytes) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

void AppendDisplay(QString& out, std::string_view bytes, bool ascii) {
  if (ascii) {
    out.append(QLatin1String(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return;
  }
  for (std::size_t i = 0; i < bytes.size();) {
    const Glyph glyph = GlyphAt(bytes, i);
    if (glyph.code > 0xFFFF) {
      out.append(QChar(QChar::highSurrogate(glyph.code)));
      out.append(QChar(QChar::lowSurrogate(glyph.code)));
    } else {
      out.append(QChar(static_cast<char16_t>(glyph.code)));
    }
    i += static_cast<std::size_t>(glyph.bytes);
  }
}

// The platform's scroll information from a scroll bar, whose maximum is its last position.
TextPane::ScrollInfo ScrollInfoOf(const QScrollBar* bar) {
  return {bar->minimum(), bar->maximum() + bar->pageStep() - 1, bar->pageStep(), bar->value()};
}

}  // namespace

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent), textLimit_(kUnlimited) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUndoRedoEnabled(false);

  // The selection marks the current result and hit, so it must stay visible without the focus.
  QPalette colours = palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  setPalette(colours);
}

QString TextPane::DisplayText(std::string_view bytes) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(bytes.size()));
  AppendDisplay(shown, bytes, IsAscii(bytes));
  return shown;
}

// --- Lines --------------------------------------------------------------------------------

std::int64_t TextPane::TextLength() const {
  return static_cast<std::int64_t>(text_.size());
}

std::int64_t TextPane::LineEnd(int line) const {
  const std::size_t next = static_cast<std::size_t>(line) + 1;
  return next < lineStarts_.size() ? lineStarts_[next] - 2 : TextLength();
}

std::string_view TextPane::LineBytes(int line) const {
  const std::int64_t start = lineStarts_[static_cast<std::size_t>(line)];
  return std::string_view(text_).substr(static_cast<std::size_t>(start),
                                        static_cast<std::size_t>(LineEnd(line) - start));
}

void TextPane::AddLine(std::string_view bytes) {
  if (!lineStarts_.empty()) text_.append("\r\n");
  lineStarts_.push_back(TextLength());
  asciiLines_.push_back(IsAscii(bytes));
  text_.append(bytes);
}

TextPane::Added TextPane::AddLines(std::string_view bytes, std::int64_t limit) {
  Added added;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t brk = std::min(bytes.find_first_of("\r\n", begin), bytes.size());
    const std::string_view line = bytes.substr(begin, brk - begin);
    const std::int64_t grown =
        TextLength() + (lineStarts_.empty() ? 0 : 2) + static_cast<std::int64_t>(line.size());
    if (grown > limit) return added;
    AddLine(line);
    added.Any = true;
    if (brk == bytes.size()) break;
    const bool crLf = bytes[brk] == '\r' && brk + 1 < bytes.size() && bytes[brk + 1] == '\n';
    begin = brk + (crLf ? 2 : 1);
  }
  added.All = true;
  return added;
}

void TextPane::AppendLine(std::string_view bytes) {
  if (AddLines(bytes, std::min(textLimit_, capacity_)).Any) ScheduleFlush();
}

void TextPane::ClearLines() {
  text_.clear();
  lineStarts_.clear();
  asciiLines_.clear();
  flushedLines_ = 0;
  exactSelection_ = ExactSelection{};
  appliedColours_.Clear();
  wantedColours_.Clear();
  checkpointLine_ = -1;
  const QSignalBlocker blocker(notificationsEnabled_ ? nullptr : this);
  document()->setPlainText(QString());
}

int TextPane::LineCount() const {
  return static_cast<int>(lineStarts_.size());
}

std::string TextPane::Line(int index) const {
  if (index < 0 || index >= LineCount()) return {};
  return std::string(LineBytes(index));
}

const std::string& TextPane::Text() const {
  return text_;
}

void TextPane::SetText(std::string_view bytes) {
  ClearLines();
  if (!bytes.empty()) AddText(bytes);
}

bool TextPane::AddText(std::string_view bytes) {
  const bool all = AddLines(bytes, capacity_).All;
  FlushPending();
  return all;
}

std::int64_t TextPane::Capacity() const {
  return capacity_;
}

void TextPane::SetCapacity(std::int64_t bytes) {
  capacity_ = std::clamp<std::int64_t>(bytes, 0, kDefaultCapacity);
}

// --- Widget upkeep --------------------------------------------------------------------------

void TextPane::ScheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        flushScheduled_ = false;
        FlushPending();
      },
      Qt::QueuedConnection);
}

void TextPane::FlushPending() {
  const int count = LineCount();
  if (flushedLines_ == count) return;

  QString pending;
  pending.reserve(static_cast<qsizetype>(TextLength() - lineStarts_[flushedLines_] + 1));
  for (int line = flushedLines_; line < count; ++line) {
    if (line > 0) pending.append(QLatin1Char('\n'));
    AppendDisplay(pending, LineBytes(line), asciiLines_[static_cast<std::size_t>(line)]);
  }

  // Appending must leave the caret, the selection and the view as they are. A caret at the very
  // end would be dragged along by the insertion, so it is put back; the user saw no change, so
  // the widget tells only that the text changed.
  const int anchor = textCursor().anchor();
  const int position = textCursor().position();
  const int horizontal = horizontalScrollBar()->value();
  const int vertical = verticalScrollBar()->value();
  {
    const QSignalBlocker blocker(this);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    end.insertText(pending, QTextCharFormat());
    end.endEditBlock();
    if (textCursor().anchor() != anchor || textCursor().position() != position) {
      QTextCursor caret(document());
      caret.setPosition(anchor);
      caret.setPosition(position, QTextCursor::KeepAnchor);
      setTextCursor(caret);
    }
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
  }
  flushedLines_ = count;
  if (notificationsEnabled_) emit textChanged();
}

void TextPane::FlushForReading() const {
  // Flushing changes only the widget's copy of the text, never what the pane holds.
  const_cast<TextPane*>(this)->FlushPending();
}

// --- Positions ------------------------------------------------------------------------------

const std::vector<TextPane::Checkpoint>& TextPane::CheckpointsOf(int line) const {
  if (checkpointLine_ != line) {
    const std::string_view bytes = LineBytes(line);
    checkpoints_.assign(1, Checkpoint{0, 0});
    int chars = 0;
    std::size_t next = kCheckpointStride;
    for (std::size_t i = 0; i < bytes.size();) {
      if (i >= next) {
        checkpoints_.push_back({static_cast<int>(i), chars});
        next = i + kCheckpointStride;
      }
      const Glyph glyph = GlyphAt(bytes, i);
      i += static_cast<std::size_t>(glyph.bytes);
      chars += CharsOf(glyph);
    }
    checkpointLine_ = line;
  }
  return checkpoints_;
}

int TextPane::CharOfByte(int line, int byte, bool roundUp) const {
  if (asciiLines_[static_cast<std::size_t>(line)]) return byte;
  const std::string_view bytes = LineBytes(line);
  Checkpoint from{0, 0};
  if (bytes.size() > kCheckpointStride) {
    const std::vector<Checkpoint>& points = CheckpointsOf(line);
    from = *(std::upper_bound(points.begin(), points.end(), byte,
                              [](int value, const Checkpoint& p) { return value < p.byte; }) -
             1);
  }
  int chars = from.chars;
  for (int i = from.byte; i < byte;) {
    const Glyph glyph = GlyphAt(bytes, static_cast<std::size_t>(i));
    if (i + glyph.bytes > byte) return roundUp ? chars + CharsOf(glyph) : chars;
    i += glyph.bytes;
    chars += CharsOf(glyph);
  }
  return chars;
}

int TextPane::ByteOfChar(int line, int chars) const {
  const std::string_view bytes = LineBytes(line);
  const int size = static_cast<int>(bytes.size());
  if (asciiLines_[static_cast<std::size_t>(line)]) return std::min(chars, size);
  Checkpoint from{0, 0};
  if (bytes.size() > kCheckpointStride) {
    const std::vector<Checkpoint>& points = CheckpointsOf(line);
    from = *(std::upper_bound(points.begin(), points.end(), chars,
                              [](int value, const Checkpoint& p) { return value < p.chars; }) -
             1);
  }
  int i = from.byte;
  for (int seen = from.chars; i < size && seen < chars;) {
    const Glyph glyph = GlyphAt(bytes, static_cast<std::size_t>(i));
    if (seen + CharsOf(glyph) > chars) break;  // inside a surrogate pair: its character's start
    i += glyph.bytes;
    seen += CharsOf(glyph);
  }
  return i;
}

int TextPane::CharInLine(int line, std::int64_t position, bool roundUp) const {
  const std::int64_t start = lineStarts_[static_cast<std::size_t>(line)];
  return CharOfByte(line, static_cast<int>(std::min(position, LineEnd(line)) - start), roundUp);
}

int TextPane::WidgetPosition(std::int64_t position, bool roundUp) const {
  if (lineStarts_.empty()) return 0;
  position = std::clamp<std::int64_t>(position, 0, TextLength());
  const int line = LineOfPosition(static_cast<int>(position));
  return document()->findBlockByNumber(line).position() + CharInLine(line, position, roundUp);
}

std::int64_t TextPane::BytePosition(int widgetPosition) const {
  if (lineStarts_.empty()) return 0;
  QTextBlock block = document()->findBlock(widgetPosition);
  if (!block.isValid()) block = document()->lastBlock();
  const int line = std::min(block.blockNumber(), LineCount() - 1);
  const int chars = std::max(0, widgetPosition - block.position());
  return lineStarts_[static_cast<std::size_t>(line)] + ByteOfChar(line, chars);
}

int TextPane::LinePosition(int line) const {
  if (line == 0 && lineStarts_.empty()) return 0;
  if (line < 0 || line >= LineCount()) return -1;
  return static_cast<int>(lineStarts_[static_cast<std::size_t>(line)]);
}

int TextPane::LineOfPosition(int position) const {
  const auto after =
      std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::int64_t>(position));
  return std::max(0, static_cast<int>(after - lineStarts_.begin()) - 1);
}

int TextPane::SelStart() const {
  FlushForReading();
  const QTextCursor caret = textCursor();
  if (caret.anchor() == exactSelection_.anchor && caret.position() == exactSelection_.position) {
    return static_cast<int>(exactSelection_.start);
  }
  return static_cast<int>(BytePosition(caret.selectionStart()));
}

std::int64_t TextPane::SelectionEndBytes() const {
  FlushForReading();
  const QTextCursor caret = textCursor();
  if (caret.anchor() == exactSelection_.anchor && caret.position() == exactSelection_.position) {
    return exactSelection_.end;
  }
  return BytePosition(caret.selectionEnd());
}

int TextPane::SelLength() const {
  return static_cast<int>(SelectionEndBytes() - SelStart());
}

void TextPane::SelectWidget(std::int64_t start, std::int64_t end) {
  FlushPending();
  start = std::clamp<std::int64_t>(start, 0, TextLength());
  end = std::clamp<std::int64_t>(end, start, TextLength());
  const int anchor = WidgetPosition(start, false);
  const int position = end == start ? anchor : WidgetPosition(end, true);
  QTextCursor caret(document());
  caret.setPosition(anchor);
  caret.setPosition(position, QTextCursor::KeepAnchor);
  const QSignalBlocker blocker(notificationsEnabled_ ? nullptr : this);
  setTextCursor(caret);
  exactSelection_ = ExactSelection{anchor, position, start, end};
}

void TextPane::SetSelStart(int position) {
  SelectWidget(position, position);
}

void TextPane::SetSelection(int start, int length) {
  SelectWidget(start, static_cast<std::int64_t>(start) + std::max(length, 0));
}

int TextPane::CaretLine() const {
  return LineOfPosition(static_cast<int>(SelectionEndBytes()));
}

int TextPane::CaretColumn() const {
  const std::int64_t end = SelectionEndBytes();
  if (lineStarts_.empty()) return 0;
  const int line = LineOfPosition(static_cast<int>(end));
  return static_cast<int>(end - lineStarts_[static_cast<std::size_t>(line)]);
}

// --- Colours -------------------------------------------------------------------------------

void TextPane::SetBackground(std::span<const std::int32_t> starts, int length,
                             const QColor& colour) {
  if (length <= 0 || starts.empty() || lineStarts_.empty()) return;
  FlushPending();
  for (const std::int32_t start : starts) {
    const std::int64_t from = std::clamp<std::int64_t>(start, 0, TextLength());
    const std::int64_t to =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(start) + length, from, TextLength());
    // A hit mostly ends in its own line: one look-up of the line's block for both ends.
    const int line = LineOfPosition(static_cast<int>(from));
    const int block = document()->findBlockByNumber(line).position();
    const int end =
        to <= LineEnd(line) ? block + CharInLine(line, to, true) : WidgetPosition(to, true);
    wantedColours_.Paint(block + CharInLine(line, from, false), end, colour);
  }
  if (colourChanges_ == 0) ApplyColours();
}

void TextPane::SetBackground(int start, int length, const QColor& colour) {
  const std::int32_t starts[] = {start};
  SetBackground(starts, length, colour);
}

void TextPane::SetTextBackground(const QColor& colour) {
  wantedColours_.Clear();
  if (colourChanges_ == 0) ApplyColours();
  SetPaletteColour(QPalette::Base, colour);
}

void TextPane::BeginColourChange() {
  ++colourChanges_;
}

void TextPane::EndColourChange() {
  if (colourChanges_ == 0) return;
  if (--colourChanges_ == 0) ApplyColours();
}

void TextPane::ApplyColours() {
  const std::vector<BackgroundRuns::Change> changes = appliedColours_.ChangesTo(wantedColours_);
  if (!changes.empty()) {
    // A change of formats is no change of the text: nobody listening to the document hears of
    // it. The layout is told directly and repaints the ranges in view. An edit lays out anew
    // every line from its first change to its last, and an edit of its own costs about as much
    // as some hundreds of lines: changes close together share one edit, changes far apart get
    // their own.
    constexpr int kLinesApart = 512;
    const QSignalBlocker blocker(document());
    QTextCursor cursor(document());
    int lastLine = -1;
    for (const BackgroundRuns::Change& change : changes) {
      const int line = document()->findBlock(change.From).blockNumber();
      if (lastLine < 0 || line - lastLine > kLinesApart) {
        if (lastLine >= 0) cursor.endEditBlock();
        cursor.beginEditBlock();
      }
      cursor.setPosition(change.From);
      cursor.setPosition(change.To, QTextCursor::KeepAnchor);
      if (change.Colour) {
        QTextCharFormat format;
        format.setBackground(*change.Colour);
        cursor.mergeCharFormat(format);
      } else {
        cursor.setCharFormat(QTextCharFormat());  // the format every character was added with
      }
      lastLine = line;
    }
    cursor.endEditBlock();
  }
  appliedColours_ = wantedColours_;
}

QColor TextPane::Background(int position) const {
  FlushForReading();
  // A line break is no character on screen: it shows the text's background.
  if (position >= 0 && position < LineEnd(LineOfPosition(position))) {
    if (const std::optional<QColor> colour =
            wantedColours_.ColourAt(WidgetPosition(position, false))) {
      return *colour;
    }
  }
  return palette().color(QPalette::Base);
}

void TextPane::SetDefaultTextColour(const QColor& colour) {
  SetPaletteColour(QPalette::Text, colour);
}

QColor TextPane::DefaultTextColour() const {
  return palette().color(QPalette::Text);
}

void TextPane::SetPaletteColour(QPalette::ColorRole role, const QColor& colour) {
  // The same with and without the window's focus, like the selection.
  QPalette colours = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, role, colour);
  }
  setPalette(colours);
}

void TextPane::SetFontSize(int pixels) {
  QFont shown = font();
  shown.setPixelSize(std::max(pixels, 1));
  setFont(shown);
}

int TextPane::FontSize() const {
  // A font given in points has no pixel size of its own.
  return font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
}

// --- View ----------------------------------------------------------------------------------

int TextPane::FirstVisibleLine() const {
  FlushForReading();
  return std::max(firstVisibleBlock().blockNumber(), 0);
}

void TextPane::ScrollLineUp() {
  FlushPending();
  verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void TextPane::ScrollLineDown() {
  FlushPending();
  verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

TextPane::ScrollInfo TextPane::VerticalScroll() const {
  FlushForReading();
  return ScrollInfoOf(verticalScrollBar());
}

TextPane::ScrollInfo TextPane::HorizontalScroll() const {
  FlushForReading();
  return ScrollInfoOf(horizontalScrollBar());
}

void TextPane::SetVerticalScroll(int position) {
  FlushPending();
  verticalScrollBar()->setValue(position);
}

void TextPane::SetHorizontalScroll(int position) {
  FlushPending();
  horizontalScrollBar()->setValue(position);
}

int TextPane::PositionX(int position) const {
  FlushForReading();
  QTextCursor at(document());
  at.setPosition(WidgetPosition(position, false));
  return cursorRect(at).left();
}

int TextPane::VisibleLineCount() const {
  const qreal lineHeight =
      document()->documentLayout()->blockBoundingRect(document()->firstBlock()).height();
  return lineHeight > 0 ? static_cast<int>(viewport()->height() / lineHeight) : 0;
}

// --- Painting and notifications -------------------------------------------------------------

void TextPane::SuspendPainting() {
  setUpdatesEnabled(false);
}

void TextPane::ResumePainting() {
  setUpdatesEnabled(true);
}

void TextPane::SetNotificationsEnabled(bool enabled) {
  notificationsEnabled_ = enabled;
  blockSignals(!enabled);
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

template <typename Emit>
void TextPane::EmitAlways(Emit emitSignal) {
  // Only the widget's change notifications are switched off; our event signals still go out.
  const bool unblock = !notificationsEnabled_ && signalsBlocked();
  if (unblock) blockSignals(false);
  emitSignal();
  if (unblock && !notificationsEnabled_) blockSignals(true);
}

// --- Events ---------------------------------------------------------------------------------

void TextPane::keyPressEvent(QKeyEvent* event) {
  FlushPending();
  // Handlers see the caret as it was before the key, as with a key-down message.
  EmitAlways([&] { emit KeyDown(event->key(), event->modifiers()); });
  QPlainTextEdit::keyPressEvent(event);
}

// A held key repeats as press and release pairs on some systems; only the real release counts,
// so a held arrow key selects once, when it is let go.
void TextPane::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  if (event->isAutoRepeat()) return;
  EmitAlways([&] { emit KeyUp(event->key(), event->modifiers()); });
}

void TextPane::mousePressEvent(QMouseEvent* event) {
  FlushPending();
  QPlainTextEdit::mousePressEvent(event);
  EmitAlways([&] { emit MouseDown(false); });
}

void TextPane::mouseDoubleClickEvent(QMouseEvent* event) {
  FlushPending();
  QPlainTextEdit::mouseDoubleClickEvent(event);
  EmitAlways([&] { emit MouseDown(true); });
}

void TextPane::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  EmitAlways([&] { emit FocusGained(); });
}

void TextPane::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  EmitAlways([&] { emit FocusLost(); });
}
