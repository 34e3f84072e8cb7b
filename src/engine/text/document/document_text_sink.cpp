#include "engine/text/document/document_text_sink.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void DocumentTextSink::Append(std::string_view text) {
  if (full_) return;
  if (text.size() > limit_ - text_.size()) {
    full_ = true;
    return;
  }
  text_.append(text);
}

void DocumentTextSink::Text(std::string_view text) {
  if (text.empty()) return;
  if (lineDue_ && !text_.empty()) Append("\n");
  if (blankDue_) Append(" ");
  lineDue_ = blankDue_ = false;
  Append(text);
}

void DocumentTextSink::FlowingText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      while (i < text.size() && IsBlank(text[i])) ++i;
      bool atLineStart = lineDue_ || text_.empty() || text_.back() == '\n' || text_.back() == '\t';
      if (!atLineStart) blankDue_ = true;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    Text(text.substr(i, end - i));
    i = end;
  }
}

void DocumentTextSink::LineBreak() {
  blankDue_ = false;
  lineDue_ = false;
  Append("\n");
}

void DocumentTextSink::StartRow() {
  // A row starts a line at once: a TAB of its second cell must not swallow the break.
  if (!text_.empty() && text_.back() != '\n') Append("\n");
  lineDue_ = blankDue_ = false;
  rowCells_.push_back(0);
}

void DocumentTextSink::StartCell() {
  if (rowCells_.empty()) return;  // a cell outside a row: taken as plain paragraphs
  if (rowCells_.back()++ > 0) {
    // The previous cell's last paragraph ends at the TAB, not with a line of its own.
    lineDue_ = blankDue_ = false;
    Append("\t");
  }
}

void DocumentTextSink::EndRow() {
  if (!rowCells_.empty()) rowCells_.pop_back();
  lineDue_ = true;
  blankDue_ = false;
}

std::string DocumentTextSink::Finish() {
  if (lineDue_ && !text_.empty()) Append("\n");
  lineDue_ = blankDue_ = false;
  return std::move(text_);
}
