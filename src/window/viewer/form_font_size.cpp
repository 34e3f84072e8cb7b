// The viewer's font size, in pixels from 1 to 30, shown in the status bar.
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

constexpr int kSmallestFontSize = 1;
constexpr int kLargestFontSize = 30;

}  // namespace

void TFormMain::SpeedButtonBigClick() {
  const int size = RichEdit3->FontSize();
  if (size < kLargestFontSize) SetViewerFontSize(size + 1);
}

void TFormMain::SpeedButtonSmlClick() {
  const int size = RichEdit3->FontSize();
  if (size > kSmallestFontSize) SetViewerFontSize(size - 1);
}

void TFormMain::SetViewerFontSize(int pixels) {
  RichEdit3->SetFontSize(pixels);
  SetStatusPanel(StatusPanel::FontSize, QString::number(pixels) + "px");
}
