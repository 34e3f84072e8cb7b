/*
 * Checks how containers are told by name and how their members are walked, read, limited and
 * cancelled. The archives are built in memory and opened from memory, a descriptor or a stream
 * callback. WalkInto() then sends the members, nested ones included, through a Collector, whose
 * list is compared in order with the expected one; CountMembers() and some tests call Next() and
 * ReadMember() themselves. Each reader is given the address of an ExpansionBudget, which therefore
 * has to outlive it, and Outcome() is asked after the walk for why it ended.
 */
#include "engine/io/archive/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "archive_fixture.h"
#include "engine/io/archive/container_kind.h"
#include "engine/io/archive/container_walk.h"
#include "engine/io/archive/expansion_budget.h"
#include "engine/io/file_buffer.h"
#include "engine/io/file_system.h"
#include "engine/search/member_name.h"
#include "temp_tree.h"

using namespace std::string_literals;

namespace {

using Member = ArchiveFixtureMember;

// ---- Walking a container the way a search would, nested archives included ---------------------

struct Seen {
  std::string Path;  // the member's path, with the archives it lies in: "inner.zip:notes.txt"
  std::string Bytes;
  ContainerOutcome Outcome = ContainerOutcome::Ok;
  // Compares path, bytes and outcome together, so two lists are equal only when the order, the
  // contents and the stop reasons all agree.
  bool operator==(const Seen&) const = default;
};

// GoogleTest prints a failed comparison through this. PrintToString() shows control and zero bytes
// as escapes, which would otherwise be invisible in the message.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "{" << seen.Path << ", " << testing::PrintToString(seen.Bytes) << ", "
             << static_cast<int>(seen.Outcome) << "}";
}

// Collects what a walk meets: each file member with its bytes, each stop with its reason.
class Collector : public MemberVisitor {
 public:
  explicit Collector(std::uint64_t sizeLimit) : sizeLimit_(sizeLimit) {}

  void Member(std::span<const std::string> path, const ArchiveMember&,
              ArchiveReader& reader) override {
    std::string bytes;
    // The sink returns true to ask for the next piece. What arrived before a stop is kept beside
    // the outcome: a member cut off at 100 bytes is recorded as those 100 bytes with
    // MemberTooLarge.
    ContainerOutcome read = reader.ReadMember(
        [&bytes](std::string_view piece) {
          bytes.append(piece);
          return true;
        },
        sizeLimit_);
    Found.push_back({Joined(path), bytes, read});
  }
  void Stopped(std::span<const std::string> path, ContainerOutcome outcome) override {
    // An empty path stands for the outermost container. Its reason is left out of the list,
    // because the tests read it from the reader's Outcome().
    if (!path.empty()) Found.push_back({Joined(path), "", outcome});
  }

  std::vector<Seen> Found;

 private:
  static std::string Joined(std::span<const std::string> path) {
    std::string joined;
    // The colon goes before every name but the first: "l2.tgz" and "b.txt" become "l2.tgz:b.txt".
    // A path of one name stays as it is.
    for (const std::string& name : path) joined += (joined.empty() ? "" : ":") + name;
    return joined;
  }
  std::uint64_t sizeLimit_;
};

void WalkInto(ArchiveReader& reader, std::vector<Seen>& seen, std::uint64_t sizeLimit) {
  Collector collector(sizeLimit);
  // The limit is handed over twice: the collector applies it to the file members it reads, the
  // walk to the archives inside that it would have to open.
  WalkMembers(reader, collector, sizeLimit);
  // Replaces what the caller's list held instead of adding to it.
  seen = std::move(collector.Found);
}

struct Walk {
  std::vector<Seen> Members;
  ContainerOutcome Outcome = ContainerOutcome::Ok;
};

Walk WalkMemory(std::string_view fileName, const std::string& bytes,
                std::uint64_t sizeLimit = kNoSizeLimit) {
  // The budget follows from the size of the packed bytes, so a small test archive gets a small
  // limit. It is declared before the reader so that it is destroyed after it.
  ExpansionBudget budget(bytes.size());
  ArchiveReader reader({&budget}, fileName);
  Walk walk;
  // A container that does not open leaves Members empty; its reason still reaches the caller,
  // since the outcome is read in either case.
  if (reader.OpenMemory(bytes) == ContainerOutcome::Ok) WalkInto(reader, walk.Members, sizeLimit);
  walk.Outcome = reader.Outcome();
  return walk;
}

// ---- Names --------------------------------------------------------------------------------------

