/*
 * Turns a path and a chain of member names into text for the viewer. ContainerTextOf opens the
 * file and sends a document straight to extraction; for a container it sets up the budget and the
 * outermost ArchiveReader. ChainReader then uses up the chain one name at a time, calling itself
 * through Nested for each container inside another, until the last member is decoded as a document
 * or as a plain file. Failures from the archive and document layers are translated into
 * ContainerTextOutcome on the way out, with no text attached.
 */
#include "engine/text/document/container_text.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "engine/io/archive/archive_reader.h"
#include "engine/io/archive/container_kind.h"
#include "engine/io/archive/container_walk.h"
#include "engine/io/archive/expansion_budget.h"
#include "engine/io/file_buffer.h"
#include "engine/text/document/document_kind.h"
#include "engine/text/document/document_text.h"
#include "engine/text/viewer_byte_filter.h"
#include "engine/text/viewer_text_loader.h"

namespace {

ContainerTextOutcome OutcomeOf(ContainerOutcome outcome) {
  switch (outcome) {
    case ContainerOutcome::Ok:
      return ContainerTextOutcome::Ok;
    case ContainerOutcome::Encrypted:
      return ContainerTextOutcome::Encrypted;
    case ContainerOutcome::Damaged:
      return ContainerTextOutcome::Damaged;
    case ContainerOutcome::TooDeep:
      return ContainerTextOutcome::TooDeep;
    // Both size stops look alike to the viewer. For a plain member MemberTooLarge doesn't get
    // here: ChainReader::Read reports it as a cut text.
    case ContainerOutcome::ExpansionLimit:
    case ContainerOutcome::MemberTooLarge:
      return ContainerTextOutcome::ExpansionLimit;
    case ContainerOutcome::Cancelled:
      return ContainerTextOutcome::Cancelled;
  }
  // Reached only by a value outside the enumerators; no default, so a compiler can point out a new
  // one.
  return ContainerTextOutcome::Damaged;
}

ContainerTextOutcome OutcomeOf(DocumentOutcome outcome) {
  switch (outcome) {
    case DocumentOutcome::Ok:
      return ContainerTextOutcome::Ok;
    case DocumentOutcome::NoText:
      return ContainerTextOutcome::NoText;
    case DocumentOutcome::Encrypted:
      return ContainerTextOutcome::Encrypted;
    case DocumentOutcome::Damaged:
      return ContainerTextOutcome::Damaged;
    case DocumentOutcome::ExpansionLimit:
      return ContainerTextOutcome::ExpansionLimit;
    case DocumentOutcome::Cancelled:
      return ContainerTextOutcome::Cancelled;
  }
  return ContainerTextOutcome::Damaged;
}

ContainerText Failed(ContainerTextOutcome outcome, int error = 0) {
  ContainerText text;
  text.Outcome = outcome;
  text.Error = error;
  return text;
}

bool IsContainerName(std::string_view name) {
  const ContainerKind kind = ContainerKindOf(name);
  return kind == ContainerKind::Archive || kind == ContainerKind::Compressed;
}

// A member's bytes, held whole, handed to the viewer's loader as a file's would be.
class HeldBytesReader final : public FileReader {
 public:
  // Only a view is kept: the bytes must outlive this reader and the loader that owns it.
  explicit HeldBytesReader(std::string_view bytes) : bytes_(bytes) {}

