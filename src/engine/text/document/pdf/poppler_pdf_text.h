// The PDF text source over poppler in this process, for the window, which links poppler anyway.
#pragma once

#include "engine/text/document/pdf_text_source.h"

class PopplerPdfText final : public PdfTextSource {
 public:
  DocumentText Text(std::string_view bytes, const DocumentTextLimits& limits) override;
};