TEST(ContainerKindTest, TellsArchivesCompressedFilesAndDocumentsByName) {
  struct Case {
    const char* name;
    ContainerKind kind;
  };
  // Case does not matter, and only the end of the name counts: "archive.zip.txt" is no container,
  // nor is "zip" without a dot. A compression suffix alone means a single compressed file, but
  // after ".tar" it means an archive, so "x.tar.gz" and "x.log.gz" differ.
  for (const Case& c : std::initializer_list<Case>{{"a.zip", ContainerKind::Archive},
                                                   {"A.ZIP", ContainerKind::Archive},
                                                   {"x.7z", ContainerKind::Archive},
                                                   {"x.rar", ContainerKind::Archive},
                                                   {"x.tar", ContainerKind::Archive},
                                                   {"x.cpio", ContainerKind::Archive},
                                                   {"x.iso", ContainerKind::Archive},
                                                   {"x.tar.gz", ContainerKind::Archive},
                                                   {"x.TGZ", ContainerKind::Archive},
                                                   {"x.tar.bz2", ContainerKind::Archive},
                                                   {"x.tbz2", ContainerKind::Archive},
                                                   {"x.tar.xz", ContainerKind::Archive},
                                                   {"x.txz", ContainerKind::Archive},
                                                   {"x.tar.zst", ContainerKind::Archive},
                                                   {"x.log.gz", ContainerKind::Compressed},
                                                   {"x.Bz2", ContainerKind::Compressed},
                                                   {"x.xz", ContainerKind::Compressed},
                                                   {"x.zst", ContainerKind::Compressed},
                                                   {"x.lz4", ContainerKind::Compressed},
                                                   {"q3.docx", ContainerKind::Document},
                                                   {"t.XLSX", ContainerKind::Document},
                                                   {"s.pptx", ContainerKind::Document},
                                                   {"t.odt", ContainerKind::Document},
                                                   {"t.ods", ContainerKind::Document},
                                                   {"t.odp", ContainerKind::Document},
                                                   {"b.epub", ContainerKind::Document},
                                                   {"r.pdf", ContainerKind::Document},
                                                   {"notes.txt", ContainerKind::None},
                                                   {"zip", ContainerKind::None},
                                                   {"archive.zip.txt", ContainerKind::None},
                                                   {".gz", ContainerKind::Compressed},
                                                   {"", ContainerKind::None}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContainerKindOf(c.name), c.kind);
    // The two functions have to agree on every row, so a document type added to one of them and
    // not to the other fails here.
    EXPECT_EQ(IsDocumentName(c.name), c.kind == ContainerKind::Document);
  }
}

TEST(ContainerKindTest, NamesTheFileInsideACompressedFile) {
  EXPECT_EQ(CompressedMemberName("notes.log.gz"), "notes.log");
  EXPECT_EQ(CompressedMemberName("NOTES.LOG.XZ"), "NOTES.LOG");
  EXPECT_EQ(CompressedMemberName("a.b.zst"), "a.b");
  // Taking the suffix off would leave nothing, so the whole name is kept; a member never ends up
  // without a name here.
  EXPECT_EQ(CompressedMemberName(".gz"), ".gz");
  EXPECT_EQ(CompressedMemberName("plain"), "plain");
}

