#include "engine/text/pattern_shortcuts.h"

#include "engine/text/text_search.h"

namespace {

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAsciiAlnum(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c);
}

// Escapes that never stand for a line feed and take no argument: word, digit, non-space,
// horizontal space, non-vertical space, the word and start assertions, and single control
// characters above the line feed (tab, bell and backspace are left out: a class range starting
// at them would hold the line feed).
constexpr std::string_view kLineSafeEscapes = "wdShVbBAGfre";
constexpr std::string_view kLineSafeClassEscapes = "wdShVfre";

// Bytes in the UTF-8 sequence that starts with lead; an invalid lead counts as one byte.
std::size_t SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xF0 && byte < 0xF8) return 4;
  if (byte >= 0xE0) return byte < 0xF0 ? 3 : 1;
  if (byte >= 0xC0) return 2;
  return 1;
}

class ShortcutReader {
 public:
  ShortcutReader(std::string_view pattern, bool matchCase)
      : pattern_(pattern), caseless_(!matchCase) {}

  PatternShortcuts Read() {
    // A leading (?i) folds case in the whole pattern, every alternative included.
    if (pattern_.starts_with("(?i)")) {
      caseless_ = true;
      at_ = 4;
    }
    while (at_ < pattern_.size() && !gaveUp_) Step();
    PatternShortcuts shortcuts;
    if (gaveUp_) return shortcuts;
    EndAlternative();
    if (literalsKnown_) shortcuts.Literals = std::move(literals_);
    shortcuts.CaseSensitive = !caseless_;
    shortcuts.StaysInLine = staysInLine_;
    return shortcuts;
  }

 private:
  char At(std::size_t offset) const {
    return at_ + offset < pattern_.size() ? pattern_[at_ + offset] : '\0';
  }

  void Step() {
    const char c = At(0);
    switch (c) {
      case '\\':
        Escape();
        return;
      case '[':
        EndRun();
        CharacterClass();
        return;
      case '(':
        EndRun();
        Group();
        return;
      case ')':
        EndRun();
        --depth_;
        ++at_;
        return;
      case '|':
        if (depth_ == 0) EndAlternative();
        ++at_;
        return;
      case '*':
      case '+':
      case '?':
        EndRunAfterQuantifier();
        ++at_;
        return;
      case '{':
        Brace();
        return;
      case '.':
      case '^':
      case '$':
        EndRun();
        ++at_;
        return;
      case '\n':
        staysInLine_ = false;
        EndRun();
        ++at_;
        return;
      default:
        Character(SequenceLength(c));
        return;
    }
  }

  void Escape() {
    const char e = At(1);
    if (e == '\0') return GiveUp();
    if (static_cast<unsigned char>(e) >= 0x80) {
      // An escaped non-ASCII character stands for itself.
      ++at_;
      return;
    }
    if (!IsAsciiAlnum(e)) {
      // An escaped sign stands for itself.
      at_ += 2;
      if (e == '\n') staysInLine_ = false;
      AppendLiteral(std::string_view(&pattern_[at_ - 1], 1));
      return;
    }
    // \K moves the start, \Q quotes; the others named take an argument this reader does not
    // parse (hex and octal codes, properties, back references, named characters).
    constexpr std::string_view kUnread = "KQExopPgkNc0123456789";
    if (kUnread.find(e) != std::string_view::npos) return GiveUp();
    if (kLineSafeEscapes.find(e) == std::string_view::npos) staysInLine_ = false;
    EndRun();
    at_ += 2;
  }

