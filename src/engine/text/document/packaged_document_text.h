// The text of a document packaged as a zip of XML parts: Office Open XML (docx, xlsx, pptx),
// OpenDocument (odt, ods, odp) and EPUB.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/text/document/document_kind.h"
#include "engine/text/document/document_outcome.h"
#include "engine/text/document/document_parts.h"

// containerSize bounds what the parts may unpack to: 100 times it, 4 GiB at the most.
DocumentText PackagedDocumentText(DocumentKind kind, DocumentParts& parts,
                                  std::uint64_t containerSize, const DocumentTextLimits& limits);

// From the document's bytes in memory.
DocumentText PackagedDocumentText(DocumentKind kind, std::string_view bytes,
                                  const DocumentTextLimits& limits);
