// The search in UTF-16 and Windows-1252: the UTF-16 finder over German-like text beside the byte
// search of the same text in UTF-8, the recognition of UTF-16 from a file's first bytes, and what
// the matcher over every form costs on a UTF-8 file next to the byte search alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/encoded_text_matcher.h"
#include "engine/text/text_forms.h"
#include "engine/text/text_matcher.h"
#include "engine/text/text_search.h"
#include "engine/text/utf16_finder.h"
#include "engine/text/utf16_recognition.h"
#include "engine/text/utf8_decoders.h"
#include "engine/text/utf8_sequences.h"

namespace {

constexpr std::string_view kWords[] = {
    "der",
    "die",
    "und",
    "in",
    "den",
    "von",
    "zu",
    "das",
    "mit",
    "sich",
    "des",
    "auf",
    "f\xC3\xBCr",
    "ist",
    "im",
    "dem",
    "nicht",
    "ein",
    "eine",
    "als",
    "auch",
    "es",
    "an",
    "werden",
    "aus",
    "er",
    "hat",
    "da\xC3\x9F",
    "sie",
    "nach",
    "wird",
    "bei",
    "einer",
    "um",
    "am",
    "sind",
    "noch",
    "wie",
    "einem",
    "\xC3\xBC"
    "ber",
    "einen",
    "so",
    "zum",
    "war",
    "haben",
    "nur",
    "oder",
    "aber",
    "vor",
    "zur",
    "bis",
    "mehr",
    "durch",
    "man",
    "Stra\xC3\x9F"
    "e",
    "K\xC3\xA4se",
    "M\xC3\xBCller",
    "sch\xC3\xB6n",
    "Nadel",
    "Faden",
    "Zeit",
    "Jahr",
};

// Absent from the text: the whole text is scanned.
constexpr std::string_view kAbsentAscii = "xylophone";
constexpr std::string_view kAbsentUmlaut =
    "Gr\xC3\xB6\xC3\x9F"
    "e";

const std::string& GermanText() {
  static const std::string text = [] {
    std::mt19937 random(42);
    std::string made;
    constexpr std::size_t kSize = 8'000'000;
    made.reserve(kSize + 32);
    int wordsInLine = 0;
    while (made.size() < kSize) {
      made += kWords[random() % std::size(kWords)];
      made += ++wordsInLine % 12 == 0 ? '\n' : ' ';
    }
    return made;
  }();
  return text;
}

const std::string& GermanUtf16() {
  static const std::string text = *Utf16Form(GermanText(), false);
  return text;
}

// Arguments: match case.
void BM_Utf16Finder(benchmark::State& state) {
  const bool matchCase = state.range(0) != 0;
  const std::string& text = GermanUtf16();
  const Utf16Finder finder(*Utf16Form(kAbsentUmlaut, false), false, matchCase);
  for (auto _ : state) benchmark::DoNotOptimize(finder.Find(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Utf16Finder)->ArgName("case")->Arg(0)->Arg(1);

// The byte search over the UTF-16 form, as it picks its filter bytes: the rarest are the NULs,
// which stand at every other byte of Latin text.
void BM_ByteFinderOverUtf16(benchmark::State& state) {
  const bool matchCase = state.range(0) != 0;
  const std::string& text = GermanUtf16();
  const TextFinder finder(*Utf16Form(kAbsentUmlaut, false), matchCase);
  for (auto _ : state) benchmark::DoNotOptimize(finder.Find(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ByteFinderOverUtf16)->ArgName("case")->Arg(0)->Arg(1);

// The same text in UTF-8, as the byte search reads it today.
void BM_ByteFinderOverUtf8(benchmark::State& state) {
  const bool matchCase = state.range(0) != 0;
  const std::string& text = GermanText();
  const TextFinder finder(kAbsentUmlaut, matchCase);
  for (auto _ : state) benchmark::DoNotOptimize(finder.Find(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ByteFinderOverUtf8)->ArgName("case")->Arg(0)->Arg(1);

// Content of a UTF-8 file: the typed form alone, against every form (the Windows-1252 form is
// searched too where the text has umlauts). Arguments: umlaut text, whole word.
void BM_TypedContent(benchmark::State& state) {
  const std::string_view word = state.range(0) != 0 ? kAbsentUmlaut : kAbsentAscii;
  const TextMatcher matcher(word, "", {false, state.range(1) != 0});
  for (auto _ : state) benchmark::DoNotOptimize(matcher.ContentMatches(GermanText()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(GermanText().size()));
}
BENCHMARK(BM_TypedContent)->ArgNames({"umlaut", "whole"})->ArgsProduct({{0, 1}, {0, 1}});

void BM_EveryFormContent(benchmark::State& state) {
  const std::string_view word = state.range(0) != 0 ? kAbsentUmlaut : kAbsentAscii;
  const EncodedTextMatcher matcher(word, "", {false, state.range(1) != 0});
  for (auto _ : state) {
    benchmark::DoNotOptimize(matcher.ContentMatches(GermanText(), FileEncoding::Bytes));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(GermanText().size()));
}
BENCHMARK(BM_EveryFormContent)->ArgNames({"umlaut", "whole"})->ArgsProduct({{0, 1}, {0, 1}});

// The same over one read piece of plain ASCII words, as most files are, held in the cache the
// way a piece is when it is searched right after its read. Arguments: umlaut text.
const std::string& AsciiPiece() {
  static const std::string text = [] {
    std::mt19937 random(43);
    std::string made;
    while (made.size() < 128 * 1024) {
      const std::string_view word = kWords[random() % std::size(kWords)];
      if (std::any_of(word.begin(), word.end(), [](char c) { return c & 0x80; })) continue;
      made += word;
      made += ' ';
    }
    return made;
  }();
  return text;
}

void BM_TypedPiece(benchmark::State& state) {
  const std::string_view word = state.range(0) != 0 ? kAbsentUmlaut : kAbsentAscii;
  const TextMatcher matcher(word, "", {false, false});
  for (auto _ : state) benchmark::DoNotOptimize(matcher.ContentMatches(AsciiPiece()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(AsciiPiece().size()));
}
BENCHMARK(BM_TypedPiece)->ArgName("umlaut")->Arg(0)->Arg(1);

void BM_EveryFormPiece(benchmark::State& state) {
  const std::string_view word = state.range(0) != 0 ? kAbsentUmlaut : kAbsentAscii;
  const EncodedTextMatcher matcher(word, "", {false, false});
  for (auto _ : state) {
    benchmark::DoNotOptimize(matcher.ContentMatches(AsciiPiece(), FileEncoding::Bytes));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(AsciiPiece().size()));
}
BENCHMARK(BM_EveryFormPiece)->ArgName("umlaut")->Arg(0)->Arg(1);

// The viewer's decoding, a megabyte per piece: UTF-16 text, a UTF-8 text (every byte passes) and
// its Windows-1252 form.
void BM_DecodeUtf16(benchmark::State& state) {
  const std::string& text = GermanUtf16();
  std::string out;
  for (auto _ : state) {
    Utf16Decoder decoder(false);
    for (std::size_t at = 0; at < text.size(); at += 1'000'000) {
      benchmark::DoNotOptimize(decoder.Feed(std::string_view(text).substr(at, 1'000'000), out));
    }
    benchmark::DoNotOptimize(decoder.Finish(out));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DecodeUtf16);

void BM_DecodeWindows1252(benchmark::State& state) {
  static const std::string windows1252 = *Windows1252Form(GermanText());
  const std::string& text = state.range(0) != 0 ? windows1252 : GermanText();
  std::string out;
  for (auto _ : state) {
    Windows1252Decoder decoder;
    for (std::size_t at = 0; at < text.size(); at += 1'000'000) {
      benchmark::DoNotOptimize(decoder.Feed(std::string_view(text).substr(at, 1'000'000), out));
    }
    benchmark::DoNotOptimize(decoder.Finish(out));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetLabel(state.range(0) != 0 ? "Windows-1252" : "UTF-8");
}
BENCHMARK(BM_DecodeWindows1252)->ArgName("cp1252")->Arg(0)->Arg(1);

// The check of UTF-8 that the matcher makes when an occurrence of the Windows-1252 form does not
// tell by itself.
void BM_IsValidUtf8(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(IsValidUtf8(GermanText()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(GermanText().size()));
}
BENCHMARK(BM_IsValidUtf8);

// The first bytes of a file: UTF-16 text (all of them read), a program (its header fails), UTF-8
// text with a NUL (fails on its first unit).
void BM_RecognizeUtf16(benchmark::State& state) {
  static const std::string kinds[] = {
      GermanUtf16().substr(0, kUtf16ProbeBytes),
      std::string("\x7F"
                  "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0",
                  20) +
          std::string(kUtf16ProbeBytes, '\0'),
      GermanText().substr(0, 100) + '\0' + GermanText().substr(100, kUtf16ProbeBytes),
  };
  static const char* names[] = {"UTF-16 text", "program", "UTF-8 text with a NUL"};
  const std::string& bytes = kinds[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(RecognizeUtf16(bytes));
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_RecognizeUtf16)->ArgName("kind")->DenseRange(0, 2);

// The first bytes of the machine's programs and libraries, as the content check holds them:
// utf16 counts the files taken for UTF-16 text.
void BM_RecognizeInstalledFiles(benchmark::State& state) {
  static const std::vector<std::string> starts = [] {
    std::vector<std::string> read;
    for (const char* root : {"/usr/bin", "/usr/lib"}) {
      std::error_code error;
      namespace fs = std::filesystem;
      for (auto it = fs::recursive_directory_iterator(
               root, fs::directory_options::skip_permission_denied, error);
           !error && it != fs::recursive_directory_iterator() && read.size() < 20'000;
           it.increment(error)) {
        if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string bytes(kUtf16ProbeBytes, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (bytes.find('\0') != std::string::npos) read.push_back(std::move(bytes));
      }
    }
    return read;
  }();
  std::size_t utf16 = 0;
  for (auto _ : state) {
    utf16 = 0;
    for (const std::string& bytes : starts) {
      utf16 += RecognizeUtf16(bytes).Encoding != FileEncoding::Bytes;
    }
  }
  state.counters["files"] = static_cast<double>(starts.size());
  state.counters["utf16"] = static_cast<double>(utf16);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(starts.size()));
}
BENCHMARK(BM_RecognizeInstalledFiles);

}  // namespace

BENCHMARK_MAIN();
