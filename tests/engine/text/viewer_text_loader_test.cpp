#include "engine/text/viewer_text_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/read_sizes.h"
#include "engine/text/text_forms.h"
#include "scripted_file_system.h"
#include "temp_tree.h"

using namespace std::string_literals;

namespace {

struct Loaded {
  bool Opened = false;
  std::vector<std::string> Pieces;
  std::string Text;  // the pieces joined, or an RTF file's converted text
  std::string EncodingLabel;
};

Loaded Load(FileSystem& files, const std::string& path, bool binary) {
  ViewerTextLoader loader(files, path, binary);
  Loaded loaded;
  loaded.Opened = loader.Opened();
  std::string piece;
  while (loader.NextPiece(piece)) {
    loaded.Pieces.push_back(piece);
    loaded.Text += piece;
  }
  if (loader.IsRtf()) loaded.Text = loader.RtfText();
  loaded.EncodingLabel = std::string(loader.Encoding(loaded.Text).EncodingLabel);
  return loaded;
}

struct Case {
  const char* Name;
  std::string FileName;
  std::string Bytes;
  bool Binary;
  std::string Text;
  std::string EncodingLabel;  // not asked for a binary file, whose encoding is never named
};

class ViewerTextLoaderTable : public testing::TestWithParam<Case> {};

TEST_P(ViewerTextLoaderTable, GivesTheViewersTextAndNamesTheEncoding) {
  const Case& c = GetParam();
  TempTree tree;
  tree.File(c.FileName, c.Bytes);
  const Loaded loaded = Load(SystemFileSystem(), tree.Path(c.FileName), c.Binary);
  ASSERT_TRUE(loaded.Opened);
  EXPECT_EQ(loaded.Text, c.Text);
  if (!c.Binary) {
    EXPECT_EQ(loaded.EncodingLabel, c.EncodingLabel);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ViewerTextLoaderTable,
    testing::Values(
        Case{"plain", "a.txt", "one\ntwo\r\nthree\r", false, "one\r\ntwo\r\nthree\r\n", ""},
        Case{"utf8 mark left out", "a.txt", "\xEF\xBB\xBFzwei\nZeilen", false, "zwei\r\nZeilen",
             "UTF-8 wBOM"},
        Case{"utf16 mark left out, decoded", "a.txt", "\xFF\xFEH\0i\0"s, false, "Hi",
             "UTF-16 LE wBOM"},
        Case{"umlaut without a mark", "a.txt",
             "Gr\xC3\xBC\xC3\x9F"
             "e",
             false,
             "Gr\xC3\xBC\xC3\x9F"
             "e",
             "UTF w/o BOM"},
        Case{"binary keeps the mark", "a.bin", "\xEF\xBB\xBFx\0y"s, true, "\xEF\xBB\xBFxy", ""},
        Case{"empty", "a.txt", "", false, "", ""},
        Case{"rtf converted whole", "a.rtf", R"({\rtf1 Hallo\par Welt})", false, "Hallo\r\nWelt",
             ""},
        Case{"rtf mark left out before the conversion", "a.rtf",
             "\xEF\xBB\xBF{\\rtf1 Gr\\'fc\\'df\\par x}", false, "Gr\xFC\xDF\r\nx", "UTF-8 wBOM"}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.Name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The scripted file system whose reads give at most a few bytes each, as a pipe or a network
// file system may.
class ShortReadFileSystem : public ScriptedFileSystem {
 public:
  explicit ShortReadFileSystem(std::size_t readSize) : readSize_(readSize) {}

  std::unique_ptr<FileReader> OpenRead(const std::string& path) override {
    auto inner = ScriptedFileSystem::OpenRead(path);
    if (!inner) return inner;
    return std::make_unique<ShortReader>(std::move(inner), readSize_);
  }

 private:
  class ShortReader : public FileReader {
   public:
    ShortReader(std::unique_ptr<FileReader> inner, std::size_t readSize)
        : inner_(std::move(inner)), readSize_(readSize) {}
    std::int64_t Read(char* buffer, std::size_t size) override {
      return inner_->Read(buffer, std::min(size, readSize_));
    }
    std::int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    std::size_t readSize_;
  };

  std::size_t readSize_;
};

// A mark that the first reads give in pieces is still recognised and left out of the text.
TEST(ViewerTextLoader, AMarkSplitAcrossShortReadsIsRecognised) {
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
    std::string encodingLabel;
  } cases[] = {
      {"utf8", "\xEF\xBB\xBFzwei\nZeilen", "zwei\r\nZeilen", "UTF-8 wBOM"},
      {"utf16 little-endian", "\xFF\xFEH\0i\0"s, "Hi", "UTF-16 LE wBOM"},
      {"utf16 big-endian", "\xFE\xFF\0H\0i"s, "Hi", "UTF-16 BE wBOM"},
      {"utf32 big-endian", "\0\0\xFE\xFF\0\0\0H"s, "H", "UTF-32 wBOM"},
      {"utf8 mark alone", "\xEF\xBB\xBF", "", "UTF-8 wBOM"},
      {"no mark", "plain", "plain", ""},
  };
  for (const std::size_t readSize : {1, 2, 3}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(readSize));
      TempTree tree;
      tree.File("a.txt", c.bytes);
      ShortReadFileSystem files(readSize);
      const Loaded loaded = Load(files, tree.Path("a.txt"), false);
      ASSERT_TRUE(loaded.Opened);
      EXPECT_EQ(loaded.Text, c.text);
      EXPECT_EQ(loaded.EncodingLabel, c.encodingLabel);
    }
  }
}

// One sentence saved in each encoding comes out as the same UTF-8 text, its hits where they are in
// that text, with the encoding named; read in short pieces, a character cut between two reads
// comes out whole. A large file is decoded across its chunks and on the read-ahead thread.
TEST(ViewerTextLoader, EveryEncodingIsShownDecodedAndNamed) {
  const std::string sentence = "Die Größe der Nadel\n";
  const std::string shown = "Die Größe der Nadel\r\n";
  const struct {
    const char* name;
    std::string bytes;
    std::string encodingLabel;
  } cases[] = {
      {"utf8", sentence, "UTF w/o BOM"},
      {"utf16 LE with a mark", "\xFF\xFE" + *Utf16Form(sentence, false), "UTF-16 LE wBOM"},
      {"utf16 BE with a mark", "\xFE\xFF" + *Utf16Form(sentence, true), "UTF-16 BE wBOM"},
      {"utf16 LE without a mark", *Utf16Form(sentence, false), "UTF-16 LE"},
      {"utf16 BE without a mark", *Utf16Form(sentence, true), "UTF-16 BE"},
      {"windows-1252", *Windows1252Form(sentence), "Windows-1252"},
  };
  for (const std::size_t readSize : {std::size_t{1}, std::size_t{3}, kReadChunk}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(readSize));
      TempTree tree;
      tree.File("a.txt", c.bytes);
      ShortReadFileSystem files(readSize);
      const Loaded loaded = Load(files, tree.Path("a.txt"), false);
      ASSERT_TRUE(loaded.Opened);
      EXPECT_EQ(loaded.Text, shown);
      EXPECT_EQ(loaded.Text.find("Größe"), 4u);
      EXPECT_EQ(loaded.EncodingLabel, c.encodingLabel);
    }
  }
  const struct {
    const char* name;
    std::optional<std::string> (*form)(std::string_view);
    std::string mark, encodingLabel;
  } large[] = {
      {"utf16 LE", [](std::string_view text) { return Utf16Form(text, false); }, "\xFF\xFE",
       "UTF-16 LE wBOM"},
      {"utf16 BE", [](std::string_view text) { return Utf16Form(text, true); }, "", "UTF-16 BE"},
      {"windows-1252", Windows1252Form, "", "Windows-1252"},
  };
  std::string text;
  std::string expected;
  while (text.size() < 10 * kReadChunk) {
    text += "Größe der Nadel\n";
    expected += "Größe der Nadel\r\n";
  }
  text += "Ende";
  expected += "Ende";
  for (const auto& c : large) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.File("big.txt", c.mark + *c.form(text));
    const Loaded loaded = Load(SystemFileSystem(), tree.Path("big.txt"), false);
    EXPECT_GT(loaded.Pieces.size(), 1u);
    EXPECT_EQ(loaded.Text.size(), expected.size());
    EXPECT_TRUE(loaded.Text == expected);
    EXPECT_EQ(loaded.EncodingLabel, c.encodingLabel);
  }
}

