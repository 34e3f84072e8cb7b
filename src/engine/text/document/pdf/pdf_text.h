// The text of a PDF's pages through poppler. Kept apart from the engine's library because
// poppler comes only as a shared library and the command line is linked statically.
#pragma once

#include <string_view>

#include "engine/text/document/document_outcome.h"

// Each page's text, a line break after each page. The cancel flag is looked at between pages;
// one page's text is made in one call that cannot be interrupted.
DocumentText PdfText(std::string_view bytes, const DocumentTextLimits& limits);
