// Goes through the members of a container and of the archives inside it, as deep as archives
// are opened. The visitor reads the members that are files; archives inside are opened here.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/io/archive/archive_reader.h"

class MemberVisitor {
 public:
  virtual ~MemberVisitor() = default;
  // A regular member that is no archive: a file or a document, to be read through reader while
  // the call lasts. path holds the names of the archives it lies in below the outermost one,
  // then its own name, each as stored.
  virtual void Member(std::span<const std::string> path, const ArchiveMember& member,
                      ArchiveReader& reader) = 0;
  // A member that is an archive or a compressed file itself (path as for Member), met before it
  // is opened, whether or not it can be: a file all the same, for a visitor that wants its name.
  virtual void Archive(std::span<const std::string>) {}
  // A container that was not read to its end: an archive member (path as for Member), or the
  // outermost container (empty path); or a member skipped for a reason of its own.
  virtual void Stopped(std::span<const std::string> path, ContainerOutcome outcome) = 0;
};

// Up to this size an archive inside an archive is read into memory, where every format can be
// read; a larger one is read as a stream, which formats with their index at the end (7z) cannot.
inline constexpr std::uint64_t kNestedInMemory = 64u << 20;

// Walks the open reader. sizeLimit is the size limit for members (kNoSizeLimit for none): an
// archive inside that is larger counts as too large. Returns the reader's outcome.
ContainerOutcome WalkMembers(ArchiveReader& reader, MemberVisitor& visitor,
                             std::uint64_t sizeLimit = kNoSizeLimit);
