#include "engine/search/result_lines.h"

#include <gtest/gtest.h>

#include "engine/search/result_line_records.h"
#include "engine/search/result_text.h"

namespace {

const std::string kStart = "/data/dateien/";

TEST(ResultLines, LineForms) {
  EXPECT_EQ(DirectoryHitLine(kStart, "/data/dateien/alt/", "neu"), "Verzeichnis: ~/alt/neu");
  EXPECT_EQ(DirectoryHitLine(kStart, kStart, "neu"), "Verzeichnis: ~/neu");
  EXPECT_EQ(FileNameHitLine(kStart, "/data/dateien/alt/", "brief.txt"),
            "Dateiname: ~/alt/brief.txt");
  EXPECT_EQ(FileNameHitLine(kStart, kStart, "brief.txt"), "Dateiname: ~/brief.txt");
  EXPECT_EQ(ContentHitLine(kStart, "/data/dateien/alt/", "brief.txt", false), "~/alt/brief.txt");
  EXPECT_EQ(ContentHitLine(kStart, "/data/dateien/alt/", "brief.txt", true), "~/alt/brief.txt *");
  EXPECT_EQ(OpenFailureLine(kStart, "/data/dateien/alt/x.doc"),
            ">>> kann ~/alt/x.doc nicht öffnen <<<");
  EXPECT_EQ(MemoryFailureLine(kStart, "/data/dateien/alt/x.doc"),
            ">>> kein ausreichender Speicher um Datei zu lesen:\r\ralt/x.doc");
  EXPECT_EQ(NoFileSummaryLine("*.xml"), "keine \"*.xml\" Dateien gefunden");
  EXPECT_EQ(OneTextSummaryLine("foo"), "Suchtext: \"foo\" nicht gefunden");
  EXPECT_EQ(TwoTextSummaryLine("foo", "bar"),
            "Suchtexte: \"foo\" mit zusätzlich \"bar\" nicht gefunden");
  EXPECT_EQ(kSeparatorLine.size(), 45u);
  EXPECT_EQ(kSeparatorLine.find_first_not_of('-'), std::string_view::npos);
}

// A CR or LF in a name would break the line in the pane: one result would become two lines, the
// second read as a path of its own. Each shows as the mark instead, in every part of the path.
TEST(ResultLines, LineBreaksInNamesAreMarked) {
  const std::string mark(kLineBreakMark);
  struct Case {
    std::string line, expected;
  } const cases[] = {
      {DirectoryHitLine(kStart, kStart + "q\nZZ../", "neu\r"),
       "Verzeichnis: ~/q" + mark + "ZZ../neu" + mark},
      {FileNameHitLine(kStart, kStart + "alt\r\n/", "brief\n.txt"),
       "Dateiname: ~/alt" + mark + mark + "/brief" + mark + ".txt"},
      {ContentHitLine(kStart, kStart + "q\nZZ../", "child", false), "~/q" + mark + "ZZ../child"},
      {ContentHitLine(kStart, kStart, "\nx", true), "~/" + mark + "x *"},
      {OpenFailureLine(kStart, kStart + "a\rb/x\n"),
       ">>> kann ~/a" + mark + "b/x" + mark + " nicht öffnen <<<"},
      // The message's own two CRs stay: it is shown as three lines.
      {MemoryFailureLine(kStart, kStart + "a\nb"),
       ">>> kein ausreichender Speicher um Datei zu lesen:\r\ra" + mark + "b"},
      // Only the start directory's part is left out, whatever it holds.
      {ContentHitLine("/da\nta/", "/da\nta/sub/", "x", false), "~/sub/x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.line, c.expected);
  }
  EXPECT_EQ(MarkLineBreaks("a\r\nb\tc\x01"), "a" + mark + mark + "b\tc\x01");
}

TEST(ResultLines, NameHitsSelectTheirResult) {
  struct Case {
    ResultHit hit;
    std::string directory, fileName;
  } const cases[] = {
      // A file below the start directory: the directory without its final separator.
      {{HitKind::FileName, "/data/dateien/alt/", "brief.txt"}, "/data/dateien/alt", "brief.txt"},
      // Directly in the start directory: the start directory with it.
      {{HitKind::FileName, kStart, "brief.txt"}, kStart, "brief.txt"},
      {{HitKind::FileName, "/data/dateien/alt/", ""}, "/data/dateien/alt", "-"},
      {{HitKind::DirectoryName, "/data/dateien/alt/", "neu"}, "/data/dateien/alt/neu", "-"},
      // The real names, line breaks and all: only the line marks them.
      {{HitKind::FileName, "/data/dateien/q\nZZ../", "x\r"}, "/data/dateien/q\nZZ..", "x\r"},
      {{HitKind::DirectoryName, kStart, "q\nZZ.."}, "/data/dateien/q\nZZ..", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hit.Directory) + std::string(c.hit.Name));
    const NameLineResult result = NameHitResult(kStart, c.hit);
    EXPECT_TRUE(result.IsHit);
    EXPECT_EQ(result.Directory, c.directory);
    EXPECT_EQ(result.FileName, c.fileName);
  }
}

TEST(ResultLines, ContentHitsSelectTheirFile) {
  struct Case {
    ResultHit hit;
    std::string directory, filePath;
  } const cases[] = {
      {{HitKind::Content, "/data/dateien/alt/", "brief.txt"},
       "/data/dateien/alt",
       "/data/dateien/alt/brief.txt"},
      {{HitKind::Content, kStart, "brief.txt"}, kStart, "/data/dateien/brief.txt"},
      // The binary mark follows the path; the viewer's loader takes it off again.
      {{HitKind::Content, "/data/dateien/sub/", "bild.doc", true},
       "/data/dateien/sub",
       "/data/dateien/sub/bild.doc *"},
      // A text file whose name ends like the mark: the same path, told apart by the flag.
      {{HitKind::Content, "/data/dateien/sub/", "bild.doc *", false},
       "/data/dateien/sub",
       "/data/dateien/sub/bild.doc *"},
      {{HitKind::Content, "/data/dateien/q\nZZ../", "child"},
       "/data/dateien/q\nZZ..",
       "/data/dateien/q\nZZ../child"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hit.Directory) + std::string(c.hit.Name));
    const ContentLineResult result = ContentHitResult(kStart, c.hit);
    EXPECT_TRUE(result.IsHit);
    EXPECT_EQ(result.Directory, c.directory);
    EXPECT_EQ(result.FilePath, c.filePath);
    EXPECT_EQ(result.Binary, c.hit.Binary);
  }
  EXPECT_EQ(NamePart("/data/dateien/sub/bild.doc *"), "bild.doc *");
  EXPECT_EQ(NamePart("bild.doc"), "bild.doc");
}

