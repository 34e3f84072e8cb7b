// Collects a document's text as it is parsed: the text of a paragraph's runs joined, a line break
// after each paragraph and each table or sheet row, a TAB between the cells of a row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DocumentTextSink {
 public:
  explicit DocumentTextSink(std::uint64_t limit) : limit_(limit) {}

  // Text as it stands (a docx run keeps its blanks).
  void Text(std::string_view text);
  // Markup text whose blank runs count as one blank, and none at a line's start or end.
  void FlowingText(std::string_view text);
  void Tab() { Text("\t"); }
  void LineBreak();
  void EndParagraph() { lineDue_ = true; }

  void StartRow();
  void StartCell();
  void EndRow();

  // Past the limit nothing more is kept.
  bool Full() const { return full_; }
  std::uint64_t Size() const { return text_.size(); }
  // Ends the last line.
  std::string Finish();

 private:
  void Append(std::string_view text);

  std::uint64_t limit_;
  std::string text_;
  bool lineDue_ = false;
  bool blankDue_ = false;
  bool full_ = false;
  // Cells begun in each open row; tables nest.
  std::vector<std::uint32_t> rowCells_;
};
