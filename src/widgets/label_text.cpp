#include "widgets/label_text.h"

#include "engine/search/result_lines.h"
#include "widgets/text_pane.h"

QString LabelText(std::string_view bytes) {
  return TextPane::DisplayText(MarkLineBreaks(bytes));
}
