/*
 * Walk and WalkNested call each other: Walk goes through one reader's members and hands plain
 * files to the visitor, while WalkNested opens an inner reader on the outer one's current member
 * and walks that. One path vector serves the whole recursion, pushed before a member is handled
 * and popped after it. What stops an inner container is told to the visitor, and the outer loop
 * then asks for its next member.
 */
#include "engine/io/archive/container_walk.h"

#include <vector>

#include "engine/io/file_buffer.h"

namespace {

bool IsContainerName(std::string_view name) {
  ContainerKind kind = ContainerKindOf(name);
  return kind == ContainerKind::Archive || kind == ContainerKind::Compressed;
}

void Walk(ArchiveReader& reader, MemberVisitor& visitor, std::uint64_t sizeLimit,
          std::vector<std::string>& path);

// An archive member that is an archive itself: opened from memory when it is small enough,
// else pulled from the outer member as a stream.
void WalkNested(ArchiveReader& outer, const ArchiveMember& member, MemberVisitor& visitor,
                std::uint64_t sizeLimit, std::vector<std::string>& path) {
  if (member.Encrypted) return visitor.Stopped(path, ContainerOutcome::Encrypted);
  if (!outer.CanOpenNested()) return visitor.Stopped(path, ContainerOutcome::TooDeep);
  // An unknown size (-1) passes here, as the cast alone would make it huge; ReadSome then applies
  // the limit while the bytes come.
  if (member.Size >= 0 && static_cast<std::uint64_t>(member.Size) > sizeLimit)
    return visitor.Stopped(path, ContainerOutcome::MemberTooLarge);
  ArchiveReader inner(outer.NestedScope(), member.Path);
  FileBuffer bytes;
  ContainerOutcome outerStop = ContainerOutcome::Ok;
  ContainerOutcome opened;
  if (member.Size >= 0 && static_cast<std::uint64_t>(member.Size) <= kNestedInMemory) {
    outerStop = outer.ReadMember(bytes, sizeLimit);
    // When the outer read fails, inner stays unopened with its Outcome() still Ok, so outerStop
    // has to carry the reason.
    opened = outerStop == ContainerOutcome::Ok ? inner.OpenMemory(bytes.View()) : outerStop;
  } else {
    // Pulls from outer's current member, so outer must not move on before the inner walk is done.
    opened = inner.OpenStream([&](char* buffer, std::size_t size) {
      return outer.ReadSome(buffer, size, sizeLimit, outerStop);
    });
  }
  if (opened == ContainerOutcome::Ok) Walk(inner, visitor, sizeLimit, path);
  // When the outer member stopped the stream, its reason is the inner archive's too.
  ContainerOutcome outcome = outerStop != ContainerOutcome::Ok ? outerStop : inner.Outcome();
  if (outcome != ContainerOutcome::Ok) visitor.Stopped(path, outcome);
}

void Walk(ArchiveReader& reader, MemberVisitor& visitor, std::uint64_t sizeLimit,
          std::vector<std::string>& path) {
  for (ArchiveMember member; reader.Next(member);) {
    if (!member.RegularFile) continue;
    path.push_back(member.Path);
    if (IsContainerName(member.Path)) {
      visitor.Archive(path);
      WalkNested(reader, member, visitor, sizeLimit, path);
    } else {
      visitor.Member(path, member, reader);
    }
    path.pop_back();
  }
}

}  // namespace

ContainerOutcome WalkMembers(ArchiveReader& reader, MemberVisitor& visitor,
                             std::uint64_t sizeLimit) {
  std::vector<std::string> path;
  Walk(reader, visitor, sizeLimit, path);
  // Each push in Walk has had its pop, so path is empty again here and stands for the outermost
  // container.
  if (reader.Outcome() != ContainerOutcome::Ok) visitor.Stopped(path, reader.Outcome());
  return reader.Outcome();
}
