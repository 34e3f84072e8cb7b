// A read-only text pane that keeps its text as lines of bytes and speaks in byte positions
// (a line break counts as two, CR LF), while the widget shows the bytes as text.
#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextPane : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextPane(QWidget* parent = nullptr);

  // Lines. A CR LF pair, a lone CR or a lone LF inside the appended bytes starts a new line.
  void AppendLine(std::string_view bytes);
  void ClearLines();
  int LineCount() const;
  std::string Line(int index) const;
  // Whole text: lines joined by CR LF.
  std::string Text() const;
  void SetText(std::string_view bytes);

  // Positions are byte offsets into Text().
  int LinePosition(int line) const;  // position of the line's first byte
  int LineOfPosition(int position) const;
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int position);  // collapses the selection
  void SetSelection(int start, int length);
  int CaretLine() const;
  int CaretColumn() const;

  // Painting and notifications.
  void SuspendPainting();
  void ResumePainting();
  void SetNotificationsEnabled(bool enabled);
  void SetTextLimit(std::int64_t characters);
  std::int64_t TextLimit() const;

  // Brings the widget up to date with lines appended since the last call. Runs by itself at the
  // next pass of the event loop and before any call that reads or moves the widget's cursor.
  void FlushPending();

 signals:
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void MouseDown();  // after the caret moved to the clicked place
  void FocusGained();
  void FocusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Internal representation is the implementer's; these members are a suggestion.
  std::vector<std::string> lines_;
  std::vector<std::int64_t> lineStarts_;  // byte position of each line
  int flushedLines_ = 0;
  bool flushScheduled_ = false;
  std::int64_t textLimit_ = 0;
};
