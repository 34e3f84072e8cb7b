/*
 * Checks the text of result lines in both directions. The line builders shorten a path below the
 * start directory to one that begins with "~/" and put the wording of a hit, failure or summary
 * around it; the parsers take such a line with the same start directory and give back the full
 * directory and file. The two sides must agree on the prefixes and on "~/", since a selected line
 * is turned back into a path from its text alone.
 */
#include "engine/search/result_lines.h"

#include <gtest/gtest.h>

namespace {

// Ends with its separator, and "~/" stands for the whole of it: "/data/dateien/alt/" becomes
// "~/alt/", and the start directory itself becomes just "~/".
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
  // Unlike the other path lines, this one gives the path without "~/", after two carriage returns.
  EXPECT_EQ(MemoryFailureLine(kStart, "/data/dateien/alt/x.doc"),
            ">>> kein ausreichender Speicher um Datei zu lesen:\r\ralt/x.doc");
  EXPECT_EQ(NoFileSummaryLine("*.xml"), "keine \"*.xml\" Dateien gefunden");
  EXPECT_EQ(OneTextSummaryLine("foo"), "Suchtext: \"foo\" nicht gefunden");
  EXPECT_EQ(TwoTextSummaryLine("foo", "bar"),
            "Suchtexte: \"foo\" mit zusätzlich \"bar\" nicht gefunden");
  EXPECT_EQ(kSeparatorLine.size(), 45u);
  EXPECT_EQ(kSeparatorLine.find_first_not_of('-'), std::string_view::npos);
}

// A hit that names no file gives "-" as its file name, be it a directory line or a path that ends
// in a separator. Lines that are no hit leave both strings empty.
TEST(ResultLines, NameLinesSelectTheirResult) {
  struct Case {
    std::string line;
    bool hit;
    std::string directory, fileName;
  } const cases[] = {
      // A file below the start directory: the directory without its final separator.
      {"Dateiname: ~/alt/brief.txt", true, "/data/dateien/alt", "brief.txt"},
      // Directly in the start directory: the start directory with it.
      {"Dateiname: ~/brief.txt", true, kStart, "brief.txt"},
      {"Dateiname: ~/alt/", true, "/data/dateien/alt", "-"},
      {"Verzeichnis: ~/alt/neu", true, "/data/dateien/alt/neu", "-"},
      {"", false, "", ""},
      {std::string(kSeparatorLine), false, "", ""},
      {">>> kann ~/x nicht öffnen <<<", false, "", ""},
      {std::string(kCancelReportLine), false, "", ""},
      {"Suchtext: \"a\" nicht gefunden", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const NameLineResult result = ParseNameLine(kStart, c.line);
    EXPECT_EQ(result.IsHit, c.hit);
    EXPECT_EQ(result.Directory, c.directory);
    EXPECT_EQ(result.FileName, c.fileName);
  }
}

// A content line has no prefix word, so the leading "~/" is what tells a hit from an empty line or
// a separator. FilePath is the start directory put in place of "~/", with the rest of the line
// unchanged.
TEST(ResultLines, ContentLinesSelectTheirFile) {
  struct Case {
    std::string line;
    bool hit;
    std::string directory, filePath;
  } const cases[] = {
      {"~/alt/brief.txt", true, "/data/dateien/alt", "/data/dateien/alt/brief.txt"},
      {"~/brief.txt", true, kStart, "/data/dateien/brief.txt"},
      // The binary mark stays with the path; the viewer's loader deals with it.
      {"~/sub/bild.doc *", true, "/data/dateien/sub", "/data/dateien/sub/bild.doc *"},
      {"", false, "", ""},
      {std::string(kSeparatorLine), false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const ContentLineResult result = ParseContentLine(kStart, c.line);
    EXPECT_EQ(result.IsHit, c.hit);
    EXPECT_EQ(result.Directory, c.directory);
    EXPECT_EQ(result.FilePath, c.filePath);
  }
  // The part after the last separator, or the whole string if it has none; a binary mark stays on.
  EXPECT_EQ(NamePart("/data/dateien/sub/bild.doc *"), "bild.doc *");
  EXPECT_EQ(NamePart("bild.doc"), "bild.doc");
}

}  // namespace