  std::int64_t Read(char* buffer, std::size_t size) override {
    // offset_ never passes the end, so substr can't throw; at the end it gives an empty piece and
    // Read returns 0. Ten bytes read by fours come as 4, 4, 2, 0.
    const std::string_view piece = bytes_.substr(offset_, size);
    std::copy(piece.begin(), piece.end(), buffer);
    offset_ += piece.size();
    return static_cast<std::int64_t>(piece.size());
  }
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::string_view bytes_;
  std::size_t offset_ = 0;
};

ContainerText DocumentTextOf(DocumentKind kind, std::string_view bytes,
                             const ContainerTextRequest& request) {
  const DocumentTextLimits limits{request.TextLimit, request.Cancel};
  // Without a PDF source the outcome is NoText, and ExtractDocumentText isn't called.
  if (kind == DocumentKind::Pdf && request.Pdf == nullptr)
    return Failed(ContainerTextOutcome::NoText);
  const DocumentText text = ExtractDocumentText(kind, bytes, limits, request.Pdf);
  if (text.outcome != DocumentOutcome::Ok) return Failed(OutcomeOf(text.outcome));
  // The viewer's line breaks and control characters, as for a file's text.
  ContainerText shown;
  ViewerByteFilter().Feed(text.text, shown.Text);
  shown.Format = DocumentFormatName(kind);
  return shown;
}

// The bytes through the viewer's own decoding: the encodings of files, RTF converted.
ContainerText FileTextOf(std::string_view bytes, std::string_view name, std::string_view format,
                         bool binary) {
  ViewerTextLoader loader(std::make_unique<HeldBytesReader>(bytes), name, binary);
  ContainerText shown;
  for (std::string piece; loader.NextPiece(piece);) shown.Text += piece;
  loader.Close();
  // For RTF the pieces gathered above are replaced by the converted text. This comes before the
  // encoding is asked for, which looks at the final text.
  if (loader.IsRtf()) shown.Text = loader.RtfText();
  shown.Format = format;
  // A binary member keeps the bare archive format, such as "zip"; otherwise a known encoding is
  // added, as in "zip: UTF-8".
  if (!binary) {
    const std::string_view encoding = loader.Encoding(shown.Text).EncodingLabel;
    if (!encoding.empty()) shown.Format += ": " + std::string(encoding);
  }
  return shown;
}

// Finds the chain's member in the open container whose name is containerName and gives its
// text; a compressed file's one member is taken without a name.
class ChainReader {
 public:
  explicit ChainReader(const ContainerTextRequest& request) : request_(request) {}

  // One step down the chain. For outer.zip with the chain "inner.zip", "a.txt", the first call
  // finds inner.zip and passes on the rest; the second finds a.txt with nothing left and decodes
  // it.
  ContainerText Read(ArchiveReader& reader, std::string_view containerName,
                     std::span<const std::string> chain) {
    const bool compressed = ContainerKindOf(containerName) == ContainerKind::Compressed;
    if (!compressed && chain.empty()) return Failed(ContainerTextOutcome::Missing);
    ArchiveMember member;
    // front() is reached only for an archive, whose chain was just found not empty. Find also
    // fails when the reader breaks off, so Outcome() tells a missing member from a failed read.
    if (!Find(reader, compressed ? std::string_view() : std::string_view(chain.front()), member))
      return Failed(reader.Outcome() == ContainerOutcome::Ok ? ContainerTextOutcome::Missing
                                                             : OutcomeOf(reader.Outcome()));
    if (!compressed) chain = chain.subspan(1);
    if (member.Encrypted) return Failed(ContainerTextOutcome::Encrypted);
    // An archive is opened only while names remain; as the chain's last name it is shown as its
    // raw bytes. A compressed file is opened even then, since its one member is never named.
    const bool nested =
        IsContainerName(member.Path) &&
        (!chain.empty() || ContainerKindOf(member.Path) == ContainerKind::Compressed);
    if (nested) return Nested(reader, member, chain);
    if (!chain.empty()) return Failed(ContainerTextOutcome::Missing);
    const DocumentKind document = DocumentKindOf(member.Path);
    if (document != DocumentKind::None) {
      FileBuffer bytes;
      // Read without the text limit, because a document can't be parsed from its first part alone;
      // the limit applies to the extracted text instead.
      const ContainerOutcome read = reader.ReadMember(bytes);
      if (read != ContainerOutcome::Ok) return Failed(OutcomeOf(read));
      return DocumentTextOf(document, bytes.View(), request_);
    }
    FileBuffer bytes;
    const ContainerOutcome read = reader.ReadMember(bytes, request_.TextLimit);
    // MemberTooLarge is no failure here: the bytes up to the limit are shown and Cut is set.
    if (read != ContainerOutcome::Ok && read != ContainerOutcome::MemberTooLarge)
      return Failed(OutcomeOf(read));
    ContainerText shown =
        FileTextOf(bytes.View(), member.Path, ContainerFormatName(containerName), request_.Binary);
    shown.Cut = read == ContainerOutcome::MemberTooLarge;
    return shown;
  }

 private:
  // name empty: the first regular member.
  static bool Find(ArchiveReader& reader, std::string_view name, ArchiveMember& member) {
    // Directories and other special members are passed over; of several members with the same path
    // the first is taken.
    while (reader.Next(member))
      if (member.RegularFile && (name.empty() || member.Path == name)) return true;
    return false;
  }