  void CharacterClass() {
    std::size_t j = at_ + 1;
    const auto at = [&](std::size_t i) { return i < pattern_.size() ? pattern_[i] : '\0'; };
    if (at(j) == '^') {
      staysInLine_ = false;
      ++j;
    }
    if (at(j) == ']') ++j;
    while (j < pattern_.size() && pattern_[j] != ']') {
      const char c = pattern_[j];
      if (c == '\\') {
        if (IsAsciiAlnum(at(j + 1)) &&
            kLineSafeClassEscapes.find(at(j + 1)) == std::string_view::npos) {
          staysInLine_ = false;
        }
        j += 2;
      } else if (c == '[' && at(j + 1) == ':') {
        const std::size_t end = pattern_.find(":]", j + 2);
        if (end == std::string_view::npos) return GiveUp();
        const std::string_view name = pattern_.substr(j + 2, end - j - 2);
        if (name.starts_with('^') || name == "space" || name == "cntrl" || name == "ascii") {
          staysInLine_ = false;
        }
        j = end + 2;
      } else {
        if (static_cast<unsigned char>(c) <= '\n') staysInLine_ = false;
        ++j;
      }
    }
    if (j >= pattern_.size()) return GiveUp();
    at_ = j + 1;
  }

  void Group() {
    if (At(1) == '*') return GiveUp();  // verbs like (*ACCEPT) end a match anywhere
    if (At(1) != '?') {
      ++depth_;
      ++at_;
      return;
    }
    const char kind = At(2);
    if (kind == ':' || kind == '=' || kind == '!' || kind == '>' || kind == '|') {
      at_ += 3;
    } else if (kind == '<' && (At(3) == '=' || At(3) == '!')) {
      at_ += 4;
    } else if (kind == '<' || kind == '\'' || (kind == 'P' && At(3) == '<')) {
      const char close = kind == '\'' ? '\'' : '>';
      const std::size_t end = pattern_.find(close, at_ + 3);
      if (end == std::string_view::npos) return GiveUp();
      at_ = end + 1;
    } else if (kind == '#') {
      const std::size_t end = pattern_.find(')', at_ + 3);
      if (end == std::string_view::npos) return GiveUp();
      at_ = end + 1;
      return;
    } else {
      // Option changes, conditions, recursion, callouts.
      return GiveUp();
    }
    ++depth_;
  }

  // A quantifier like {2}, {2,} or {2,5} makes the last character optional; any other brace is
  // itself a character, left out of the run to be safe.
  void Brace() {
    std::size_t j = at_ + 1;
    while (j < pattern_.size() && (IsAsciiDigit(pattern_[j]) || pattern_[j] == ',')) ++j;
    EndRunAfterQuantifier();
    at_ = (j < pattern_.size() && pattern_[j] == '}' && j > at_ + 1) ? j + 1 : at_ + 1;
  }

  void Character(std::size_t length) {
    const std::string_view character = pattern_.substr(at_, length);
    at_ += length;
    const char c = character.front();
    // Caseless, the finder folds A-Z only: a non-ASCII letter has other cases, and k and s
    // match the Kelvin sign and the long s as well.
    if (caseless_ && (length > 1 || static_cast<unsigned char>(c) >= 0x80 || FoldAscii(c) == 'k' ||
                      FoldAscii(c) == 's')) {
      EndRun();
      return;
    }
    AppendLiteral(character);
  }

  void AppendLiteral(std::string_view character) {
    if (depth_ != 0) return;
    for (const char c : character) run_ += caseless_ ? FoldAscii(c) : c;
  }

  void EndRunAfterQuantifier() {
    DropLastCharacter();
    EndRun();
  }

  void DropLastCharacter() {
    while (!run_.empty() && (static_cast<unsigned char>(run_.back()) & 0xC0) == 0x80) {
      run_.pop_back();
    }
    if (!run_.empty()) run_.pop_back();
  }

  void EndRun() {
    if (run_.size() > best_.size()) best_ = run_;
    run_.clear();
  }

  void EndAlternative() {
    EndRun();
    if (best_.empty()) literalsKnown_ = false;
    literals_.push_back(std::move(best_));
    best_.clear();
  }

  void GiveUp() { gaveUp_ = true; }

  std::string_view pattern_;
  bool caseless_;
  std::size_t at_ = 0;
  int depth_ = 0;
  bool gaveUp_ = false;
  bool literalsKnown_ = true;
  bool staysInLine_ = true;
  std::string run_;
  std::string best_;
  std::vector<std::string> literals_;
};

}  // namespace

PatternShortcuts ReadPatternShortcuts(std::string_view pattern, bool matchCase) {
  return ShortcutReader(pattern, matchCase).Read();
}
