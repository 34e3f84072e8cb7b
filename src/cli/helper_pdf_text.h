// The text of PDFs for the command line, from the helper program glimmerdex-pdf-text: started
// for each PDF by its path beside this program's binary or its installed path, never through a
// shell or PATH, the PDF's bytes handed over through a pipe, the text read back through another,
// within a time and a size limit; a cancel of the run ends it.
#pragma once

#include <string>

#include "engine/text/document/pdf_text_source.h"

class HelperPdfText final : public PdfTextSource {
 public:
  // helper: the program's path; see HelperPdfTextPath.
  explicit HelperPdfText(std::string helper) : helper_(std::move(helper)) {}

  DocumentText Text(std::string_view bytes, const DocumentTextLimits& limits) override;

 private:
  std::string helper_;
};

// The helper beside the running binary, else at its installed path; empty when neither is there.
std::string HelperPdfTextPath();
