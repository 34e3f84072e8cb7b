#include "engine/text/document/pdf/pdf_text.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>
#include <mutex>

namespace {

// poppler writes its complaints about broken files to stderr unless told otherwise; a search
// over a tree of PDFs would fill the terminal with them.
void IgnorePopplerMessage(const std::string&, void*) {}

void SilencePoppler() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function(IgnorePopplerMessage, nullptr); });
}

bool IsBlank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
}

// poppler ends a page with a line break and a form feed; a page ends with one line break here.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DocumentText PdfText(std::string_view bytes, const DocumentTextLimits& limits) {
  SilencePoppler();
  if (bytes.size() > static_cast<std::size_t>(INT_MAX))
    return {DocumentOutcome::ExpansionLimit, {}};
  std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!document) return {DocumentOutcome::Damaged, {}};
  if (document->is_locked()) return {DocumentOutcome::Encrypted, {}};

  DocumentText result;
  const int pages = document->pages();
  for (int i = 0; i < pages; ++i) {
    if (limits.betweenPieces) limits.betweenPieces();
    if (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed))
      return {DocumentOutcome::Cancelled, {}};
    std::unique_ptr<poppler::page> page(document->create_page(i));
    if (!page) continue;
    poppler::byte_array utf8 = page->text().to_utf8();
    std::string_view text = WithoutTrailingBlanks(std::string_view(utf8.data(), utf8.size()));
    if (text.empty()) continue;
    if (text.size() + 1 > limits.textLimit - result.text.size())
      return {DocumentOutcome::ExpansionLimit, {}};
    result.text.append(text);
    result.text += '\n';
  }
  if (result.text.empty()) return {DocumentOutcome::NoText, {}};
  return result;
}
