/*
 * Serves a zip's parts by name through libarchive. The factories list the part names into names_
 * once; a later Read opens a fresh archive handle, walks the headers to the named part and hands
 * its unpacked bytes to a callback in pieces of up to 64 KiB. A descriptor of 0 or more selects
 * the file, otherwise the memory view is read. Reads share scratch_ and the descriptor's offset,
 * so those of one object must run one after another.
 */
#include "engine/text/document/document_zip_parts.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

namespace {

// A document has a few dozen parts; a directory of many more is no document.
constexpr std::size_t kPartCountLimit = 100'000;
constexpr std::size_t kPieceSize = 64 * 1024;

struct ArchiveCloser {
  void operator()(struct archive* a) const { archive_read_free(a); }
};
using ArchiveHandle = std::unique_ptr<struct archive, ArchiveCloser>;

}  // namespace

// The result is non-null even when opening comes back Damaged, and may then hold a partial list of
// names, so test opening before using it.
std::unique_ptr<ZipDocumentParts> ZipDocumentParts::FromMemory(std::string_view bytes,
                                                               Opening& opening) {
  std::unique_ptr<ZipDocumentParts> parts(new ZipDocumentParts(bytes, -1));
  opening = parts->ListNames();
  return parts;
}

std::unique_ptr<ZipDocumentParts> ZipDocumentParts::FromDescriptor(int fd, Opening& opening) {
  std::unique_ptr<ZipDocumentParts> parts(new ZipDocumentParts({}, fd));
  opening = parts->ListNames();
  return parts;
}

ZipDocumentParts::~ZipDocumentParts() = default;

// Each read opens the zip afresh: the seekable reader then finds a part through the central
// directory without unpacking the parts before it.
struct archive* ZipDocumentParts::OpenArchive() {
  struct archive* a = archive_read_new();
  if (a == nullptr) return nullptr;
  archive_read_support_format_zip_seekable(a);
  int opened;
  if (fd_ >= 0) {
    // An earlier read leaves the offset elsewhere, and libarchive starts a descriptor at its
    // current position.
    if (lseek(fd_, 0, SEEK_SET) != 0) {
      archive_read_free(a);
      return nullptr;
    }
    opened = archive_read_open_fd(a, fd_, kPieceSize);
  } else {
    opened = archive_read_open_memory(a, bytes_.data(), bytes_.size());
  }
  if (opened != ARCHIVE_OK) {
    archive_read_free(a);
    return nullptr;
  }
  return a;
}

ZipDocumentParts::Opening ZipDocumentParts::ListNames() {
  ArchiveHandle a(OpenArchive());
  if (!a) return Opening::Damaged;
  struct archive_entry* entry;
  for (;;) {
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    // A warning still leaves a usable header, so the listing goes on.
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return Opening::Damaged;
    const char* name = archive_entry_pathname(entry);
    if (name == nullptr) continue;
    if (names_.size() == kPartCountLimit) return Opening::Damaged;
    names_.emplace_back(name);
  }
  return Opening::Ok;
}

PartRead ZipDocumentParts::Read(std::string_view name, std::uint64_t cap,
                                const std::function<bool(std::string_view)>& consume,
                                std::uint64_t& bytesRead) {
  bytesRead = 0;
  ArchiveHandle a(OpenArchive());
  if (!a) return PartRead::Damaged;
  struct archive_entry* entry;
  for (;;) {
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) return PartRead::Missing;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return PartRead::Damaged;
    const char* entryName = archive_entry_pathname(entry);
    // Where two entries share a name, the first one is read.
    if (entryName != nullptr && name == entryName) break;
  }
  if (archive_entry_is_encrypted(entry)) return PartRead::Encrypted;
  scratch_.resize(kPieceSize);
  for (;;) {
    la_ssize_t n = archive_read_data(a.get(), scratch_.data(), scratch_.size());
    if (n == 0) return PartRead::Ok;
    if (n < 0) return PartRead::Damaged;
    std::uint64_t piece = static_cast<std::uint64_t>(n);
    // bytesRead stays at or below cap, so the subtraction cannot wrap. With a cap of 100,000, a
    // second piece of 65,536 exceeds the 34,464 left, is cut to that and consumed, and then
    // TooLarge is returned; a part of exactly 100,000 bytes ends in Ok.
    bool over = piece > cap - bytesRead;
    if (over) piece = cap - bytesRead;
    bytesRead += piece;
    if (piece > 0 && !consume(std::string_view(scratch_.data(), piece))) return PartRead::Stopped;
    if (over) return PartRead::TooLarge;
  }
}
