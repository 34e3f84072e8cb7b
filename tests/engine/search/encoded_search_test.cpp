// One sentence saved in each encoding a file may hold it in, searched through the real search: a
// typed text is found in all of them by the same rules, small files read whole and large ones
// read in chunks alike; names written in Windows-1252 match as well.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/read_sizes.h"
#include "engine/search/result_lines.h"
#include "engine/search/search_runner.h"
#include "engine/text/text_forms.h"
#include "recording_host.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

namespace {

const std::string kSep(kSeparatorLine);
const std::vector<std::string> kAllFive = {"~/be-bom.txt", "~/cp1252.txt", "~/le-bom.txt",
                                           "~/le.txt", "~/utf8.txt"};

// The five files of one text: UTF-8, UTF-16 LE and BE with a mark, UTF-16 LE without, and
// Windows-1252.
void WriteFiveFiles(const TempTree& tree, const std::string& text) {
  tree.File("utf8.txt", text);
  tree.File("le-bom.txt", "\xFF\xFE" + *Utf16Form(text, false));
  tree.File("be-bom.txt", "\xFE\xFF" + *Utf16Form(text, true));
  tree.File("le.txt", *Utf16Form(text, false));
  tree.File("cp1252.txt", *Windows1252Form(text));
}

// The files whose content matched, by name; read through files when given.
std::vector<std::string> ContentHits(const TempTree& tree, SearchQuery query, int readers,
                                     int* nameHits = nullptr, FileSystem* files = nullptr) {
  RecordingHost host;
  host.Current = query.Options;
  SearchRunState state;
  state.StartDirectory = tree.Root();
  query.StartDirectory = tree.Root();
  EXPECT_EQ(RunSearchQuery(query, files ? *files : SystemFileSystem(), host, state,
                           {readers, ProgressFiles::ReadAhead}),
            SearchStatus::Completed);
  if (nameHits) *nameHits = state.NameHitCount;
  std::vector<std::string> hits;
  for (const std::string& line : host.Contents)
    if (line != kSep && !line.empty()) hits.push_back(line);
  std::sort(hits.begin(), hits.end());
  return hits;
}

TEST(EncodedSearch, TheTextIsFoundInEveryEncodingByTheSameRules) {
  struct Case {
    const char* primary;
    const char* second;
    bool matchCase, wholeWord;
    std::vector<std::string> hits;
  } const cases[] = {
      {"Größe", "", false, false, kAllFive},
      {"größe", "", false, false, kAllFive},
      {"größe", "", true, false, {}},
      {"GRöSSE", "", false, false, {}},
      {"grÖße", "", false, false, {}},
      {"Größe", "", true, true, kAllFive},
      {"Größ", "", false, true, {}},
      {"Größ", "", false, false, kAllFive},
      {"Größe", "nadel", false, false, kAllFive},
      {"Größe", "Faden", false, false, {}},
      {"Größe", "Nad", false, true, {}},
      {"Nadel", "", false, false, kAllFive},
  };
  // Small files are read whole; large ones in chunks, the sentence far past the first read.
  for (const std::string& filler : {std::string(), std::string(3 * kReadPiece, 'x') + "\n"}) {
    TempTree tree;
    WriteFiveFiles(tree, filler + "Die Größe der Nadel\n");
    for (const Case& c : cases) {
      for (int readers : {0, 2}) {
        SCOPED_TRACE(std::string(c.primary) + " / " + c.second + " case " +
                     std::to_string(c.matchCase) + " word " + std::to_string(c.wholeWord) +
                     " readers " + std::to_string(readers) + " large " +
                     std::to_string(!filler.empty()));
        SearchQuery query{c.primary, c.second, "*.*", "", {}};
        query.Options.MatchCase = c.matchCase;
        query.Options.WholeWord = c.wholeWord;
        EXPECT_EQ(ContentHits(tree, query, readers), c.hits);
      }
    }
  }
}

TEST(EncodedSearch, UnicodeFilesAreTextFiles) {
  TempTree tree;
  WriteFiveFiles(tree, "Die Größe der Nadel\n");
  struct Case {
    bool text, binary;
    std::vector<std::string> hits;
  } const cases[] = {
      {true, false, kAllFive},
      {false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.text) + " " + std::to_string(c.binary));
    SearchQuery query{"Größe", "", "*.*", "", {}};
    query.Options.ScanTxtFile = c.text;
    query.Options.ScanBinFile = c.binary;
    EXPECT_EQ(ContentHits(tree, query, 0), c.hits);
  }
}