// Each pane's lines are looked up by number; a line written for no hit selects nothing.
TEST(ResultLineRecords, KeepTheHitOfEachWrittenLine) {
  ResultLineRecords records;
  records.Add(Pane::Names, 1, {HitKind::DirectoryName, kStart, "neu"});
  records.Add(Pane::Names, 4, {HitKind::FileName, kStart + "a\nb/", "brief.txt"});
  records.Add(Pane::Contents, 1, {HitKind::Content, kStart, "x", true});
  records.Add(Pane::Contents, 2, {HitKind::Content, kStart, "x *", false});

  const struct {
    int line;
    bool hit;
    std::string directory, fileName;
  } names[] = {
      {0, false, "", ""}, {1, true, kStart + "neu", "-"},
      {2, false, "", ""}, {4, true, kStart + "a\nb", "brief.txt"},
      {5, false, "", ""},
  };
  for (const auto& c : names) {
    SCOPED_TRACE(c.line);
    const NameLineResult result = records.NameResult(kStart, c.line);
    EXPECT_EQ(result.IsHit, c.hit);
    EXPECT_EQ(result.Directory, c.directory);
    EXPECT_EQ(result.FileName, c.fileName);
  }
  EXPECT_FALSE(records.ContentResult(kStart, 0).IsHit);
  EXPECT_TRUE(records.ContentResult(kStart, 1).Binary);
  EXPECT_EQ(records.ContentResult(kStart, 1).FilePath, kStart + "x *");
  EXPECT_FALSE(records.ContentResult(kStart, 2).Binary);
  EXPECT_EQ(records.ContentResult(kStart, 2).FilePath, kStart + "x *");
  EXPECT_FALSE(records.ContentResult(kStart, 4).IsHit);

  // The real paths, binary mark left off: a name that ends like the mark keeps its own ending.
  const struct {
    Pane pane;
    int line;
    std::string path;
  } paths[] = {
      {Pane::Names, 1, kStart + "neu"},
      {Pane::Names, 4, kStart + "a\nb/brief.txt"},
      {Pane::Names, 2, ""},
      {Pane::Contents, 1, kStart + "x"},
      {Pane::Contents, 2, kStart + "x *"},
      {Pane::Contents, 3, ""},
  };
  for (const auto& c : paths) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(records.Path(c.pane, c.line), c.path);
  }

  records.Clear();
  EXPECT_FALSE(records.NameResult(kStart, 1).IsHit);
  EXPECT_FALSE(records.ContentResult(kStart, 1).IsHit);
}

// Each line ends with a line feed; a CR inside starts a line of its own, wherever it stands.
TEST(ResultText, EndsEachLineAndBreaksAtItsCarriageReturns) {
  const struct {
    std::string_view line;
    std::string text;
  } cases[] = {
      {"", "\n"},
      {"~/a.txt", "~/a.txt\n"},
      {"\r", "\n\n"},
      {"erste\rzweite\r\rdritte", "erste\nzweite\n\ndritte\n"},
      {"\rvorn und hinten\r", "\nvorn und hinten\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
    std::string text = "davor\n";
    AppendResultLine(text, c.line);
    EXPECT_EQ(text, "davor\n" + c.text);
  }
}

// Many lines at once, in line order: lines written for no hit, runs, gaps and lines past the
// last hit give the paths of the hit lines among them.
TEST(ResultLineRecords, GiveThePathsOfManyLinesInOrder) {
  ResultLineRecords records;
  for (const int line : {1, 2, 3, 7, 8, 20})
    records.Add(Pane::Contents, line, {HitKind::Content, kStart, std::to_string(line), false});
  records.Add(Pane::Names, 2, {HitKind::FileName, kStart, "name", false});

  const struct {
    std::vector<std::int64_t> lines;
    std::vector<std::string> paths;
  } cases[] = {
      {{}, {}},
      {{0}, {}},
      {{0, 1, 2, 3, 4}, {kStart + "1", kStart + "2", kStart + "3"}},
      {{2, 8}, {kStart + "2", kStart + "8"}},
      {{3, 4, 5, 6, 7}, {kStart + "3", kStart + "7"}},
      {{1, 20, 21, 40}, {kStart + "1", kStart + "20"}},
      {{21, 22}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    const std::vector<std::string_view> paths = records.Paths(Pane::Contents, c.lines);
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.end()), c.paths);
  }
  const std::vector<std::string_view> names = records.Paths(Pane::Names, {1, 2, 3});
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
            std::vector<std::string>({kStart + "name"}));
}

}  // namespace
