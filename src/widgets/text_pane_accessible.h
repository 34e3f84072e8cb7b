// What screen readers and other programs reading the window learn of a text pane: its text by
// ranges, its caret and selection. Offsets count the characters shown (UTF-16 units, a line
// break two), as readers expect; a range of a huge text is served from the pane's bytes without
// building the whole, and a range of more than 2^20 characters (the whole text as the value among
// them) is cut to its first 2^20.
#pragma once

#include <QAccessibleWidget>
#include <cstdint>

class PaneText;
class TextPane;

class TextPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TextPaneAccessible(TextPane* pane);

  // Makes panes answer with this interface; once per process is enough.
  static void Install();
  // The offset readers are told for a byte position of the text.
  static int OffsetIn(const PaneText& text, std::int64_t position);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;

  void selection(int index, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int index) override;
  void setSelection(int index, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  TextPane* Pane() const;
  int Offset(std::int64_t position) const;  // of a byte position
  std::int64_t Position(int offset) const;  // the byte position of an offset
  // The stretch of the given kind around the offset.
  void Around(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const;
};
