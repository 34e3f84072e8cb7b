/*
 * Scans the files of single directories and checks the hits in both panes, the counters and the
 * progress steps. FileScan lists a directory through its file system, hands the listing to
 * ScanDirectoryFiles and returns the content pane. Options are set on the host before Run, or
 * changed from its message hook to take effect in mid-scan. Each FileScan serves one search,
 * because panes and counters add up across calls. Scripted file systems supply failing reads and a
 * sampled memory peak.
 */
#include "engine/search/file_scan.h"
#include "engine/io/read_scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/search/chunk_reader.h"
#include "engine/search/file_content.h"
#include "engine/search/read_rule.h"
#include "engine/search/result_lines.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

const std::string kSep(kSeparatorLine);

// A file of the given size that holds text at its start and NULs (a hole) after it.
void SparseFile(const std::string& path, std::int64_t size, const std::string& text) {
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the file is resized below.
  std::ofstream(path, std::ios::binary) << text;
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
}

struct FileScan {
  // Only a reference is kept, so a file system passed in has to outlive the scan object.
  explicit FileScan(FileSystem& files = SystemFileSystem()) : files(files) {}
  // Scans one directory of the tree and returns the content pane.
  std::vector<std::string> Run(const std::string& directory, const std::string& primary,
                               const std::string& second = "", const std::string& mask = "*.*") {
    state.StartDirectory = directory;
    const SearchQuery query{primary, second, mask, directory, host.Current};
    SearchContext context{files, host, state, scratch, query};
    // The listing is made before the scan starts and through the same file system, so a scripted
    // one governs both the listing and the reads.
    ScanDirectoryFiles(context, directory, files.ListDirectory(directory));
    return host.Contents;
  }
  FileSystem& files;
  RecordingHost host;
  SearchRunState state;
  ReadScratch scratch;
};

