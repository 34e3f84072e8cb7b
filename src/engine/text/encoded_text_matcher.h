// The two search texts of a search in each form a file may hold them in: as typed (UTF-8), in
// UTF-16 of either byte order, and in Windows-1252 for bytes that are not valid UTF-8. The rules
// are the byte search's in every form: folding of A-Z only, a whole word between neighbours that
// are no A-Z or a-z, and in content both texts, in names either.
#pragma once

#include <optional>
#include <string_view>

#include "engine/text/count_occurrences.h"
#include "engine/text/text_matcher.h"
#include "engine/text/text_search.h"
#include "engine/text/utf16_finder.h"
#include "engine/text/utf16_recognition.h"

class EncodedTextMatcher {
 public:
  EncodedTextMatcher(std::string_view primaryText, std::string_view secondText,
                     MatchOptions options);

  // The typed form alone, for the callers that search bytes as they come (the stream).
  const TextMatcher& Typed() const { return typed_; }
  const MatchOptions& Options() const { return typed_.Options(); }

  // The texts' forms for a search of content as it is read: of the primary text (0) and, when
  // there is one, the second (1); null where a text has no such form.
  std::size_t TextCount() const { return second_ ? 2 : 1; }
  const TextFinder* Windows1252Finder(std::size_t text) const;
  // Whether the text's Windows-1252 form may stand in valid UTF-8 (Utf8MayHold): only then must
  // the bytes around an occurrence, or all the bytes, show that they are not.
  bool Windows1252MayBeUtf8(std::size_t text) const { return FormsFor(text).Windows1252MayBeUtf8; }
  const Utf16Finder* Utf16FinderFor(std::size_t text, bool bigEndian) const;

  // Searchable content in its encoding: for Bytes the content as read (NULs of a binary file
  // dropped), for UTF-16 the units after the mark. In UTF-16 content the texts are looked for in
  // that form alone; in bytes as typed and, when the content is not valid UTF-8, in
  // Windows-1252. An empty primary text is in no content.
  bool ContentMatches(std::string_view content, FileEncoding encoding) const;
  // A file name, as TextMatcher::FileNameMatches, and when the name is not valid UTF-8 also by
  // the Windows-1252 form of either text.
  bool FileNameMatches(std::string_view name) const;
  // A directory name, as TextMatcher::DirectoryNameMatches, the same way.
  bool DirectoryNameMatches(std::string_view name) const;

 private:
  // One search text in its other forms; a form the text has none of is left empty.
  struct Forms {
    std::optional<TextFinder> Windows1252;  // only where it differs from the typed form
    bool Windows1252MayBeUtf8 = false;
    std::optional<Utf16Finder> Utf16Le;
    std::optional<Utf16Finder> Utf16Be;
  };
  const Forms& FormsFor(std::size_t text) const { return text == 0 ? primary_ : *second_; }
  static Forms FormsOf(std::string_view text, bool matchCase);

  bool HoldsInBytes(std::string_view content, const TextFinder& typed, const Forms& forms,
                    std::optional<bool>& valid) const;
  bool HoldsInUtf16(std::string_view units, const std::optional<Utf16Finder>& finder) const;
  bool Windows1252FormIn(std::string_view bytes, const Forms& forms, bool wholeWord,
                         std::optional<bool>& valid) const;

  TextMatcher typed_;
  Forms primary_;
  std::optional<Forms> second_;
};
