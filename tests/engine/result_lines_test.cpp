#include "engine/search/result_lines.h"

#include <gtest/gtest.h>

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

TEST(ResultLines, NameLinesParseBack) {
  struct Case {
    std::string line;
    TargetKind kind;
    std::string fullPath, directory, fileName;
  } const cases[] = {
      {"Dateiname: ~/alt/brief.txt", TargetKind::File, "/data/dateien/alt/brief.txt",
       "/data/dateien/alt/", "brief.txt"},
      {"Dateiname: ~/brief.txt", TargetKind::File, "/data/dateien/brief.txt", kStart, "brief.txt"},
      {"Verzeichnis: ~/alt/neu", TargetKind::Directory, "/data/dateien/alt/neu",
       "/data/dateien/alt/neu/", ""},
      {"", TargetKind::None, "", "", ""},
      {std::string(kSeparatorLine), TargetKind::None, "", "", ""},
      {">>> kann ~/x nicht öffnen <<<", TargetKind::None, "", "", ""},
      {std::string(kCancelReportLine), TargetKind::None, "", "", ""},
      {"Suchtext: \"a\" nicht gefunden", TargetKind::None, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ResultTarget target = ParseNameLine(kStart, c.line);
    EXPECT_EQ(target.What, c.kind);
    EXPECT_EQ(target.FullPath, c.fullPath);
    EXPECT_EQ(target.Directory, c.directory);
    EXPECT_EQ(target.FileName, c.fileName);
  }
}

TEST(ResultLines, ContentLinesParseBack) {
  const ResultTarget text = ParseContentLine(kStart, "~/alt/brief.txt");
  EXPECT_EQ(text.What, TargetKind::File);
  EXPECT_EQ(text.FullPath, "/data/dateien/alt/brief.txt");
  EXPECT_EQ(text.Directory, "/data/dateien/alt/");
  EXPECT_FALSE(text.Binary);

  const ResultTarget binary = ParseContentLine(kStart, "~/a b *");
  EXPECT_TRUE(binary.Binary);
  EXPECT_EQ(binary.FullPath, "/data/dateien/a b");
  EXPECT_EQ(binary.FileName, "a b");

  EXPECT_EQ(ParseContentLine(kStart, "").What, TargetKind::None);
  EXPECT_EQ(ParseContentLine(kStart, kSeparatorLine).What, TargetKind::None);
}

}  // namespace