// A file read as binary keeps its bytes as they are, in any encoding.
TEST(ViewerTextLoader, ABinaryFileIsNotDecoded) {
  TempTree tree;
  const std::string bytes = "\xFF\xFEG\0r\0\xF6\0"s;
  tree.File("a.bin", bytes);
  EXPECT_EQ(Load(SystemFileSystem(), tree.Path("a.bin"), true).Text, "\xFF\xFEGr\xF6");
}

// Sizes read on the caller's thread and sizes read ahead on the loader's own.
class ViewerTextLoaderSizes : public testing::TestWithParam<std::size_t> {};

TEST_P(ViewerTextLoaderSizes, ALargeFileComesInChunksThatJoinToTheWholeText) {
  TempTree tree;
  std::string bytes = "\xEF\xBB\xBF";
  while (bytes.size() < GetParam()) bytes += "a line of the file\n";
  tree.File("big.txt", bytes);
  const Loaded loaded = Load(SystemFileSystem(), tree.Path("big.txt"), false);
  EXPECT_EQ(loaded.Pieces.size(), (bytes.size() + kReadChunk - 1) / kReadChunk);
  std::string expected;
  for (std::size_t at = 3; at < bytes.size(); at += 19) expected += "a line of the file\r\n";
  EXPECT_EQ(loaded.Text, expected);
}

