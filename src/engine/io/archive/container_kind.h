// Which files are containers by their names: archives and compressed files, whose members are
// searched like files, and documents, whose text is extracted by the document readers.
#pragma once

#include <cstdint>
#include <string_view>

enum class ContainerKind : std::uint8_t {
  None,        // a plain file
  Archive,     // many members: zip, 7z, rar, tar (also compressed), cpio, iso
  Compressed,  // one compressed file (gz, bz2, xz, zst, lz4): its one member is the file inside
  Document,    // an office document, an e-book or a PDF: not opened as an archive here
};

// By the name's ending, ASCII case ignored.
ContainerKind ContainerKindOf(std::string_view fileName);

inline bool IsDocumentName(std::string_view fileName) {
  return ContainerKindOf(fileName) == ContainerKind::Document;
}

// The format an archive or a compressed file has by its name, as its ending is written in lower
// case without the dot ("zip", "tar.gz", "gz"); empty for any other name.
std::string_view ContainerFormatName(std::string_view fileName);

// The name of a compressed file's one member: its name without the compression suffix (the name
// itself when it has none, or when nothing would be left).
std::string_view CompressedMemberName(std::string_view fileName);
