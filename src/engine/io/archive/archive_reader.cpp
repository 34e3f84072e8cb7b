#include "engine/io/archive/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <errno.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/io/file_buffer.h"
#include "engine/io/file_system.h"

namespace {

// Small enough that even a piece of the most compressible input, which inflates about a thousand
// times, is worked through well within the time a cancel may take.
constexpr std::size_t kInputPiece = 64 * 1024;

using SupportFunction = int (*)(archive*);

constexpr std::array<SupportFunction, 8> kFormats = {
    archive_read_support_format_zip,     archive_read_support_format_7zip,
    archive_read_support_format_rar,     archive_read_support_format_rar5,
    archive_read_support_format_tar,     archive_read_support_format_cpio,
    archive_read_support_format_iso9660, archive_read_support_format_raw};
constexpr std::array<SupportFunction, 5> kFilters = {
    archive_read_support_filter_gzip, archive_read_support_filter_bzip2,
    archive_read_support_filter_xz, archive_read_support_filter_zstd,
    archive_read_support_filter_lz4};

// The filters the library decodes itself. A filter it was built without would run an outside
// program on the file's bytes, which is left out.
const std::array<bool, kFilters.size()>& InLibraryFilters() {
  static const std::array<bool, kFilters.size()> inLibrary = [] {
    std::array<bool, kFilters.size()> result{};
    for (std::size_t i = 0; i < kFilters.size(); ++i) {
      archive* probe = archive_read_new();
      result[i] = probe && kFilters[i](probe) == ARCHIVE_OK;
      archive_read_free(probe);
    }
    return result;
  }();
  return inLibrary;
}

bool IsEncrypted(archive_entry* entry) {
  return archive_entry_is_data_encrypted(entry) > 0 ||
         archive_entry_is_metadata_encrypted(entry) > 0;
}

// Names in archives come in many encodings (UTF-16 in 7z, UTF-8 flagged in zip and pax). The
// library converts them to the thread's locale, and in the C locale the program runs in, fails for
// every name that is not ASCII. While the library works on this thread it sees a UTF-8 locale,
// so every name arrives as UTF-8 (or as its stored bytes where the archive does not say).
class Utf8Names {
 public:
  Utf8Names() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (utf8) previous_ = uselocale(utf8);
  }
  ~Utf8Names() {
    if (previous_) uselocale(previous_);
  }
  Utf8Names(const Utf8Names&) = delete;
  Utf8Names& operator=(const Utf8Names&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace

// The library's callbacks, which pull the container's bytes from where they are.
struct ArchiveCallbacks {
  static la_ssize_t Read(archive*, void* client, const void** buffer) {
    auto* reader = static_cast<ArchiveReader*>(client);
    if (!reader->Affordable()) return ARCHIVE_FATAL;
    if (reader->memory_.data()) {
      std::size_t left = reader->memory_.size() - reader->memoryOffset_;
      std::size_t size = std::min(left, kInputPiece);
      *buffer = reader->memory_.data() + reader->memoryOffset_;
      reader->memoryOffset_ += size;
      return static_cast<la_ssize_t>(size);
    }
    std::int64_t got = reader->read_(reader->input_.data(), reader->input_.size());
    *buffer = reader->input_.data();
    return got < 0 ? ARCHIVE_FATAL : static_cast<la_ssize_t>(got);
  }

  static la_int64_t Seek(archive*, void* client, la_int64_t offset, int whence) {
    auto* reader = static_cast<ArchiveReader*>(client);
    if (reader->memory_.data()) {
      auto size = static_cast<la_int64_t>(reader->memory_.size());
      la_int64_t base = whence == SEEK_SET   ? 0
                        : whence == SEEK_CUR ? static_cast<la_int64_t>(reader->memoryOffset_)
                                             : size;
      la_int64_t target = base + offset;
      if (target < 0 || target > size) return ARCHIVE_FATAL;
      reader->memoryOffset_ = static_cast<std::size_t>(target);
      return target;
    }
    const std::int64_t at = reader->seek_(offset, whence);
    return at < 0 ? ARCHIVE_FATAL : at;
  }
};

ArchiveReader::ArchiveReader(ContainerScope scope, std::string_view fileName)
    : scope_(scope), fileName_(fileName.substr(fileName.find_last_of('/') + 1)) {}

ArchiveReader::~ArchiveReader() {
  Utf8Names names;
  if (archive_) archive_read_free(archive_);
}

ContainerOutcome ArchiveReader::Prepare() {
  if (archive_) return Fail(ContainerOutcome::Damaged);  // opened twice
  if (scope_.Depth > kMaxContainerDepth) return Fail(ContainerOutcome::TooDeep);
  if (scope_.Budget->Exhausted()) return Fail(ContainerOutcome::ExpansionLimit);
  archive_ = archive_read_new();
  if (!archive_) return Fail(ContainerOutcome::Damaged);
  for (SupportFunction format : kFormats) format(archive_);
  const auto& inLibrary = InLibraryFilters();
  for (std::size_t i = 0; i < kFilters.size(); ++i)
    if (inLibrary[i]) kFilters[i](archive_);
  archive_read_set_callback_data(archive_, this);
  archive_read_set_read_callback(archive_, ArchiveCallbacks::Read);
  return ContainerOutcome::Ok;
}

ContainerOutcome ArchiveReader::OpenMemory(std::string_view bytes) {
  if (Prepare() != ContainerOutcome::Ok) return outcome_;
  // A view that points somewhere even when empty, so the callbacks tell memory from a stream.
  static constexpr char kEmpty = 0;
  memory_ = bytes.data() ? bytes : std::string_view(&kEmpty, 0);
  archive_read_set_seek_callback(archive_, ArchiveCallbacks::Seek);
  return Opened();
}

ContainerOutcome ArchiveReader::OpenStream(ReadFunction read) {
  if (Prepare() != ContainerOutcome::Ok) return outcome_;
  read_ = std::move(read);
  input_.resize(kInputPiece);
  return Opened();
}

ContainerOutcome ArchiveReader::OpenSeekable(ReadFunction read, SeekFunction seek) {
  if (Prepare() != ContainerOutcome::Ok) return outcome_;
  read_ = std::move(read);
  seek_ = std::move(seek);
  archive_read_set_seek_callback(archive_, ArchiveCallbacks::Seek);
  input_.resize(kInputPiece);
  return Opened();
}

ContainerOutcome ArchiveReader::OpenFile(FileReader& file, std::function<void()> beforeRead) {
  ReadFunction read = [&file, beforeRead = std::move(beforeRead)](char* buffer, std::size_t size) {
    if (beforeRead) beforeRead();
    return file.Read(buffer, size);
  };
  const std::int64_t start = file.Seek(0, SEEK_CUR);
  if (start < 0) return OpenStream(std::move(read));
  return OpenSeekable(std::move(read), [&file, start](std::int64_t offset, int whence) {
    const std::int64_t at = file.Seek(whence == SEEK_SET ? start + offset : offset, whence);
    return at < 0 ? at : at - start;
  });
}

ContainerOutcome ArchiveReader::OpenDescriptor(int descriptor) {
  ReadFunction read = [descriptor](char* buffer, std::size_t size) -> std::int64_t {
    for (;;) {
      ssize_t got = ::read(descriptor, buffer, size);
      if (got >= 0 || errno != EINTR) return got;
    }
  };
  const off_t start = lseek(descriptor, 0, SEEK_CUR);
  if (start < 0) return OpenStream(std::move(read));
  return OpenSeekable(std::move(read), [descriptor, start](std::int64_t offset, int whence) {
    const off_t at = lseek(descriptor, whence == SEEK_SET ? start + offset : offset, whence);
    return at < 0 ? std::int64_t{-1} : std::int64_t{at - start};
  });
}

ContainerOutcome ArchiveReader::Opened() {
  Utf8Names names;
  int result = archive_read_open1(archive_);
  // A compressed empty file: its filter is known, but no bytes are left for a format to take.
  empty_ = result < ARCHIVE_WARN && ContainerKindOf(fileName_) == ContainerKind::Compressed &&
           archive_filter_count(archive_) > 1 &&
           archive_filter_code(archive_, 0) != ARCHIVE_FILTER_NONE;
  if (result < ARCHIVE_WARN && !empty_) return Fail(StopReason(ContainerOutcome::Damaged));
  open_ = true;
  return ContainerOutcome::Ok;
}

bool ArchiveReader::Next(ArchiveMember& member) {
  Utf8Names names;
  if (!open_ || empty_ || outcome_ != ContainerOutcome::Ok) return false;
  if (Cancelled()) return Fail(ContainerOutcome::Cancelled), false;
  if (!PassOverRest()) return false;
  archive_entry* entry = nullptr;
  int result = archive_read_next_header(archive_, &entry);
  if (!Affordable()) return Fail(StopReason(ContainerOutcome::Damaged)), false;
  if (result == ARCHIVE_EOF) return false;
  if (result < ARCHIVE_WARN) {
    bool encrypted = archive_read_has_encrypted_entries(archive_) > 0;
    return Fail(StopReason(encrypted ? ContainerOutcome::Encrypted : ContainerOutcome::Damaged)),
           false;
  }
  if (archive_format(archive_) == ARCHIVE_FORMAT_RAW) {
    // The raw format takes any bytes at all: only a compressed stream makes them a container.
    if (archive_filter_code(archive_, 0) == ARCHIVE_FILTER_NONE)
      return Fail(ContainerOutcome::Damaged), false;
    member.Path = CompressedMemberName(fileName_);
  } else {
    const char* path = archive_entry_pathname_utf8(entry);
    if (!path) path = archive_entry_pathname(entry);
    member.Path = path ? path : "";
  }
  member.Size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
  member.RegularFile = archive_entry_filetype(entry) == AE_IFREG;
  member.Encrypted = IsEncrypted(entry);
  memberEncrypted_ = member.Encrypted;
  memberOutput_ = 0;
  memberPending_ = true;
  return true;
}

std::int64_t ArchiveReader::ReadSome(char* buffer, std::size_t size, std::uint64_t sizeLimit,
                                     ContainerOutcome& stopped) {
  Utf8Names names;
  stopped = ContainerOutcome::Ok;
  if (!open_ || outcome_ != ContainerOutcome::Ok)
    stopped = outcome_ != ContainerOutcome::Ok ? outcome_ : ContainerOutcome::Damaged;
  else if (memberEncrypted_)
    stopped = ContainerOutcome::Encrypted;
  else if (!Affordable())
    stopped = Fail(stop_);
  else if (memberOutput_ > sizeLimit)
    stopped = ContainerOutcome::MemberTooLarge;
  if (stopped != ContainerOutcome::Ok) return -1;
  la_ssize_t got = archive_read_data(archive_, buffer, size);
  if (got == 0) {
    memberPending_ = false;
    return 0;
  }
  if (got < 0) {
    // A fatal error ends the container; any other ends this member only, and the next one may
    // read well.
    stopped = !Affordable() || got == ARCHIVE_FATAL ? Fail(StopReason(ContainerOutcome::Damaged))
                                                    : ContainerOutcome::Damaged;
    return -1;
  }
  auto read = static_cast<std::uint64_t>(got);
  std::uint64_t allowed = std::min({read, scope_.Budget->Left(), sizeLimit - memberOutput_});
  memberOutput_ += read;
  delivered_ += read;
  // What passed a limit is held back; the limit itself is told on the next call.
  if (allowed > 0) return static_cast<std::int64_t>(allowed);
  return ReadSome(buffer, size, sizeLimit, stopped);
}

bool ArchiveReader::PassOverRest() {
  if (!memberPending_ || memberEncrypted_) return true;
  memberPending_ = false;
  int format = archive_format(archive_) & ARCHIVE_FORMAT_BASE_MASK;
  bool solid = format == ARCHIVE_FORMAT_7ZIP || format == ARCHIVE_FORMAT_RAR ||
               format == ARCHIVE_FORMAT_RAR_V5 || format == ARCHIVE_FORMAT_RAW;
  if (!solid && archive_filter_count(archive_) <= 1) return true;  // skipped without decoding
  piece_.resize(kArchivePiece);
  for (;;) {
    if (!Affordable()) return Fail(stop_), false;
    la_ssize_t got = archive_read_data(archive_, piece_.data(), piece_.size());
    if (got <= 0) return true;  // the end, or an error that the next header tells again
    memberOutput_ += static_cast<std::uint64_t>(got);
    delivered_ += static_cast<std::uint64_t>(got);
  }
}

ContainerOutcome ArchiveReader::ReadMember(const PieceSink& sink, std::uint64_t sizeLimit) {
  piece_.resize(kArchivePiece);
  for (;;) {
    ContainerOutcome stopped;
    std::int64_t got = ReadSome(piece_.data(), piece_.size(), sizeLimit, stopped);
    if (got < 0) return stopped;
    if (got == 0 || !sink(std::string_view(piece_.data(), static_cast<std::size_t>(got))))
      return ContainerOutcome::Ok;
  }
}

ContainerOutcome ArchiveReader::ReadMember(FileBuffer& buffer, std::uint64_t sizeLimit) {
  return ReadMember(
      [&buffer](std::string_view piece) {
        std::memcpy(buffer.Space(piece.size()), piece.data(), piece.size());
        buffer.Grow(piece.size());
        return true;
      },
      sizeLimit);
}

bool ArchiveReader::Affordable() {
  if (stop_ != ContainerOutcome::Ok) return false;
  if (Cancelled()) {
    stop_ = ContainerOutcome::Cancelled;
    return false;
  }
  // What the container has put out: its members' bytes, or for a compressed archive the whole
  // decompressed stream, which also holds the members the caller passed over unread.
  std::uint64_t output = counted_;
  if (archive_ && archive_filter_count(archive_) > 1) {
    la_int64_t stream = archive_filter_bytes(archive_, 0);
    if (stream > 0) output = std::max(output, static_cast<std::uint64_t>(stream));
  }
  output = std::max(output, delivered_);
  if (output > counted_) {
    scope_.Budget->Take(output - counted_);
    counted_ = output;
  }
  if (scope_.Budget->Exhausted()) stop_ = ContainerOutcome::ExpansionLimit;
  return stop_ == ContainerOutcome::Ok;
}

ContainerOutcome ArchiveReader::StopReason(ContainerOutcome otherwise) const {
  return stop_ != ContainerOutcome::Ok ? stop_ : otherwise;
}

bool ArchiveReader::Cancelled() const {
  return scope_.Cancel && scope_.Cancel->load(std::memory_order_relaxed);
}

ContainerOutcome ArchiveReader::Fail(ContainerOutcome outcome) {
  outcome_ = outcome;
  return outcome;
}
