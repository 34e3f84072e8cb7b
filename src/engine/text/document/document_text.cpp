/*
 * Sends a PDF to the caller's reader and other kinds to the package extractor, which does without
 * pdf.
 */
#include "engine/text/document/document_text.h"

#include "engine/text/document/packaged_document_text.h"

DocumentText ExtractDocumentText(DocumentKind kind, std::string_view bytes,
                                 const DocumentTextLimits& limits, PdfTextSource* pdf) {
  if (kind == DocumentKind::Pdf) return pdf->Text(bytes, limits);
  return PackagedDocumentText(kind, bytes, limits);
}