TEST(FileScan, TextAndBinaryFiles) {
  TempTree tree;
  tree.File("plain.txt", "one needle here");
  // The length is passed because a plain literal would end at its NUL: 6 bytes of needle, the NUL
  // and 4 bytes of rest make 11.
  tree.File("nul.bin", std::string("needle\0rest", 11));
  tree.File("utf16.txt", std::string("\xFF\xFEH\0a\0l\0l\0o\0", 12));
  tree.File("bom.txt", "\xEF\xBB\xBFonly text");
  tree.File("empty.txt", "");
  // A hit in a binary file carries a trailing star. The UTF-16 file is full of NULs yet counts as
  // text: Hallo is found with text files alone switched on, and not with binary files alone.
  struct Case {
    std::string primary;
    bool text, binary;
    std::vector<std::string> contents;
  } const cases[] = {
      {"needle", true, false, {kSep, "~/plain.txt"}},
      {"needle", true, true, {kSep, "~/nul.bin *", "~/plain.txt"}},
      {"needle", false, true, {kSep, "~/nul.bin *"}},
      {"needle", false, false, {}},
      {"Hallo", true, true, {kSep, "~/utf16.txt"}},
      {"Hallo", true, false, {kSep, "~/utf16.txt"}},
      {"Hallo", false, true, {}},
      {"\xEF\xBB\xBF", true, true, {}},  // a byte-order mark is not content
      {"only", true, false, {kSep, "~/bom.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.primary + (c.text ? " text" : "") + (c.binary ? " binary" : ""));
    FileScan scan;
    scan.host.Current.ScanTxtFile = c.text;
    scan.host.Current.ScanBinFile = c.binary;
    EXPECT_EQ(scan.Run(tree.Root(), c.primary), c.contents);
    // All five count as checked in every case, including the empty file and those whose kind is
    // switched off.
    EXPECT_EQ(scan.state.CheckedFiles, 5);
  }
}

TEST(FileScan, SizeLimitAndProgress) {
  TempTree tree;
  SparseFile(tree.Path("at-limit.bin"), kSizeLimit, "needle");
  SparseFile(tree.Path("over-limit.bin"), 30'000'000, "needle");
  for (bool large : {false, true}) {
    SCOPED_TRACE(large);
    FileScan scan;
    // The hole after the text reads as NULs, which makes both files binary.
    scan.host.Current.ScanBinFile = true;
    scan.host.Current.LargeFiles = large;
    // The limit is inclusive: a file of exactly kSizeLimit bytes is read without the large-file
    // option, and the one of 30,000,000 bytes only with it.
    std::vector<std::string> expected = {kSep, "~/at-limit.bin *"};
    if (large) expected.push_back("~/over-limit.bin *");
    EXPECT_EQ(scan.Run(tree.Root(), "needle"), expected);
    // Files over 10,000,000 bytes step the per-file progress once per 1,000,000-byte chunk.
    EXPECT_EQ(scan.host.FileProgressSteps, large ? 26 + 30 : 26);
    EXPECT_EQ(scan.host.LargeFile, "");
  }
}

TEST(FileScan, LargeTextFileIsReadWhole) {
  TempTree tree;
  // The hit lies beyond the first read chunk and straddles a chunk boundary.
  std::string text(kReadChunk * 2, 'x');
  // The first chunk ends in nee and the second begins with dle, so neither holds the text by
  // itself.
  text.replace(kReadChunk - 3, 6, "needle");
  tree.File("two-chunks.txt", text);
  FileScan scan;
  EXPECT_EQ(scan.Run(tree.Root(), "needle"), (std::vector<std::string>{kSep, "~/two-chunks.txt"}));
  EXPECT_EQ(scan.host.FileProgressSteps, 0);
}

TEST(FileScan, LargeFilesReadInPieces) {
  // Files over one read are tested piece by piece; what lies across a piece boundary, or far
  // behind the first read, must count as in a file read whole.
  auto at = [](std::size_t offset, const std::string& bytes) {
    std::string text(kReadChunk + 3 * kReadPiece, 'x');
    text.replace(offset, bytes.size(), bytes);
    return text;
  };
  const std::size_t boundary = 2 * kReadPiece;
  TempTree tree;
  // The text comes before the NUL, so the match is already there when the file turns out to be
  // binary. With binary files off it must still give no line.
  tree.File("late-nul.txt", at(kReadChunk + 5, std::string(" needle \0", 9)));
  // The NUL is the first byte after the boundary, between nee and dle. The text is expected to be
  // found across it, so the NUL does not break a match.
  tree.File("split-by-nul.txt", at(boundary - 3, std::string("nee\0dle", 7)));
  // The word's last letter is the last byte before the boundary, and the x that makes it part of a
  // longer word comes with the next piece. A whole-word test made at the boundary would wrongly
  // accept it.
  tree.File("word-across.txt", at(boundary - 7, " needlex"));
  // These 7 bytes are the last of the file, so the end of the file has to count as a word border.
  tree.File("word-at-end.txt", at(kReadChunk + 3 * kReadPiece - 7, " needle"));
  // The mark at the start is dropped, but the same three bytes at the end are content, which is
  // why x followed by the mark is found here.
  tree.File("bom.txt", "\xEF\xBB\xBF" + at(0, "") + "\xEF\xBB\xBF");
  tree.File("bom-nul.txt", "\xEF\xBB\xBF" + at(kReadChunk, std::string(1, '\0')));
  struct Case {
    std::string primary;
    bool binary, wholeWord;
    std::vector<std::string> contents;
  } const cases[] = {
      {"needle", false, false, {kSep, "~/word-across.txt", "~/word-at-end.txt"}},
      {"needle",
       true,
       false,
       {kSep, "~/late-nul.txt *", "~/split-by-nul.txt *", "~/word-across.txt",
        "~/word-at-end.txt"}},
      {"needle", true, true, {kSep, "~/late-nul.txt *", "~/word-at-end.txt"}},
      {"x\xEF\xBB\xBF", false, false, {kSep, "~/bom.txt"}},
      {"\xEF\xBB\xBFx", false, false, {}},  // the mark at the start is not content
      {"\xEF\xBB\xBFx", true, false, {kSep, "~/bom-nul.txt *"}},  // but is in a binary file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.primary + (c.binary ? " binary" : "") + (c.wholeWord ? " word" : ""));
    FileScan scan;
    scan.host.Current.ScanBinFile = c.binary;
    scan.host.Current.WholeWord = c.wholeWord;
    EXPECT_EQ(scan.Run(tree.Root(), c.primary), c.contents);
  }
}

// The memory the process holds, sampled at every read of a file's content.
class MemorySampling : public ScriptedFileSystem {
 public:
  // The highest value over all readers opened through this object; it is not reset between files.
  std::int64_t Peak = 0;

  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    auto inner = ScriptedFileSystem::OpenRead(path);
    // A failed open is passed on as null, so the scan sees the same failure as without the
    // sampling.
    if (!inner) return inner;
    // The reader writes into Peak by reference, so it must not outlive this file system.
    return std::make_unique<SampledReader>(std::move(inner), Peak);
  }

  static std::int64_t Resident() {
    // The first two fields of statm are total and resident size in pages, so the second is
    // multiplied by the page size to get bytes.
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
  }

 private:
  class SampledReader : public FileReader {
   public:
    SampledReader(std::unique_ptr<FileReader> inner, std::int64_t& peak)
        : inner_(std::move(inner)), peak_(peak) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      // The sample is taken before the read, so it shows what is still held from the pieces read
      // earlier.
      peak_ = std::max(peak_, Resident());
      return inner_->Read(buffer, size);
    }
    std::int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    std::int64_t& peak_;
  };
};

