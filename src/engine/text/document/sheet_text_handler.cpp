/*
 * Turns the XML events of a spreadsheet's parts into text. SharedStringsHandler gathers the
 * numbered strings, and SheetTextHandler then walks a sheet, so the strings must be complete
 * before the sheet is parsed. A plain or shared cell's value is collected in value_ and resolved
 * when the cell ends, whereas inline text goes to the sink as it arrives.
 */
#include "engine/text/document/sheet_text_handler.h"

#include <charconv>

namespace {

// A cell holds at most 32,767 characters, four bytes each at the most in UTF-8.
constexpr std::size_t kValueLimit = 4 * 32'767;

}  // namespace

void SharedStringsHandler::StartElement(std::string_view name, const char**) {
  if (name == "si") {
    inItem_ = true;
    // Cells name a string by its position, so an item without text still takes a place; skipping
    // it would shift every later index.
    strings_.emplace_back();
  } else if (name == "rPh") {
    ++phoneticDepth_;
  } else if (name == "t") {
    ++textDepth_;
  }
}

void SharedStringsHandler::EndElement(std::string_view name) {
  if (name == "si")
    inItem_ = false;
  else if (name == "rPh" && phoneticDepth_ > 0)
    --phoneticDepth_;
  else if (name == "t" && textDepth_ > 0)
    --textDepth_;
}

void SharedStringsHandler::Characters(std::string_view text) {
  if (!inItem_ || textDepth_ == 0 || phoneticDepth_ > 0 || full_) return;
  // size_ never exceeds limit_, so the subtraction cannot wrap. With a limit of 10 and 8 held, a
  // piece of 3 is dropped whole and sets full_, which Stop() reports.
  if (text.size() > limit_ - size_) {
    full_ = true;
    return;
  }
  size_ += text.size();
  strings_.back().append(text);
}

void SheetTextHandler::StartElement(std::string_view name, const char** attributes) {
  if (name == "row") {
    sink_.StartRow();
  } else if (name == "c") {
    sink_.StartCell();
    inCell_ = true;
    sharedCell_ = AttributeOf(attributes, "t") == "s";
    value_.clear();
  } else if (inCell_ && name == "v") {
    inValue_ = true;
  } else if (inCell_ && name == "t") {
    ++inlineTextDepth_;  // within <is>, an inline string
  }
}

void SheetTextHandler::EndElement(std::string_view name) {
  if (name == "row") {
    sink_.EndRow();
  } else if (name == "c") {
    inCell_ = false;
    if (!sharedCell_) {
      sink_.Text(value_);
      return;
    }
    // The whole value must be a number inside the list: with 5 strings, "4" gives the last, while
    // "5", "4x" or an empty value adds no text.
    std::size_t index = 0;
    auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
    if (error == std::errc() && end == value_.data() + value_.size() &&
        index < sharedStrings_.size())
      sink_.Text(sharedStrings_[index]);
  } else if (name == "v") {
    inValue_ = false;
  } else if (name == "t" && inlineTextDepth_ > 0) {
    --inlineTextDepth_;
  } else if (name == "sheetData") {
    sink_.EndParagraph();
  }
}

void SheetTextHandler::Characters(std::string_view text) {
  if (inValue_) {
    // A value may come in several pieces, so they are joined until the cell ends, cut at the
    // limit.
    if (value_.size() < kValueLimit) value_.append(text.substr(0, kValueLimit - value_.size()));
  } else if (inlineTextDepth_ > 0) {
    sink_.Text(text);
  }
}
