#include "engine/search/container_content.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/io/archive/archive_reader.h"
#include "engine/io/archive/container_outcome.h"
#include "engine/io/archive/container_walk.h"
#include "engine/io/file_buffer.h"
#include "engine/io/read_sizes.h"
#include "engine/search/read_rule.h"
#include "engine/search/result_lines.h"
#include "engine/text/document/document_kind.h"
#include "engine/text/document/document_text.h"

namespace {

// The members stream through the search, so a small archive of repetitive text may unpack to
// more than 100 times its size without holding more memory.
constexpr std::uint64_t kExpansionFloor = std::uint64_t{64} << 20;
// A container up to this size is read into memory; a larger archive is pulled from the file,
// seeking where the file can (a 7z has its index at its end), and a larger document left out.
constexpr std::int64_t kContainerInMemory = std::int64_t{256} << 20;

std::uint64_t MemberSizeLimit(const SearchOptions& options) {
  return options.LargeFiles ? kNoSizeLimit : static_cast<std::uint64_t>(kSizeLimit);
}

FileSkip SkipOf(ContainerOutcome outcome) {
  switch (outcome) {
    case ContainerOutcome::Encrypted:
      return FileSkip::Encrypted;
    case ContainerOutcome::Damaged:
      return FileSkip::Damaged;
    case ContainerOutcome::TooDeep:
      return FileSkip::TooDeep;
    case ContainerOutcome::ExpansionLimit:
      return FileSkip::ExpansionLimit;
    case ContainerOutcome::MemberTooLarge:
      return FileSkip::TooLarge;
    case ContainerOutcome::Ok:
    case ContainerOutcome::Cancelled:
      break;
  }
  return FileSkip::None;
}

FileSkip SkipOf(DocumentOutcome outcome) {
  switch (outcome) {
    case DocumentOutcome::NoText:
      return FileSkip::NoText;
    case DocumentOutcome::Encrypted:
      return FileSkip::Encrypted;
    case DocumentOutcome::Damaged:
      return FileSkip::Damaged;
    case DocumentOutcome::ExpansionLimit:
      return FileSkip::ExpansionLimit;
    case DocumentOutcome::Ok:
    case DocumentOutcome::Cancelled:
      break;
  }
  return FileSkip::None;
}

ContentCheck Skip(FileSkip reason) {
  ContentCheck check;
  check.Skipped = reason;
  return check;
}

bool IsCompressedName(std::string_view name) {
  return ContainerKindOf(name) == ContainerKind::Compressed;
}

// The chain as results show it: the one member of a compressed file is that file itself, so
// its name, made from the file's, is left out.
std::vector<std::string> ShownChain(bool outerCompressed, std::span<const std::string> chain) {
  std::vector<std::string> shown;
  bool skipNext = outerCompressed;
  for (const std::string& member : chain) {
    if (!skipNext) shown.push_back(member);
    skipNext = IsCompressedName(member);
  }
  return shown;
}

// An archive member's bytes read as a file's, piece by piece, events let run between pieces.
class MemberFileReader final : public FileReader {
 public:
  MemberFileReader(ArchiveReader& archive, std::int64_t size, std::uint64_t limit, SearchHost& host)
      : archive_(archive), size_(size), limit_(limit), host_(host) {}

  std::int64_t Read(char* buffer, std::size_t size) override {
    host_.ProcessMessages();
    const std::int64_t got = archive_.ReadSome(buffer, size, limit_, stopped_);
    if (got < 0) errno = EIO;
    return got;
  }
  std::int64_t Size() override { return size_; }
  ContainerOutcome Stopped() const { return stopped_; }

 private:
  ArchiveReader& archive_;
  std::int64_t size_;
  std::uint64_t limit_;
  SearchHost& host_;
  ContainerOutcome stopped_ = ContainerOutcome::Ok;
};

// Goes through one outermost file: its members, or its text when it is a document.
class ContainerSearch final : public MemberVisitor {
 public:
  // progress: the file drives the file progress, a step per member.
  ContainerSearch(SearchContext& context, const std::string& path, const SearchOptions& options,
                  bool progress, ContentCheck& check, ContainerFindings& found)
      : context_(context),
        path_(path),
        options_(options),
        progress_(progress),
        outerCompressed_(IsCompressedName(NamePart(path))),
        check_(check),
        found_(found) {}

