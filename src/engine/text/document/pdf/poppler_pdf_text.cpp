/*
 * Serves PDF text by passing the bytes and limits straight to PdfText.
 */
#include "engine/text/document/pdf/poppler_pdf_text.h"

#include "engine/text/document/pdf/pdf_text.h"

DocumentText PopplerPdfText::Text(std::string_view bytes, const DocumentTextLimits& limits) {
  return PdfText(bytes, limits);
}
