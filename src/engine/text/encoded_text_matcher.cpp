#include "engine/text/encoded_text_matcher.h"

#include "engine/text/either_form_walk.h"
#include "engine/text/text_forms.h"
#include "engine/text/utf8_sequences.h"

EncodedTextMatcher::EncodedTextMatcher(std::string_view primaryText, std::string_view secondText,
                                       MatchOptions options)
    : typed_(primaryText, secondText, options), primary_(FormsOf(primaryText, options.MatchCase)) {
  if (!secondText.empty()) second_ = FormsOf(secondText, options.MatchCase);
}

EncodedTextMatcher::Forms EncodedTextMatcher::FormsOf(std::string_view text, bool matchCase) {
  Forms forms;
  if (text.empty()) return forms;
  // An ASCII text reads the same in Windows-1252: the typed form's search covers it.
  if (std::optional<std::string> form = Windows1252Form(text); form && *form != text) {
    forms.Windows1252.emplace(*form, matchCase);
    forms.Windows1252MayBeUtf8 = Utf8MayHold(*form);
  }
  if (std::optional<std::string> form = Utf16Form(text, false)) {
    forms.Utf16Le.emplace(*form, false, matchCase);
  }
  if (std::optional<std::string> form = Utf16Form(text, true)) {
    forms.Utf16Be.emplace(*form, true, matchCase);
  }
  return forms;
}

const TextFinder* EncodedTextMatcher::Windows1252Finder(std::size_t text) const {
  const std::optional<TextFinder>& finder = FormsFor(text).Windows1252;
  return finder ? &*finder : nullptr;
}

const Utf16Finder* EncodedTextMatcher::Utf16FinderFor(std::size_t text, bool bigEndian) const {
  const Forms& forms = FormsFor(text);
  const std::optional<Utf16Finder>& finder = bigEndian ? forms.Utf16Be : forms.Utf16Le;
  return finder ? &*finder : nullptr;
}

bool EncodedTextMatcher::Windows1252FormIn(std::string_view bytes, const Forms& forms,
                                           bool wholeWord, std::optional<bool>& valid) const {
  if (!forms.Windows1252) return false;
  const TextFinder& finder = *forms.Windows1252;
  for (std::size_t start = finder.Find(bytes); start != TextFinder::npos;
       start = finder.Find(bytes, start + 1)) {
    if (wholeWord && !StandsAlone(bytes, start, finder.Length())) continue;
    // Most such forms are no UTF-8 where they stand (ö is F6, which no UTF-8 sequence holds): the
    // bytes around the occurrence tell, and only otherwise the whole text is read, once.
    if (InvalidUtf8Within(bytes, start, finder.Length())) return true;
    if (!valid) valid = IsValidUtf8(bytes);
    if (!*valid) return true;
  }
  return false;
}

bool EncodedTextMatcher::HoldsInBytes(std::string_view content, const TextFinder& typed,
                                      const Forms& forms, std::optional<bool>& valid) const {
  const bool wholeWord = Options().WholeWord;
  // Bytes already known to be valid UTF-8 hold no Windows-1252 text.
  const TextFinder* windows1252 =
      forms.Windows1252 && !(valid && *valid) ? &*forms.Windows1252 : nullptr;
  // One scan for both forms: a file that holds neither, the most searched, is read once.
  EitherFormWalk walk(typed, windows1252, content);
  for (EitherFormWalk::Hit hit = walk.Next(); hit.At != EitherFormWalk::npos; hit = walk.Next()) {
    if (hit.First && (!wholeWord || StandsAlone(content, hit.At, typed.Length()))) return true;
    if (!hit.Other || (wholeWord && !StandsAlone(content, hit.At, windows1252->Length()))) {
      continue;
    }
    // Most such forms are no UTF-8 where they stand (ö is F6, which no UTF-8 sequence holds):
    // the bytes around the occurrence tell, and only otherwise the whole text is read, once.
    if (InvalidUtf8Within(content, hit.At, windows1252->Length())) return true;
    if (!valid) valid = IsValidUtf8(content);
    if (!*valid) return true;
    walk.DropOther();
  }
  return false;
}

bool EncodedTextMatcher::HoldsInUtf16(std::string_view units,
                                      const std::optional<Utf16Finder>& finder) const {
  if (!finder) return false;
  return Options().WholeWord ? finder->FindsWord(units) : finder->Find(units) != Utf16Finder::npos;
}

bool EncodedTextMatcher::ContentMatches(std::string_view content, FileEncoding encoding) const {
  switch (encoding) {
    case FileEncoding::Utf16Le:
      return HoldsInUtf16(content, primary_.Utf16Le) &&
             (!second_ || HoldsInUtf16(content, second_->Utf16Le));
    case FileEncoding::Utf16Be:
      return HoldsInUtf16(content, primary_.Utf16Be) &&
             (!second_ || HoldsInUtf16(content, second_->Utf16Be));
    case FileEncoding::Bytes:
      break;
  }
  if (typed_.Primary().Length() == 0) return false;
  std::optional<bool> valid;  // whether the content is valid UTF-8, once it had to be read
  return HoldsInBytes(content, typed_.Primary(), primary_, valid) &&
         (!second_ || HoldsInBytes(content, *typed_.Second(), *second_, valid));
}

bool EncodedTextMatcher::FileNameMatches(std::string_view name) const {
  if (typed_.FileNameMatches(name)) return true;
  std::optional<bool> valid;
  return Windows1252FormIn(name, primary_, false, valid) ||
         (second_ && Windows1252FormIn(name, *second_, false, valid));
}

bool EncodedTextMatcher::DirectoryNameMatches(std::string_view name) const {
  std::optional<bool> valid;
  return typed_.DirectoryNameMatches(name) || Windows1252FormIn(name, primary_, false, valid);
}