TEST_P(ViewerTextLoaderSizes, AReadFailingPartWayEndsTheTextAfterWhatWasRead) {
  TempTree tree;
  tree.File("big.txt", std::string(GetParam(), 'x'));
  ScriptedFileSystem files;
  files.FailAfterFirstRead.insert(tree.Path("big.txt"));
  const Loaded loaded = Load(files, tree.Path("big.txt"), false);
  ASSERT_TRUE(loaded.Opened);
  ASSERT_EQ(loaded.Pieces.size(), 1u);
  // The filter cuts a line without breaks after 1002 bytes, then every 1001.
  EXPECT_EQ(loaded.Text.substr(0, 1004), std::string(1002, 'x') + "\r\n");
}

// The caller stops after the first piece, as an Esc does: the loader lets go of the file and
// gives no more, whatever it had read ahead.
TEST_P(ViewerTextLoaderSizes, ALoadClosedPartWayGivesNoMore) {
  TempTree tree;
  tree.File("big.txt", std::string(GetParam(), 'x'));
  ViewerTextLoader loader(SystemFileSystem(), tree.Path("big.txt"), false);
  std::string piece;
  ASSERT_TRUE(loader.NextPiece(piece));
  loader.Close();
  EXPECT_FALSE(loader.NextPiece(piece));
}

// No memory for a piece fails the caller's NextPiece, whichever thread read the piece.
TEST_P(ViewerTextLoaderSizes, NoMemoryForAPieceReachesTheCaller) {
  TempTree tree;
  tree.File("big.txt", std::string(GetParam(), 'x'));
  ScriptedFileSystem files;
  files.NoMemoryAfterFirstRead.insert(tree.Path("big.txt"));
  ViewerTextLoader loader(files, tree.Path("big.txt"), false);
  std::string piece;
  ASSERT_TRUE(loader.NextPiece(piece));
  EXPECT_THROW(loader.NextPiece(piece), std::bad_alloc);
}

INSTANTIATE_TEST_SUITE_P(Files, ViewerTextLoaderSizes,
                         testing::Values(2 * kReadChunk + 5000, 9 * kReadChunk + 5000));

TEST(ViewerTextLoader, WhatCannotBeReadIsNotOpened) {
  TempTree tree;
  tree.Dir("folder");
  tree.File("locked.txt", "x");
  ScriptedFileSystem files;
  files.Unopenable.insert(tree.Path("locked.txt"));
  for (const std::string& path :
       {tree.Path("missing.txt"), tree.Path("folder"), tree.Path("locked.txt")}) {
    SCOPED_TRACE(path);
    ViewerTextLoader loader(files, path, false);
    EXPECT_FALSE(loader.Opened());
    std::string piece;
    EXPECT_FALSE(loader.NextPiece(piece));
  }
}

}  // namespace