// A UTF-16 file without a mark, told from its first piece, is searched as UTF-16 in every piece
// after it, wherever its reads end: within a unit, within the text, right after it.
TEST(EncodedSearch, LargeUtf16WithoutAMarkIsSearchedAsUtf16Throughout) {
  // About where the first short reads after the first piece end.
  const std::size_t cutNear = kReadPiece + 65536;
  auto utf16File = [&](bool bigEndian, const std::string& tail, std::size_t tailAt) {
    std::string text = "Die Größe\n";
    while (text.size() < tailAt / 2) text += "x ";
    text.resize(tailAt / 2);
    return *Utf16Form(text + tail + std::string(20000, 'y'), bigEndian);
  };
  TempTree tree;
  tree.File("le.txt", utf16File(false, " Nadel.", cutNear - 6));
  tree.File("be.txt", utf16File(true, " Nadel.", cutNear - 6));
  tree.File("be-late.txt", utf16File(true, " Nadel.", cutNear + 30));
  // The letter after the word, read only with the next piece.
  tree.File("le-longer-word.txt", utf16File(false, " Nadeln", cutNear - 6));
  // The word's bytes one byte off the units: no text of this file.
  std::string shifted = utf16File(false, " Nadel.", cutNear - 6);
  shifted.insert(cutNear - 20, 1, ' ');
  tree.File("le-shifted.txt", shifted);
  const std::vector<std::string> hits = {"~/be-late.txt", "~/be.txt", "~/le.txt"};
  SearchQuery query{"nadel", "größe", "*.*", "", {}};
  query.Options.WholeWord = true;
  // Reads of every length around the unit size let the first short read after the first piece
  // end at each byte of the word, at even offsets and odd ones.
  for (std::size_t limit = 65536 - 24; limit <= 65536 + 40; ++limit) {
    for (int readers : {0, 2}) {
      SCOPED_TRACE(std::to_string(limit) + " bytes a read, readers " + std::to_string(readers));
      ScriptedFileSystem files;
      for (const char* name :
           {"le.txt", "be.txt", "be-late.txt", "le-longer-word.txt", "le-shifted.txt"}) {
        files.ShortReads[tree.Path(name)] = limit;
      }
      EXPECT_EQ(ContentHits(tree, query, readers, nullptr, &files), hits);
    }
  }
}

// Patterns run on the decoded text of UTF-16 and of Windows-1252, in small files and large ones.
TEST(EncodedSearch, PatternsRunOnTheTextOfEveryEncoding) {
  struct Case {
    const char* pattern;
    bool matchCase;
    std::vector<std::string> hits;
  } const cases[] = {
      {"Größe d.r", false, kAllFive}, {"\\bGröße\\b", true, kAllFive},   {"gr..e", true, {}},
      {"Gr..e", true, kAllFive},      {"Gr[^e]+e der", false, kAllFive},
  };
  for (const std::string& filler : {std::string(), std::string(3 * kReadPiece, 'x') + "\n"}) {
    TempTree tree;
    WriteFiveFiles(tree, filler + "Die Größe der Nadel\n");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.pattern) + " large " + std::to_string(!filler.empty()));
      SearchQuery query{c.pattern, "", "*.*", "", {}};
      query.Options.RegEx = true;
      query.Options.MatchCase = c.matchCase;
      EXPECT_EQ(ContentHits(tree, query, 0), c.hits);
    }
  }
}

TEST(EncodedSearch, NamesInWindows1252Match) {
  TempTree tree;
  tree.File(
      "Gr\xF6\xDF"
      "e.txt",
      "nothing");
  tree.File(
      "Gr\xF6\xDF"
      "en/other.txt",
      "nothing");
  tree.File("Gross.txt", "nothing");
  struct Case {
    const char* primary;
    bool matchCase, pattern;
    int nameHits;
  } const cases[] = {
      {"Größe", false, false, 2},  {"größe", false, false, 2},    {"größe", true, false, 0},
      {"Größen", false, false, 1}, {"öß", false, false, 2},       {"Gross", false, false, 1},
      {"Größe", false, true, 2},   {"^Größe\\.", false, true, 1}, {"G.öße", true, true, 2},
      {"Gro", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.primary) + (c.pattern ? " as a pattern" : ""));
    SearchQuery query{c.primary, "", "*.*", "", {}};
    query.Options.MatchCase = c.matchCase;
    query.Options.RegEx = c.pattern;
    query.Options.ScanTxtFile = false;
    query.Options.ScanBinFile = false;
    int nameHits = -1;
    ContentHits(tree, query, 0, &nameHits);
    EXPECT_EQ(nameHits, c.nameHits);
  }
}

}  // namespace