  void Member(std::span<const std::string> chain, const ArchiveMember& member,
              ArchiveReader& reader) override {
    context_.Host.ProcessMessages();
    if (Cancelled()) return;
    if (progress_) context_.Host.AdvanceFileProgress();
    std::vector<std::string> shown = ShownChain(outerCompressed_, chain);
    TestName(chain, shown);
    const ContentCheck found = IsDocumentName(member.Path) ? DocumentMember(shown, member, reader)
                                                           : FileMember(shown, member, reader);
    if (Cancelled()) return;
    found_.MemberSkips.Count(found.Skipped);
    if (!found.Matched) return;
    if (shown.empty()) {
      check_.Matched = true;
      check_.IsBinary = found.IsBinary;
    } else {
      found_.MemberHits.push_back({std::move(shown), found.IsBinary});
    }
  }

  void Archive(std::span<const std::string> chain) override {
    TestName(chain, ShownChain(outerCompressed_, chain));
  }

  void Stopped(std::span<const std::string> chain, ContainerOutcome outcome) override {
    const FileSkip reason = SkipOf(outcome);
    if (reason == FileSkip::None) return;
    std::vector<std::string> shown = ShownChain(outerCompressed_, chain);
    if (outcome == ContainerOutcome::Damaged) Damaged(shown);
    // The budget is the outermost file's: running out of it stops the whole file.
    if (chain.empty() || outcome == ContainerOutcome::ExpansionLimit)
      check_.Skipped = reason;
    else
      found_.MemberSkips.Count(reason);
  }

  // A document's text, judged as a file's content; chain: where it lies, empty for the file.
  ContentCheck Document(DocumentKind kind, std::string_view bytes,
                        const std::vector<std::string>& chain) {
    const DocumentTextLimits limits{MemberSizeLimit(options_), &context_.State.CancelRequested,
                                    [this] { context_.Host.ProcessMessages(); }};
    if (kind == DocumentKind::Pdf && !context_.Query.Pdf) return Skip(FileSkip::ArchiveOrOffice);
    const DocumentText text = ExtractDocumentText(kind, bytes, limits, context_.Query.Pdf);
    if (text.outcome == DocumentOutcome::Damaged) Damaged(chain);
    if (text.outcome != DocumentOutcome::Ok) return Skip(SkipOf(text.outcome));
    return JudgeDocumentText(context_, text.text);
  }

  bool Cancelled() const { return context_.State.CancelRequested; }

 private:
  bool IsCompressedMember(std::span<const std::string> chain) const {
    return chain.size() == 1 ? outerCompressed_ : IsCompressedName(chain[chain.size() - 2]);
  }

  // The one member of a compressed file has the file's own name, tested with the file.
  void TestName(std::span<const std::string> chain, const std::vector<std::string>& shown) {
    if (!IsCompressedMember(chain) &&
        context_.Matcher.FileNameMatches(NamePart(chain.back()), options_))
      found_.MemberNameHits.push_back(shown);
  }

  void Damaged(std::span<const std::string> chain) {
    context_.Host.AppendLine(Pane::Names,
                             ContainerFailureLine(context_.State.StartDirectory, path_, chain,
                                                  OutcomeLabel(ContainerOutcome::Damaged)));
  }

  // Why a member's read stopped, when the member alone stopped: the container's own stop is
  // told for the container.
  ContentCheck MemberStop(const std::vector<std::string>& chain, ArchiveReader& reader,
                          ContainerOutcome stopped) {
    if (reader.Outcome() != ContainerOutcome::Ok) return {};
    if (stopped == ContainerOutcome::Damaged) Damaged(chain);
    return Skip(SkipOf(stopped));
  }

  ContentCheck FileMember(const std::vector<std::string>& chain, const ArchiveMember& member,
                          ArchiveReader& reader) {
    if (member.Encrypted) return Skip(FileSkip::Encrypted);
    const std::uint64_t limit = MemberSizeLimit(options_);
    if (member.Size == 0) return {};
    if (member.Size > 0 && static_cast<std::uint64_t>(member.Size) > limit)
      return Skip(FileSkip::TooLarge);
    MemberFileReader file(reader, member.Size, limit, context_.Host);
    int readError = 0;
    const ContentCheck check =
        JudgeOpenFile(context_, file, member.Size, member.Path, false, readError);
    if (readError == 0) return check;
    return MemberStop(chain, reader, file.Stopped());
  }

