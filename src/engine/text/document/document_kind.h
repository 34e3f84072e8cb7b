// The document formats whose text is searched and shown instead of their raw bytes.
#pragma once

#include <cstdint>
#include <string_view>

enum class DocumentKind : std::uint8_t { None, Docx, Xlsx, Pptx, Odt, Ods, Odp, Epub, Pdf };

// By the file name's extension, ignoring ASCII case; None for every other file.
DocumentKind DocumentKindOf(std::string_view fileName);

// The name the viewer shows for the format ("DOCX", "PDF"); empty for None.
std::string_view DocumentFormatName(DocumentKind kind);