  // An archive inside: from memory when it is small enough, else pulled from the outer member.
  ContainerText Nested(ArchiveReader& outer, const ArchiveMember& member,
                       std::span<const std::string> chain) {
    if (!outer.CanOpenNested()) return Failed(ContainerTextOutcome::TooDeep);
    ArchiveReader inner(outer.NestedScope(), member.Path);
    FileBuffer bytes;
    // The stream callback below writes this during the later Read as well as during opening, so it
    // must live until Read has returned.
    ContainerOutcome outerStop = ContainerOutcome::Ok;
    ContainerOutcome opened;
    // A negative size means unknown and goes to the stream. It is tested before the cast, which
    // would turn it into a huge number.
    if (member.Size >= 0 && static_cast<std::uint64_t>(member.Size) <= kNestedInMemory) {
      outerStop = outer.ReadMember(bytes);
      opened = outerStop == ContainerOutcome::Ok ? inner.OpenMemory(bytes.View()) : outerStop;
    } else {
      // The inner archive pulls its bytes from the outer reader's current member, so outer must
      // not move on until Read is done.
      opened = inner.OpenStream([&](char* buffer, std::size_t size) {
        return outer.ReadSome(buffer, size, kNoSizeLimit, outerStop);
      });
    }
    if (opened != ContainerOutcome::Ok) return Failed(OutcomeOf(opened));
    ContainerText text = Read(inner, member.Path, chain);
    // When the outer member stopped the stream, its reason is the inner archive's too.
    if (outerStop != ContainerOutcome::Ok && text.Outcome != ContainerTextOutcome::Ok)
      return Failed(OutcomeOf(outerStop));
    return text;
  }

  const ContainerTextRequest& request_;
};

// The whole file, for a document or a container small enough to be read from memory.
bool ReadWhole(FileReader& reader, FileBuffer& bytes) {
  for (;;) {
    // Zero is the end of the file, a negative count an error. The error returns at once, so errno
    // still holds the reason for the caller.
    const std::int64_t got = reader.Read(bytes.Space(kReadChunk), kReadChunk);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.Grow(static_cast<std::size_t>(got));
  }
}

}  // namespace

bool ShowsContainerText(std::string_view fileName, std::span<const std::string> members,
                        bool searchDocuments) {
  // Members given settle it whatever the option says; an archive's own name without members gives
  // false.
  if (!members.empty()) return true;
  return searchDocuments && (DocumentKindOf(fileName) != DocumentKind::None ||
                             ContainerKindOf(fileName) == ContainerKind::Compressed);
}

ContainerText ContainerTextOf(FileSystem& files, const std::string& path,
                              std::span<const std::string> members,
                              const ContainerTextRequest& request) {
  const std::unique_ptr<FileReader> file = files.OpenRead(path);
  if (!file) return Failed(ContainerTextOutcome::Unreadable, errno);
  // Without a slash rfind gives npos, and npos + 1 wraps to 0: the whole path is the name.
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  const DocumentKind document = DocumentKindOf(name);
  const std::int64_t size = file->Size();
  FileBuffer bytes;
  // Documents are read whole at any size, containers only when the size is known and small enough.
  if (document != DocumentKind::None || (size >= 0 && size <= std::int64_t{kNestedInMemory})) {
    if (!ReadWhole(*file, bytes)) return Failed(ContainerTextOutcome::Unreadable, errno);
  }
  // Documents are packages too, but are asked about first and have no members to name.
  if (document != DocumentKind::None) {
    if (!members.empty()) return Failed(ContainerTextOutcome::Missing);
    return DocumentTextOf(document, bytes.View(), request);
  }
  if (!IsContainerName(name)) return Failed(ContainerTextOutcome::Missing);
  ExpansionBudget budget(size >= 0 ? static_cast<std::uint64_t>(size) : bytes.Size());
  ArchiveReader reader({&budget, 1, request.Cancel}, name);
  // Must be the same test as for reading above: otherwise OpenMemory would get an empty buffer, or
  // OpenFile a file already read to its end.
  const ContainerOutcome opened = size >= 0 && size <= std::int64_t{kNestedInMemory}
                                      ? reader.OpenMemory(bytes.View())
                                      : reader.OpenFile(*file);
  if (opened != ContainerOutcome::Ok) return Failed(OutcomeOf(opened));
  return ChainReader(request).Read(reader, name, members);
}