  ContentCheck DocumentMember(const std::vector<std::string>& chain, const ArchiveMember& member,
                              ArchiveReader& reader) {
    if (member.Encrypted) return Skip(FileSkip::Encrypted);
    const std::uint64_t limit = MemberSizeLimit(options_);
    if (member.Size > 0 && static_cast<std::uint64_t>(member.Size) > limit)
      return Skip(FileSkip::TooLarge);
    FileBuffer bytes;
    const ContainerOutcome read = reader.ReadMember(
        [&](std::string_view piece) {
          std::memcpy(bytes.Space(piece.size()), piece.data(), piece.size());
          bytes.Grow(piece.size());
          context_.Host.ProcessMessages();
          return !Cancelled();
        },
        limit);
    if (read != ContainerOutcome::Ok) return MemberStop(chain, reader, read);
    if (Cancelled()) return {};
    return Document(DocumentKindOf(member.Path), bytes.View(), chain);
  }

  SearchContext& context_;
  const std::string& path_;
  const SearchOptions options_;
  const bool progress_;
  const bool outerCompressed_;
  ContentCheck& check_;
  ContainerFindings& found_;
};

// Reads the rest of an open file into bytes, which holds its first ones; false on a read error.
// progress: a step per chunk, and events let run between chunks; a cancel ends the reading
// early (the caller looks at it).
bool ReadWhole(SearchContext& context, FileReader& reader, std::int64_t size, bool progress,
               FileBuffer& bytes) {
  bytes.Reserve(static_cast<std::size_t>(size) + kReadPiece);
  for (;;) {
    const std::int64_t got = reader.Read(bytes.Space(kReadChunk), kReadChunk);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.Grow(static_cast<std::size_t>(got));
    if (progress) {
      context.Host.AdvanceFileProgress();
      context.Host.ProcessMessages();
      if (context.State.CancelRequested) return true;
    }
  }
}

}  // namespace

ContentCheck CheckContainerContent(SearchContext& context, const std::string& directory,
                                   const std::string& fileName, StartBatch* ahead) {
  SearchHost& host = context.Host;
  const std::string path = directory + fileName;
  const SearchOptions options = host.Options();

  // The whole file read ahead with the others of its batch, or the file opened here.
  const StartRead* first = ahead ? ahead->For(directory, fileName) : nullptr;
  std::string_view bytes;
  std::unique_ptr<FileReader> reader;
  std::int64_t size = 0;
  if (first && first->Whole()) {
    size = first->Result;
    bytes = {first->Buffer, static_cast<std::size_t>(size)};
  } else {
    reader = context.Files.OpenRead(path);
    if (!reader) return OpenFailureCheck(context, path, errno);
    size = reader->Size();
  }
  if (size == 0) return {};
  ShowFileSize(context, fileName, size);
  // An empty primary text is in no content; opening told all that reading could.
  if (context.Query.PrimaryText.empty()) return {};

  const bool progress = size > kProgressThreshold;
  ContentCheck check;
  auto found = std::make_shared<ContainerFindings>();
  ContainerSearch search(context, path, options, progress, check, *found);
  if (progress) host.StartFileProgress(size);
  struct EndProgress {
    SearchHost& Host;
    bool Shown;
    ~EndProgress() {
      if (Shown) Host.EndFileProgress();
    }
  } endProgress{host, progress};
  FileBuffer held;
  const bool document = IsDocumentName(fileName);
  // A reader ahead leaves a file with progress to the search, which it tells by a cancel.
  if (search.Cancelled()) return {};
  if (!bytes.data() && size <= kContainerInMemory) {
    if (!ReadWhole(context, *reader, size, progress, held))
      return ReadFailureCheck(context, path, errno);
    if (search.Cancelled()) return {};
    bytes = held.View();
    reader.reset();
  }
  if (document) {
    if (!bytes.data()) return Skip(FileSkip::TooLarge);
    check = search.Document(DocumentKindOf(fileName), bytes, {});
  } else {
    ExpansionBudget budget(static_cast<std::uint64_t>(size), kExpansionFloor);
    ArchiveReader archive({&budget, 1, &context.State.CancelRequested}, fileName);
    const ContainerOutcome opened =
        bytes.data() ? archive.OpenMemory(bytes) : archive.OpenFile(*reader, [&] {
          host.ProcessMessages();
          if (progress) host.AdvanceFileProgress();
        });
    if (opened == ContainerOutcome::Ok)
      WalkMembers(archive, search, MemberSizeLimit(options));
    else
      search.Stopped({}, opened);
  }
  // A check cancelled part way says nothing, as for a file.
  if (search.Cancelled()) return {};
  if (!document) check.Container = std::move(found);
  return check;
}