// A large file is searched holding about one chunk, with a byte-order mark as without one, in
// UTF-16 as in bytes, and for a text with a Windows-1252 form as for one without.
TEST(FileScan, LargeFilesAreSearchedWithoutBeingHeldWhole) {
  // Held whole, the file would add about 24,000,000 bytes, three times the 8,000,000 allowed
  // below.
  constexpr std::size_t kSize = 24'000'000;
  // The text is in the tail, so the whole file must be read to find it. In the last case the file
  // has the single bytes F6 and DF where the searched text has two-byte UTF-8 forms. The literals
  // are split before the e because it is a hex digit and would be taken into the escape.
  const struct {
    const char* name;
    std::string mark, filler, tail, needle;
  } cases[] = {
      {"no mark", "", "x", " needle", "needle"},
      {"utf8 mark", "\xEF\xBB\xBF", "x", " needle", "needle"},
      {"utf16 mark", "\xFF\xFE", std::string("x\0", 2), std::string(" \0n\0e\0e\0d\0l\0e\0", 14),
       "needle"},
      {"utf16 big endian, no mark", "", std::string("\0x", 2),
       std::string("\0 \0n\0e\0e\0d\0l\0e", 14), "needle"},
      {"windows-1252", "", "x",
       " Gr\xF6\xDF"
       "e",
       "Gr\xC3\xB6\xC3\x9F"
       "e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    std::string bytes = c.mark;
    bytes.reserve(kSize + c.mark.size() + c.tail.size());
    while (bytes.size() < kSize) bytes += c.filler;
    bytes += c.tail;
    tree.File("large.txt", bytes);
    bytes = std::string();
    MemorySampling files;
    FileScan scan(files);
    // Memory the process already holds varies, so only the growth from this point is compared.
    const std::int64_t before = MemorySampling::Resident();
    EXPECT_EQ(scan.Run(tree.Root(), c.needle), (std::vector<std::string>{kSep, "~/large.txt"}));
    EXPECT_LT(files.Peak - before, static_cast<std::int64_t>(kSize / 3));
  }
}

TEST(FileScan, ReadAheadGivesWayToOptionsOfTheMoment) {
  // Starts are read ahead for the files the options at the directory's start would read; a file
  // the options of its own moment add, or one larger than a read, is read on its own.
  TempTree tree;
  tree.File("a.txt", "needle");
  tree.File("b.zip", "needle");
  // The text begins right behind the first piece, so a start read ahead cannot decide this file.
  tree.File("c.txt", std::string(kReadPiece, 'x') + "needle");
  tree.File("d.txt", "no");
  tree.File("e.txt", "Needle");
  FileScan scan;
  int events = 0;
  // The first event comes early enough for b.zip to be read after all, and the fourth early enough
  // for the capital N in e.txt to rule that file out.
  scan.host.OnProcessMessages = [&] {
    if (++events == 1) scan.host.Current.IgnoreZip = false;
    if (events == 4) scan.host.Current.MatchCase = true;
  };
  EXPECT_EQ(scan.Run(tree.Root(), "needle"),
            (std::vector<std::string>{kSep, "~/a.txt", "~/b.zip", "~/c.txt"}));
  EXPECT_EQ(scan.state.CheckedFiles, 5);
}

// The texts are prepared once per search; a setting changed between two files must still count
// from the next file on, in names and in contents alike.
TEST(FileScan, MatchSettingsChangedDuringTheScanApplyToTheNextFile) {
  TempTree tree;
  // The contents say needles, which holds the text but not as a whole word.
  for (const char* name : {"a.txt", "b.txt", "c-NEEDLE.txt", "d.txt"}) tree.File(name, "needles");
  // With whole words on from the second event, only a.txt keeps its content hit, while
  // c-NEEDLE.txt matches by name because hyphen and dot are word borders. With case matched
  // instead, all four contents still match and that name no longer does.
  struct Case {
    bool wholeWordAfter, matchCaseAfter;
    std::vector<std::string> names, contents;
  } const cases[] = {
      {true, false, {kSep, "Dateiname: ~/c-NEEDLE.txt"}, {kSep, "~/a.txt"}},
      {false, true, {}, {kSep, "~/a.txt", "~/b.txt", "~/c-NEEDLE.txt", "~/d.txt"}},
  };
  for (const auto& c : cases) {
    FileScan scan;
    int events = 0;
    scan.host.OnProcessMessages = [&] {
      if (++events == 2) {
        scan.host.Current.WholeWord = c.wholeWordAfter;
        scan.host.Current.MatchCase = c.matchCaseAfter;
      }
    };
    EXPECT_EQ(scan.Run(tree.Root(), "needle"), c.contents);
    EXPECT_EQ(scan.host.Names, c.names);
  }
}

TEST(FileScan, SkippedExtensionsAreNameTestedButNotRead) {
  TempTree tree;
  // Extensions are compared whole and without regard to case, so ZIP and PdF are skipped and zipx
  // is not.
  for (const char* name : {"a.ZIP", "b.7z", "c.docx", "d.zipx", "e.PdF"}) tree.File(name, "needle");
  for (bool ignore : {true, false}) {
    FileScan scan;
    scan.host.Current.IgnoreZip = ignore;
    const auto contents = scan.Run(tree.Root(), "needle");
    // The separator counts as a line: it and d.zipx make 2, it and all five files make 6.
    EXPECT_EQ(contents.size(), ignore ? 2u : 6u);
    if (ignore) {
      EXPECT_EQ(contents[1], "~/d.zipx");
    }
  }
  FileScan names;
  names.Run(tree.Root(), "c.doc");
  EXPECT_EQ(names.host.Names, (std::vector<std::string>{kSep, "Dateiname: ~/c.docx"}));
}

TEST(FileScan, SecondTextAndWholeWord) {
  TempTree tree;
  tree.File("both.txt", "bar and later foo");
  tree.File("foo-only.txt", "foo");
  tree.File("part.txt", "foobar bar");
  // The two texts may come in either order, as bar stands before foo in both.txt. With whole
  // words, part.txt drops out: it has bar by itself, but foo only inside foobar.
  struct Case {
    std::string primary, second;
    bool wholeWord;
    std::vector<std::string> contents;
  } const cases[] = {
      {"foo", "bar", false, {kSep, "~/both.txt", "~/part.txt"}},
      {"foo", "bar", true, {kSep, "~/both.txt"}},
      {"foo", "", true, {kSep, "~/both.txt", "~/foo-only.txt"}},
      {"FOO", "", false, {kSep, "~/both.txt", "~/foo-only.txt", "~/part.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.primary + "/" + c.second);
    FileScan scan;
    scan.host.Current.WholeWord = c.wholeWord;
    EXPECT_EQ(scan.Run(tree.Root(), c.primary, c.second), c.contents);
  }
}

TEST(FileScan, MaskSearchListsNamesOnly) {
  TempTree tree;
  tree.File("a.xml", "<a/>");
  tree.File("b.XML", "");
  tree.File("c.txt", "x");
  for (bool wholeWord : {false, true}) {
    FileScan scan;
    scan.host.Current.WholeWord = wholeWord;
    // With both texts empty, passing the mask is the whole test. The mask ignores case, the empty
    // b.XML is listed like any other file, and the whole-word option changes nothing.
    EXPECT_TRUE(scan.Run(tree.Root(), "", "", "*.xml").empty());
    EXPECT_EQ(scan.host.Names,
              (std::vector<std::string>{kSep, "Dateiname: ~/a.xml", "Dateiname: ~/b.XML"}));
    EXPECT_EQ(scan.state.NameHitCount, 2);
  }
}

TEST(FileScan, RtfIsSearchedAsItsTextOnlyWithLowerCaseSuffix) {
  TempTree tree;
  // A group splits the word in the source, so Hallo exists only in the extracted text, and fonttbl
  // only in the source. The searches below can therefore tell which of the two was read for each
  // file.
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Hal{\\b lo} Welt\\par}";
  tree.File("x.rtf", rtf);
  tree.File("x.RTF", rtf);
  FileScan scan;
  EXPECT_EQ(scan.Run(tree.Root(), "Hallo"), (std::vector<std::string>{kSep, "~/x.rtf"}));
  FileScan source;
  EXPECT_EQ(source.Run(tree.Root(), "fonttbl"), (std::vector<std::string>{kSep, "~/x.RTF"}));
}

TEST(FileScan, FilesThatCannotBeRead) {
  TempTree tree;
  tree.File("locked.txt", "needle");
  tree.File("locked-empty.txt", "");
  // Longer than one chunk, so the first read succeeds and a later one fails.
  tree.File("broken.txt", std::string(kReadChunk + 10, 'x'));
  tree.File("unreadable.txt", "needle");
  // Sizes come before reading: an oversized file is passed over before its read could fail, and
  // one that cannot be opened gives no line either.
  SparseFile(tree.Path("unreadable-huge.txt"), kSizeLimit + 1, "needle");
  SparseFile(tree.Path("locked-huge.txt"), kSizeLimit + 1, "needle");
  // Read one by one, and with the starts read in batches, which open files without a stat.
  for (bool startReads : {false, true}) {
    SCOPED_TRACE(startReads);
    ScriptedFileSystem files;
    files.PassStartReads = startReads;
    files.Unopenable = {tree.Path("locked.txt"), tree.Path("locked-empty.txt"),
                        tree.Path("locked-huge.txt")};
    files.FailAfterFirstRead = {tree.Path("broken.txt")};
    files.FailEveryRead = {tree.Path("unreadable.txt"), tree.Path("unreadable-huge.txt")};
    FileScan scan(files);
    EXPECT_TRUE(scan.Run(tree.Root(), "needle").empty());
    // The locked empty file gives no line, as there is nothing in it to read. These lines come
    // without a separator, since they are not part of a hit group.
    const std::vector<std::string> expected = {">>> kann ~/broken.txt nicht öffnen <<<",
                                               ">>> kann ~/locked.txt nicht öffnen <<<",
                                               ">>> kann ~/unreadable.txt nicht öffnen <<<"};
    EXPECT_EQ(scan.host.Names, expected);
    // All six count as checked, including those passed over for their size and those that failed.
    EXPECT_EQ(scan.state.CheckedFiles, 6);
    // Confirms that the batch path was taken in the second round and not in the first; otherwise
    // both rounds could test the same path unnoticed.
    EXPECT_EQ(files.StartsAsked.empty(), !startReads);
  }
}

TEST(FileScan, CancelStopsReadingButNotNameTests) {
  TempTree tree;
  tree.File("a-needle.txt", "needle");
  tree.File("b-needle.txt", "needle");
  FileScan scan;
  // The flag is set at the first message call, before any content hit is written, yet the names of
  // both files are still tested and listed.
  scan.host.OnProcessMessages = [&] { scan.state.CancelRequested = true; };
  EXPECT_TRUE(scan.Run(tree.Root(), "needle").empty());
  EXPECT_EQ(scan.host.Names, (std::vector<std::string>{kSep, "Dateiname: ~/a-needle.txt",
                                                       "Dateiname: ~/b-needle.txt"}));
}

TEST(FileScan, GroupsPerDirectoryInBothPanes) {
  TempTree tree;
  tree.File("one/hit1.txt", "hit");
  tree.File("one/hit2.txt", "hit");
  tree.File("two/hit3.txt", "hit");
  FileScan scan;
  scan.state.StartDirectory = tree.Root();
  const SearchQuery query{"hit", "", "*.*", tree.Root(), scan.host.Current};
  // One context serves both directories, so the second call continues the panes and counters of
  // the first.
  SearchContext context{scan.files, scan.host, scan.state, scan.scratch, query};
  for (const char* dir : {"one/", "two/"})
    ScanDirectoryFiles(context, tree.Path(dir), SystemFileSystem().ListDirectory(tree.Path(dir)));
  const std::vector<std::string> contents = {kSep, "~/one/hit1.txt", "~/one/hit2.txt", "",
                                             kSep, "~/two/hit3.txt"};
  EXPECT_EQ(scan.host.Contents, contents);
  // The names contain the text as well: two separators, three file lines and the blank line
  // between the groups make 6. The hit counter below counts files only.
  EXPECT_EQ(scan.host.Names.size(), 6u);
  EXPECT_EQ(scan.state.ContentHitCount, 3);
}

}  // namespace
