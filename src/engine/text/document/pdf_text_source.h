// Where a search gets the text of a PDF. The engine has no PDF reader of its own: the window
// hands in one over poppler, the command line one that asks a helper program, so that the
// statically linked command line needs no shared library for it.
#pragma once

#include <string_view>

#include "engine/text/document/document_outcome.h"

class PdfTextSource {
 public:
  virtual ~PdfTextSource() = default;
  // Each page's text, a line break after each page, as PdfText gives it. Called from the
  // search's readers at once, each with a PDF of its own.
  virtual DocumentText Text(std::string_view bytes, const DocumentTextLimits& limits) = 0;
};