TEST(MemberNameTest, ShowsNamesAsStoredWithControlsVisible) {
  struct Case {
    const char* name;
    std::string stored;
    std::string shown;
  };
  // Only control characters are replaced, each by one visible sign: "\r\n" becomes two signs, not
  // one. The zero byte is added as a single char, because inside a plain literal it would end the
  // string early.
  for (const Case& c : std::initializer_list<Case>{
           {"steps up stay as they are", "../../x", "../../x"},
           {"absolute", "/etc/passwd", "/etc/passwd"},
           {"line breaks", "a\nb\r\nc", "a\u21B5b\u21B5\u21B5c"},
           {"terminal escape", "\x1B[31mred", "\u241B[31mred"},
           {"tab, NUL and DEL", "t\tn"s + '\0' + "d\x7F", "t\u2409n\u2400d\u2421"},
           {"non-ASCII kept", "Gr\u00FC\u00DFe.txt", "Gr\u00FC\u00DFe.txt"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MemberDisplayName(c.stored), c.shown);
  }
}

TEST(ContainerOutcomeTest, NamesTheReasonsASearchCounts) {
  struct Case {
    ContainerOutcome outcome;
    std::string_view label;
  };
  // The last three outcomes have an empty label: a member over the size limit, a cancelled walk
  // and a normal end are not reasons that a search counts.
  for (const Case& c :
       std::initializer_list<Case>{{ContainerOutcome::Encrypted, "verschl\u00FCsselt"},
                                   {ContainerOutcome::Damaged, "besch\u00E4digt"},
                                   {ContainerOutcome::TooDeep, "zu tief verschachtelt"},
                                   {ContainerOutcome::ExpansionLimit, "Entpackgrenze"},
                                   {ContainerOutcome::MemberTooLarge, ""},
                                   {ContainerOutcome::Cancelled, ""},
                                   {ContainerOutcome::Ok, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    EXPECT_EQ(OutcomeLabel(c.outcome), c.label);
  }
}

// ---- Budget -------------------------------------------------------------------------------------

TEST(ExpansionBudgetTest, AllowsAHundredTimesTheSizeUpToFourGiB) {
  struct Case {
    std::uint64_t size;
    std::uint64_t limit;
  };
  // The limit is a hundred times the size until that passes 4 GiB. 40 MiB gives 4000 MiB, just
  // below the cap of 4096 MiB; 41 MiB would give 4100 MiB and gets the cap. For the last two sizes
  // the product does not fit in 64 bits, and the result must still be the cap instead of a
  // wrapped, small number.
  for (const Case& c : std::initializer_list<Case>{{0, 0},
                                                   {1000, 100'000},
                                                   {40 << 20, 4000ull << 20},
                                                   {41 << 20, 4ull << 30},
                                                   {UINT64_MAX / 2, 4ull << 30},
                                                   {UINT64_MAX, 4ull << 30}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(ExpansionBudget(c.size).Limit(), c.limit);
  }
}

TEST(ExpansionBudgetTest, RunsOutOnlyWhenPassed) {
  // A size of 10 gives a limit of 1000. Taking 600 and then 400 uses it exactly, which is still
  // allowed.
  ExpansionBudget budget(10);
  EXPECT_TRUE(budget.Take(600));
  EXPECT_TRUE(budget.Take(400));
  EXPECT_EQ(budget.Left(), 0u);
  EXPECT_FALSE(budget.Take(1));
  // Once the limit has been passed the budget stays exhausted: even taking nothing is refused, and
  // a huge amount must not wrap the count back below the limit.
  EXPECT_FALSE(budget.Take(0));
  EXPECT_FALSE(budget.Take(UINT64_MAX));
  EXPECT_TRUE(budget.Exhausted());
}

// ---- Members of every format --------------------------------------------------------------------

const std::vector<Member> kTextMembers = {
    {"dir", "", true},
    {"dir/a.txt", "Hallo Welt\n"},
    {"b.txt", "zweite\r\nZeile"},
    {"Gr\u00FC\u00DFe.txt", "\u00E4\u00F6\u00FC"},
    {"empty.txt", ""},
};

// The same members without the directory, since the walk passes only files to the visitor. The
// empty file stays in the list, with no bytes and an Ok outcome.
const std::vector<Seen> kTextSeen = {
    {"dir/a.txt", "Hallo Welt\n"},
    {"b.txt", "zweite\r\nZeile"},
    {"Gr\u00FC\u00DFe.txt", "\u00E4\u00F6\u00FC"},
    {"empty.txt", ""},
};

// One format to write and read: the setup configures the libarchive writer, and the file name is
// the one handed to the reader.
struct FormatCase {
  const char* fileName;
  FormatSetup setup;
};

const std::vector<FormatCase>& ArchiveFormats() {
  // Built once, on the first call, and then shared by the tests that go through all the formats.
  static const std::vector<FormatCase> formats = {
      {"t.zip", kZip},
      {"t.7z", Format(archive_write_set_format_7zip)},
      {"t.tar", kTar},
      {"t.tar.gz", kTarGz},
      {"t.tar.bz2",
       Format(archive_write_set_format_pax_restricted, archive_write_add_filter_bzip2)},
      {"t.tar.xz", Format(archive_write_set_format_pax_restricted, archive_write_add_filter_xz)},
      {"t.tar.zst", Format(archive_write_set_format_pax_restricted, archive_write_add_filter_zstd)},
      {"t.cpio", Format(archive_write_set_format_cpio_newc)},
      {"t.iso", Format(archive_write_set_format_iso9660)},
  };
  return formats;
}

TEST(ArchiveReaderTest, ReadsTheMembersOfEachFormatFromMemory) {
  for (const FormatCase& format : ArchiveFormats()) {
    SCOPED_TRACE(format.fileName);
    Walk walk = WalkMemory(format.fileName, WriteArchive(format.setup, kTextMembers));
    EXPECT_EQ(walk.Outcome, ContainerOutcome::Ok);
    EXPECT_EQ(walk.Members, kTextSeen);
  }
}

TEST(ArchiveReaderTest, ReadsFromADescriptorAndFromAStream) {
  TempTree tree;
  for (const FormatCase& format : ArchiveFormats()) {
    SCOPED_TRACE(format.fileName);
    tree.File(format.fileName, WriteArchive(format.setup, kTextMembers));
    std::string path = tree.Path(format.fileName);
    std::int64_t size = static_cast<std::int64_t>(std::filesystem::file_size(path));

    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    ExpansionBudget budget(size);
    ArchiveReader fromDescriptor({&budget}, format.fileName);
    ASSERT_EQ(fromDescriptor.OpenDescriptor(descriptor), ContainerOutcome::Ok);
    std::vector<Seen> seen;
    WalkInto(fromDescriptor, seen, kNoSizeLimit);
    // The test opened the descriptor and closes it itself, but only after the walk, because the
    // members are read from it as the walk goes on.
    close(descriptor);
    EXPECT_EQ(fromDescriptor.Outcome(), ContainerOutcome::Ok);
    EXPECT_EQ(seen, kTextSeen);

    // A stream cannot seek back: formats that keep their index at the end need memory or a
    // descriptor, and say so as damaged rather than guessing.
    std::unique_ptr<FileReader> file = SystemFileSystem().OpenRead(path);
    ASSERT_TRUE(file);
    // A budget of its own, as the walk over the descriptor has already used up part of the first.
    ExpansionBudget streamBudget(size);
    ArchiveReader fromStream({&streamBudget}, format.fileName);
    // Needed because WalkInto() is not called when the stream fails to open; the descriptor's
    // results would otherwise still be in the list.
    seen.clear();
    if (fromStream.OpenStream([&file](char* buffer, std::size_t bytes) {
          return file->Read(buffer, bytes);
        }) == ContainerOutcome::Ok)
      WalkInto(fromStream, seen, kNoSizeLimit);
    // Of the formats listed only 7z has to fail as a stream. Which reason it gives and which
    // members it found are left open; the other formats must give the full list. The view makes
    // this a comparison of text, not of pointers.
    if (std::string_view(format.fileName) == "t.7z") {
      EXPECT_NE(fromStream.Outcome(), ContainerOutcome::Ok);
    } else {
      EXPECT_EQ(fromStream.Outcome(), ContainerOutcome::Ok);
      EXPECT_EQ(seen, kTextSeen);
    }
  }
}

TEST(ArchiveReaderTest, TellsMemberSizesAndKinds) {
  ExpansionBudget budget(1 << 20);
  std::string bytes = WriteArchive(kZip, kTextMembers);
  ArchiveReader reader({&budget}, "t.zip");
  ASSERT_EQ(reader.OpenMemory(bytes), ContainerOutcome::Ok);
  std::vector<std::tuple<std::string, std::int64_t, bool, bool>> members;
  for (ArchiveMember member; reader.Next(member);)
    members.emplace_back(member.Path, member.Size, member.RegularFile, member.Encrypted);
  // Next() reports directories as well, with a trailing slash, no size and not as regular files.
  // Sizes count bytes, not characters: "Hallo Welt" and its line break make 11, and the three
  // umlauts take two bytes each in UTF-8, which makes 6.
  EXPECT_EQ(members, (decltype(members){{"dir/", 0, false, false},
                                        {"dir/a.txt", 11, true, false},
                                        {"b.txt", 13, true, false},
                                        {"Gr\u00FC\u00DFe.txt", 6, true, false},
                                        {"empty.txt", 0, true, false}}));
}

TEST(ArchiveReaderTest, ReadsACompressedFileAsTheFileInside) {
  struct Case {
    const char* fileName;
    int (*filter)(archive*);
    const char* member;
  };
  const std::string text = "eine Zeile\nnoch eine\n";
  // The last row shows that the contents decide whether the file is unpacked: it is gzip data
  // under a .txt name. With no compression suffix to take off, the member keeps the file's own
  // name.
  for (const Case& c : std::initializer_list<Case>{
           {"notes.log.gz", archive_write_add_filter_gzip, "notes.log"},
           {"notes.log.bz2", archive_write_add_filter_bzip2, "notes.log"},
           {"notes.log.xz", archive_write_add_filter_xz, "notes.log"},
           {"notes.log.zst", archive_write_add_filter_zstd, "notes.log"},
           {"notes.log.lz4", archive_write_add_filter_lz4, "notes.log"},
           {"NOTES.GZ", archive_write_add_filter_gzip, "NOTES"},
           {"misnamed.txt", archive_write_add_filter_gzip, "misnamed.txt"}}) {
    SCOPED_TRACE(c.fileName);
    Walk walk = WalkMemory(c.fileName, Compress(c.filter, text));
    EXPECT_EQ(walk.Outcome, ContainerOutcome::Ok);
    EXPECT_EQ(walk.Members, (std::vector<Seen>{{c.member, text}}));
  }
}

TEST(ArchiveReaderTest, ACompressedTarIsAnArchiveWhateverItsName) {
  // By its name alone "backup.gz" would be one compressed file holding "backup". The tar found
  // inside makes it an archive, so its members are listed instead.
  std::string tarGz = WriteArchive(kTarGz, {{"in/side.txt", "x"}});
  EXPECT_EQ(WalkMemory("backup.gz", tarGz).Members, (std::vector<Seen>{{"in/side.txt", "x"}}));
}

// ---- Nesting ------------------------------------------------------------------------------------

TEST(ArchiveReaderTest, OpensArchivesInsideArchivesUpToTheThirdLevel) {
  // Built from the inside out, as each archive has to exist before it can be put into the next.
  std::string level4 = WriteArchive(kZip, {{"deepest.txt", "zu tief"}});
  std::string level3 = WriteArchive(kTar, {{"c.txt", "drei"}, {"l4.zip", level4}});
  std::string level2 =
      WriteArchive(kTarGz, {{"b.txt", "zwei"},
                            {"x/l3.tar", level3},
                            {"c.log.gz", Compress(archive_write_add_filter_gzip, "gz")}});
  std::string level1 = WriteArchive(kZip, {{"a.txt", "eins"}, {"l2.tgz", level2}});
  Walk walk = WalkMemory("l1.zip", level1);
  EXPECT_EQ(walk.Outcome, ContainerOutcome::Ok);
  // l1.zip is level 1, l2.tgz level 2 and l3.tar level 3, so l4.zip would be level 4 and is
  // reported as TooDeep without being opened. c.log.gz lies in l2.tgz, which makes it level 3, and
  // is still read. The outer walk goes on past the refused archive and ends with Ok.
  EXPECT_EQ(walk.Members, (std::vector<Seen>{
                              {"a.txt", "eins"},
                              {"l2.tgz:b.txt", "zwei"},
                              {"l2.tgz:x/l3.tar:c.txt", "drei"},
                              {"l2.tgz:x/l3.tar:l4.zip", "", ContainerOutcome::TooDeep},
                              {"l2.tgz:c.log.gz:c.log", "gz"},
                          }));
}

TEST(ArchiveReaderTest, StreamsAnArchiveInsideWhoseSizeIsNotTold) {
  // Read as a stream, a zip tells sizes only after each member's data: the archive inside is
  // pulled from the outer member as a stream too.
  std::string tarGz = WriteArchive(kTarGz, {{"a.txt", "innen"}, {"b.txt", "auch"}});
  std::string outer = WriteArchive(kZip, {{"inner.tar.gz", tarGz, false, 0, '\0', true},
                                          {"c.txt", "danach", false, 0, '\0', true}});
  ExpansionBudget budget(outer.size());
  ArchiveReader reader({&budget}, "outer.zip");
  std::size_t offset = 0;
  ASSERT_EQ(reader.OpenStream([&](char* buffer, std::size_t size) -> std::int64_t {
    // Hands out what is left, at most the size asked for. At the end of the data n is 0, which
    // tells the reader that the stream is finished.
    std::size_t n = std::min(size, outer.size() - offset);
    std::memcpy(buffer, outer.data() + offset, n);
    offset += n;
    return static_cast<std::int64_t>(n);
  }),
            ContainerOutcome::Ok);
  std::vector<Seen> seen;
  WalkInto(reader, seen, kNoSizeLimit);
  EXPECT_EQ(reader.Outcome(), ContainerOutcome::Ok);
  EXPECT_EQ(seen, (std::vector<Seen>{{"inner.tar.gz:a.txt", "innen"},
                                     {"inner.tar.gz:b.txt", "auch"},
                                     {"c.txt", "danach"}}));
}

TEST(ArchiveReaderTest, PassesOverArchivesInsideThatCannotBeOpened) {
  std::string inner = WriteArchive(kZip, {{"a.txt", "a"}});
  // With a limit of 100 bytes big.zip fails on its size, having 200 bytes of padding alone, while
  // broken.zip is small enough and fails on its contents. Both leave one entry with a reason, and
  // after.txt behind them is still read.
  std::string outer = WriteArchive(kTar, {{"big.zip", inner + std::string(200, 'x')},
                                          {"broken.zip", "kein Archiv"},
                                          {"after.txt", "danach"}});
  Walk walk = WalkMemory("outer.tar", outer, 100);
  EXPECT_EQ(walk.Outcome, ContainerOutcome::Ok);
  EXPECT_EQ(walk.Members, (std::vector<Seen>{{"big.zip", "", ContainerOutcome::MemberTooLarge},
                                             {"broken.zip", "", ContainerOutcome::Damaged},
                                             {"after.txt", "danach"}}));
}

TEST(ArchiveReaderTest, DoesNotOpenAContainerBeyondTheDepth) {
  ExpansionBudget budget(1 << 20);
  std::string zip = WriteArchive(kZip, {{"a.txt", "a"}});
  // The second value is the depth at which this reader stands, here one more than allowed. The
  // archive itself is sound, so only the depth can be why it is refused.
  ArchiveReader reader({&budget, kMaxContainerDepth + 1}, "deep.zip");
  EXPECT_EQ(reader.OpenMemory(zip), ContainerOutcome::TooDeep);
  ArchiveMember member;
  // After a refused open Next() finds nothing and leaves the reason as it was.
  EXPECT_FALSE(reader.Next(member));
  EXPECT_EQ(reader.Outcome(), ContainerOutcome::TooDeep);
}

// ---- Hostile input ------------------------------------------------------------------------------

// A sink that only counts, so a bomb never needs the memory it expands to.
struct CountingWalk {
  std::uint64_t delivered = 0;
  std::vector<ContainerOutcome> memberOutcomes;
  ContainerOutcome outcome = ContainerOutcome::Ok;
};

CountingWalk CountMembers(ArchiveReader& reader, bool readMembers) {
  CountingWalk walk;
  for (ArchiveMember member; reader.Next(member);) {
    // Goes straight to the next member without reading this one, which makes the reader pass over
    // its data. memberOutcomes stays empty in that case.
    if (!readMembers) continue;
    walk.memberOutcomes.push_back(reader.ReadMember([&walk](std::string_view piece) {
      walk.delivered += piece.size();
      return true;
    }));
  }
  walk.outcome = reader.Outcome();
  return walk;
}

TEST(ArchiveReaderTest, StopsABombAtTheBudget) {
  std::vector<Member> manyMembers;
  // 32 members of 256 KiB make 8 MiB together, so no single member is large but their sum goes
  // past the budget.
  for (int i = 0; i < 32; ++i)
    manyMembers.push_back({"m" + std::to_string(i), "", false, 256 << 10});
  // 16 MiB of one repeated byte. Deflate packs such data to about a thousandth, far beyond the
  // factor of 100 that the budget allows.
  std::string innerBomb = WriteArchive(kZip, {{"zeros", "", false, 16 << 20}});
  struct Case {
    const char* name;
    const char* fileName;
    std::string bytes;
    bool readMembers;  // false: the caller passes over every member unread
  };
  for (const Case& c : std::initializer_list<Case>{
           {"one huge member", "bomb.zip", innerBomb, true},
           {"many members", "many.zip", WriteArchive(kZip, manyMembers), true},
           {"compressed tar read", "bomb.tgz", WriteArchive(kTarGz, manyMembers), true},
           {"compressed tar passed over", "bomb.tgz", WriteArchive(kTarGz, manyMembers), false},
           {"lone compressed file", "zeros.gz",
            WriteArchive(Format(archive_write_set_format_raw, archive_write_add_filter_gzip),
                         {{"data", "", false, 16 << 20, 'a'}}),
            true}}) {
    SCOPED_TRACE(c.name);
    ExpansionBudget budget(c.bytes.size());
    ArchiveReader reader({&budget}, c.fileName);
    ASSERT_EQ(reader.OpenMemory(c.bytes), ContainerOutcome::Ok);
    CountingWalk walk = CountMembers(reader, c.readMembers);
    EXPECT_EQ(walk.outcome, ContainerOutcome::ExpansionLimit);
    // The sink never gets more than the limit, while the budget's own count may go past it by less
    // than 8 MiB, since data is unpacked in pieces before it is counted.
    EXPECT_LE(walk.delivered, budget.Limit());
    // Stopped near the limit, not after expanding everything.
    EXPECT_LT(budget.Used(), budget.Limit() + (8u << 20));
    if (c.readMembers) {
      // Stops the test before back() is called on an empty list. The member being read when the
      // budget ran out is the last one and has to carry the same reason as the container.
      ASSERT_FALSE(walk.memberOutcomes.empty());
      EXPECT_EQ(walk.memberOutcomes.back(), ContainerOutcome::ExpansionLimit);
    }
  }
}

TEST(ArchiveReaderTest, OneBudgetCoversTheArchivesInside) {
  std::string inner = WriteArchive(kZip, {{"zeros", "", false, 16 << 20}});
  std::string outer = WriteArchive(kStoredZip, {{"a.txt", "a"}, {"inner.zip", inner}});
  Walk walk = WalkMemory("outer.zip", outer);
  std::vector<std::pair<std::string, ContainerOutcome>> outcomes;
  for (const Seen& seen : walk.Members) outcomes.emplace_back(seen.Path, seen.Outcome);
  // The member that broke the limit comes first and then the archive it lies in, as the walk
  // reports that archive's stop after its members. Unlike a damaged or too deep archive inside, a
  // spent budget also ends the outer walk, because both levels draw on the same one.
  EXPECT_EQ(outcomes, (decltype(outcomes){{"a.txt", ContainerOutcome::Ok},
                                          {"inner.zip:zeros", ContainerOutcome::ExpansionLimit},
                                          {"inner.zip", ContainerOutcome::ExpansionLimit}}));
  EXPECT_EQ(walk.Outcome, ContainerOutcome::ExpansionLimit);
}

TEST(ArchiveReaderTest, StopsAMemberAtTheSizeLimitAndGoesOn) {
  std::string bytes =
      WriteArchive(kTarGz, {{"big.txt", std::string(1000, 'a')}, {"small.txt", "klein"}});
  Walk walk = WalkMemory("t.tgz", bytes, 100);
  EXPECT_EQ(walk.Outcome, ContainerOutcome::Ok);
  // The first 100 of the 1000 bytes are delivered before the member is cut off. The limit applies
  // to each member separately, so small.txt is read in full and the container ends with Ok.
  EXPECT_EQ(walk.Members,
            (std::vector<Seen>{{"big.txt", std::string(100, 'a'), ContainerOutcome::MemberTooLarge},
                               {"small.txt", "klein"}}));
}

TEST(ArchiveReaderTest, TellsEncryptedMembers) {
  std::string bytes =
      WriteArchive(Format(archive_write_set_format_zip, nullptr, "zip:encryption=zipcrypt"),
                   {{"secret.txt", "geheim"}}, "passwort");
  ExpansionBudget budget(bytes.size());
  ArchiveReader reader({&budget}, "secret.zip");
  ASSERT_EQ(reader.OpenMemory(bytes), ContainerOutcome::Ok);
  ArchiveMember member;
  ASSERT_TRUE(reader.Next(member));
  // Next() already tells that the member is encrypted; reading it gives that reason and no bytes.
  // The container's own outcome stays Ok, since only the member is closed to the reader.
  EXPECT_TRUE(member.Encrypted);
  std::string read;
  EXPECT_EQ(reader.ReadMember([&read](std::string_view piece) {
    read.append(piece);
    return true;
  }),
            ContainerOutcome::Encrypted);
  EXPECT_EQ(read, "");
  EXPECT_FALSE(reader.Next(member));
  EXPECT_EQ(reader.Outcome(), ContainerOutcome::Ok);
}

// Damage may show in the container as a whole or only when one member is read, depending on the
// format and on where the bytes are broken. Either place counts.
bool ReportsDamage(const Walk& walk) {
  if (walk.Outcome == ContainerOutcome::Damaged) return true;
  for (const Seen& seen : walk.Members)
    if (seen.Outcome == ContainerOutcome::Damaged) return true;
  return false;
}

// Changes every byte from "from" up to but not including "to", as XOR with a mask other than zero
// never gives the same byte back. A range past the end is cut short. The string is a copy, so the
// caller's archive stays whole for the other cases.
std::string Garbled(std::string bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  return bytes;
}

TEST(ArchiveReaderTest, ReportsDamagedContainers) {
  std::string text;
  // Numbered lines differ from one another, so the packed data does not shrink to almost nothing
  // and the garbled ranges below fall into it.
  for (int i = 0; i < 2000; ++i) text += "Zeile " + std::to_string(i) + " mit etwas Text\n";
  std::string zip = WriteArchive(kZip, {{"a.txt", text}, {"b.txt", text}});
  std::string tarGz = WriteArchive(kTarGz, {{"a.txt", text}, {"b.txt", text}});
  std::string sevenZip = WriteArchive(Format(archive_write_set_format_7zip), {{"a.txt", text}});
  std::string gz = Compress(archive_write_add_filter_gzip, text);
  struct Case {
    const char* name;
    const char* fileName;
    std::string bytes;
  };
  // The cases cover data that ends too early, data changed in the middle, and files whose contents
  // do not fit their name, down to an empty one and the first four bytes of a zip. Each has to be
  // reported as damaged, not as an archive without members.
  for (const Case& c : std::initializer_list<Case>{
           {"zip cut in half", "a.zip", zip.substr(0, zip.size() / 2)},
           {"zip with garbled data", "a.zip", Garbled(zip, 100, 400)},
           {"tar.gz cut in half", "a.tgz", tarGz.substr(0, tarGz.size() / 2)},
           {"tar.gz with garbled data", "a.tgz", Garbled(tarGz, 100, 400)},
           {"7z cut", "a.7z", sevenZip.substr(0, sevenZip.size() - 20)},
           {"7z with garbled data", "a.7z", Garbled(sevenZip, 40, 200)},
           {"gz cut", "a.txt.gz", gz.substr(0, gz.size() / 2)},
           {"gz with garbled data", "a.txt.gz", Garbled(gz, 20, 60)},
           {"text named as zip", "a.zip", "just some text, not an archive"},
           {"text named as gz", "a.gz", "just some text, not compressed"},
           {"empty", "a.zip", ""},
           {"a lone header", "a.zip", "PK\x03\x04"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ReportsDamage(WalkMemory(c.fileName, c.bytes)));
  }
}

TEST(ArchiveReaderTest, SurvivesEveryGarbledByte) {
  // Each format's archive with one byte changed at a time, all through: the walk always ends,
  // within the budget, whatever it finds.
  for (const FormatCase& format : ArchiveFormats()) {
    SCOPED_TRACE(format.fileName);
    std::string bytes = WriteArchive(format.setup, kTextMembers);
    // Archives of up to 799 bytes are tried at every byte. Larger ones are sampled to keep the
    // time down: at 10240 bytes the step is 25, which gives 410 positions.
    std::size_t step = std::max<std::size_t>(1, bytes.size() / 400);
    for (std::size_t at = 0; at < bytes.size(); at += step) {
      std::string garbled = bytes;
      // Flipping all eight bits always gives a different byte, so no round runs on the unchanged
      // archive.
      garbled[at] = static_cast<char>(~garbled[at]);
      ExpansionBudget budget(garbled.size());
      ArchiveReader reader({&budget}, format.fileName);
      std::vector<Seen> seen;
      if (reader.OpenMemory(garbled) == ContainerOutcome::Ok) WalkInto(reader, seen, kNoSizeLimit);
      // The members and the outcome are left unchecked, as a changed byte may do no harm or may
      // spoil everything. Only the bound on the unpacked amount has to hold; "at" names the
      // position when it does not.
      EXPECT_LT(budget.Used(), budget.Limit() + (8u << 20)) << at;
    }
  }
}

TEST(ArchiveReaderTest, KeepsMemberNamesAsNamesAndWritesNothing) {
  TempTree tree;
  tree.Dir("inside/deeper");
  std::string bytes =
      WriteArchive(kTar, {{"../../x", "oben"}, {"/abs", "absolut"}, {"a\nb", "zeilen"}});
  // The archive lies two directories deep, so "../../x" written out beside it would land in the
  // tree's root, where the listing below would show it.
  tree.File("inside/deeper/evil.tar", bytes);
  int descriptor = open(tree.Path("inside/deeper/evil.tar").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  ExpansionBudget budget(bytes.size());
  ArchiveReader reader({&budget}, "evil.tar");
  ASSERT_EQ(reader.OpenDescriptor(descriptor), ContainerOutcome::Ok);
  std::vector<Seen> seen;
  WalkInto(reader, seen, kNoSizeLimit);
  close(descriptor);
  EXPECT_EQ(seen,
            (std::vector<Seen>{{"../../x", "oben"}, {"/abs", "absolut"}, {"a\nb", "zeilen"}}));
  // The walk keeps the line break in the stored name; only the name made for display replaces it.
  EXPECT_EQ(MemberDisplayName(seen[2].Path), "a\u21B5b");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Root()))
    files.push_back(entry.path().string().substr(tree.Root().size()));
  // The directory iterator gives no fixed order, so the list is sorted before it is compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"inside", "inside/deeper", "inside/deeper/evil.tar"}));
}

// ---- Cancel -------------------------------------------------------------------------------------

TEST(ArchiveReaderTest, StopsBetweenPiecesWhenCancelled) {
  std::string bytes = WriteArchive(kZip, {{"long.txt", "", false, 8 << 20}});
  ExpansionBudget budget(4ull << 30);  // as large as it gets: only the cancel may stop it
  std::atomic<bool> cancel{false};
  ArchiveReader reader({&budget, 1, &cancel}, "long.zip");
  ASSERT_EQ(reader.OpenMemory(bytes), ContainerOutcome::Ok);
  ArchiveMember member;
  ASSERT_TRUE(reader.Next(member));
  int pieces = 0;
  EXPECT_EQ(reader.ReadMember([&](std::string_view piece) {
    EXPECT_LE(piece.size(), ArchiveReader::kArchivePiece);
    // The flag is set while the second piece is being handled, and the sink still returns true.
    // Only the reader's own look at the flag can therefore end the read before a third piece.
    if (++pieces == 2) cancel = true;
    return true;
  }),
            ContainerOutcome::Cancelled);
  EXPECT_EQ(pieces, 2);
  // A cancelled read ends the whole walk, unlike a member over the size limit, after which the
  // next one can be read.
  EXPECT_FALSE(reader.Next(member));
  EXPECT_EQ(reader.Outcome(), ContainerOutcome::Cancelled);
}

TEST(ArchiveReaderTest, StopsWhilePassingOverAMemberWhenCancelled) {
  // Passing over a member of a compressed tar decompresses it inside the library: the cancel is
  // seen there too, between the pieces the stream is read in.
  std::string bytes = WriteArchive(kTarGz, {{"long.txt", "", false, 16 << 20}, {"after.txt", "x"}});
  ExpansionBudget budget(4ull << 30);
  std::atomic<bool> cancel{false};
  ArchiveReader reader({&budget, 1, &cancel}, "long.tgz");
  std::size_t offset = 0;
  int reads = 0;
  ASSERT_EQ(reader.OpenStream([&](char* buffer, std::size_t size) -> std::int64_t {
    // The third read sets the flag and still delivers its bytes, so the reader has to notice the
    // cancel by itself and not from a failed or empty read.
    if (++reads == 3) cancel = true;
    // At most 4096 bytes a time, however much is asked for. The packed archive then takes several
    // reads, and the flag is set before the last of them.
    std::size_t n = std::min({size, bytes.size() - offset, std::size_t{4096}});
    std::memcpy(buffer, bytes.data() + offset, n);
    offset += n;
    return static_cast<std::int64_t>(n);
  }),
            ContainerOutcome::Ok);
  ArchiveMember member;
  ASSERT_TRUE(reader.Next(member));
  // Moving on to after.txt means unpacking the 16 MiB before it, and the cancel stops that. False
  // alone could also mean the end of the archive, so the outcome is checked as well.
  EXPECT_FALSE(reader.Next(member));
  EXPECT_EQ(reader.Outcome(), ContainerOutcome::Cancelled);
  // Part of the packed data was never asked for, so the walk stopped on the way and did not run to
  // the end first.
  EXPECT_LT(offset, bytes.size());
}

}  // namespace
