// Reads the members of an archive or a compressed file, from memory, a stream, an open file or a
// descriptor, without writing anything to disk. Member names are only ever names: nothing here
// opens a path.
//
// Depth: the outermost container is depth 1; an archive inside it is depth 2, and so on up to
// kMaxContainerDepth. A container deeper than that is not opened (TooDeep).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/archive/container_kind.h"
#include "engine/io/archive/container_outcome.h"
#include "engine/io/archive/expansion_budget.h"
#include "engine/io/read_sizes.h"

struct archive;

inline constexpr int kMaxContainerDepth = 3;
inline constexpr std::uint64_t kNoSizeLimit = UINT64_MAX;

class FileBuffer;
class FileReader;

struct ArchiveMember {
  // As stored in the archive: in UTF-8 where the archive tells its names' encoding (7z, zip's
  // UTF-8 mark, pax), else its bytes unchanged.
  std::string Path;
  std::int64_t Size = -1;    // uncompressed, -1 when the archive does not tell it
  bool RegularFile = false;  // false: a directory, link, device...
  bool Encrypted = false;
};

// What a container shares with the containers inside it.
struct ContainerScope {
  ExpansionBudget* Budget;                    // the outermost file's
  int Depth = 1;                              // of the container this scope opens
  const std::atomic<bool>* Cancel = nullptr;  // checked between pieces
};

class ArchiveReader {
 public:
  // Takes up to size bytes into buffer; the count, 0 at the end, -1 on a read error.
  using ReadFunction = std::function<std::int64_t(char* buffer, std::size_t size)>;
  // Moves to offset from whence (SEEK_SET, SEEK_CUR, SEEK_END): the new offset, -1 on failure.
  using SeekFunction = std::function<std::int64_t(std::int64_t offset, int whence)>;
  // Gets each piece of a member's bytes; false stops the member (as Ok).
  using PieceSink = std::function<bool(std::string_view piece)>;

  // fileName is the container's name or path (only the part after the last '/' counts): it
  // names a compressed file's one member.
  ArchiveReader(ContainerScope scope, std::string_view fileName);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // The bytes stay the caller's and must outlive the reader.
  ContainerOutcome OpenMemory(std::string_view bytes);
  // Pulls the container in pieces; what read works on must outlive the reader. A stream cannot
  // seek back, so a 7z, whose index is at its end, reads as damaged from one.
  ContainerOutcome OpenStream(ReadFunction read);
  // Pulls the container in pieces and seeks on it (as lseek(2), from the container's start), so
  // that formats with their index at the end read as from memory.
  ContainerOutcome OpenSeekable(ReadFunction read, SeekFunction seek);
  // Pulls the container from an open file, seeking on it where the file can, else as a stream;
  // beforeRead runs before each piece. The file must outlive the reader.
  ContainerOutcome OpenFile(FileReader& file, std::function<void()> beforeRead = {});
  // Reads the open descriptor from its current offset; seeks on it where it can.
  ContainerOutcome OpenDescriptor(int descriptor);

  // The next member's header; false at the end or when the container cannot go on (Outcome()
  // tells which).
  bool Next(ArchiveMember& member);
  // Reads the current member's bytes in pieces of at most kArchivePiece bytes. Stops with
  // MemberTooLarge when it puts out more than sizeLimit bytes, with ExpansionLimit when the
  // budget runs out (the pieces given so far stay within both).
  ContainerOutcome ReadMember(const PieceSink& sink, std::uint64_t sizeLimit = kNoSizeLimit);
  // Pulls up to size bytes of the current member: the count, 0 at its end, -1 when it stops
  // (stopped tells why, as for ReadMember).
  std::int64_t ReadSome(char* buffer, std::size_t size, std::uint64_t sizeLimit,
                        ContainerOutcome& stopped);
  // Appends the current member's bytes to buffer, at most sizeLimit of them.
  ContainerOutcome ReadMember(FileBuffer& buffer, std::uint64_t sizeLimit = kNoSizeLimit);

  // Ok while the container reads well and after its last member; else why it stopped.
  ContainerOutcome Outcome() const { return outcome_; }
  // The scope of a container inside this one; check CanOpenNested() before reading its bytes.
  ContainerScope NestedScope() const { return {scope_.Budget, scope_.Depth + 1, scope_.Cancel}; }
  bool CanOpenNested() const { return scope_.Depth < kMaxContainerDepth; }

  static constexpr std::size_t kArchivePiece = kReadPiece;

 private:
  ContainerOutcome Prepare();
  ContainerOutcome Opened();
  // Brings the budget up to date with what the container has put out; false once the budget
  // has run out or a cancel came, which then stops the library from within its reads.
  bool Affordable();
  // What stopped the container when it was stopped from within, else otherwise.
  ContainerOutcome StopReason(ContainerOutcome otherwise) const;
  // Reads what is left of the current member when passing over it would make the library decode
  // it in one go (compressed streams, solid archives), so that the budget and a cancel apply
  // between its pieces; false when they stopped it.
  bool PassOverRest();
  bool Cancelled() const;
  ContainerOutcome Fail(ContainerOutcome outcome);

  ContainerScope scope_;
  std::string fileName_;
  archive* archive_ = nullptr;
  std::string_view memory_;  // the container's bytes when it is read from memory
  std::size_t memoryOffset_ = 0;
  ReadFunction read_;
  SeekFunction seek_;
  std::vector<char> input_;  // a stream's pieces
  std::vector<char> piece_;  // a member's pieces
  ContainerOutcome outcome_ = ContainerOutcome::Ok;
  ContainerOutcome stop_ = ContainerOutcome::Ok;
  std::uint64_t counted_ = 0;       // taken from the budget
  std::uint64_t delivered_ = 0;     // members' bytes put out
  std::uint64_t memberOutput_ = 0;  // the current member's
  bool memberEncrypted_ = false;
  bool memberPending_ = false;  // the current member's bytes were not all read
  bool open_ = false;
  bool empty_ = false;  // a compressed empty file: no member at all

  friend struct ArchiveCallbacks;
};
