// The text of a document of any kind from its bytes in memory: a PDF's through the PDF reader a
// caller hands in, the packaged kinds' through their XML parts.
#pragma once

#include <string_view>

#include "engine/text/document/document_kind.h"
#include "engine/text/document/document_outcome.h"
#include "engine/text/document/pdf_text_source.h"

// pdf reads the PDFs and must be given for one; a caller without it decides about a PDF first.
DocumentText ExtractDocumentText(DocumentKind kind, std::string_view bytes,
                                 const DocumentTextLimits& limits, PdfTextSource* pdf);
