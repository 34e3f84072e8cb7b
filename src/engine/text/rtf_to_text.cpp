#include "engine/text/rtf_to_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Groups whose content a rich edit never shows: tables, metadata, pictures, page furniture,
// field codes (the field's shown result, fldrslt, is kept) and list numbering it draws itself.
constexpr std::string_view kHiddenDestinations[] = {"fonttbl",
                                                    "colortbl",
                                                    "stylesheet",
                                                    "info",
                                                    "pict",
                                                    "header",
                                                    "headerl",
                                                    "headerr",
                                                    "headerf",
                                                    "footer",
                                                    "footerl",
                                                    "footerr",
                                                    "footerf",
                                                    "object",
                                                    "fldinst",
                                                    "themedata",
                                                    "colorschememapping",
                                                    "latentstyles",
                                                    "datastore",
                                                    "xmlnsttbl",
                                                    "listtable",
                                                    "listoverridetable",
                                                    "rsidtbl",
                                                    "generator",
                                                    "filetbl",
                                                    "revtbl",
                                                    "bkmkstart",
                                                    "bkmkend",
                                                    "pn",
                                                    "pntext",
                                                    "listtext"};

struct NamedCharacter {
  std::string_view word;
  std::uint32_t codePoint;
};

constexpr NamedCharacter kNamedCharacters[] = {
    {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
};

constexpr std::string_view kLineBreak = "\r\n";

// Parameters beyond this are meaningless in RTF; the cap keeps the arithmetic in range.
constexpr std::int64_t kParameterLimit = 1'000'000'000;
// \ucN larger than this cannot be a real fallback length.
constexpr int kFallbackLimit = 1000;
// Groups nested deeper than this share the state of the deepest one kept: real documents stay
// far shallower, and a state for every brace would let a file of braces take memory without
// bound. Their braces are still counted, so the document's end is found where it is.
constexpr std::size_t kDeepestKeptGroup = 1024;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  auto byte = [](std::uint32_t value) { return static_cast<char>(value); };
  if (codePoint < 0x80) {
    out += byte(codePoint);
  } else if (codePoint < 0x800) {
    out += byte(0xC0 | (codePoint >> 6));
    out += byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += byte(0xE0 | (codePoint >> 12));
    out += byte(0x80 | ((codePoint >> 6) & 0x3F));
    out += byte(0x80 | (codePoint & 0x3F));
  } else {
    out += byte(0xF0 | (codePoint >> 18));
    out += byte(0x80 | ((codePoint >> 12) & 0x3F));
    out += byte(0x80 | ((codePoint >> 6) & 0x3F));
    out += byte(0x80 | (codePoint & 0x3F));
  }
}

struct GroupState {
  bool hidden = false;
  int fallbackLength = 1;  // \ucN: characters that follow each \uN for readers without Unicode
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

  std::string Read() {
    while (pos_ < rtf_.size()) {
      const char c = rtf_[pos_++];
      if (c == '{') {
        fallbackLeft_ = 0;
        if (groups_.size() == kDeepestKeptGroup) {
          ++unkeptGroups_;
        } else {
          groups_.push_back(groups_.empty() ? GroupState{} : groups_.back());
        }
      } else if (c == '}') {
        fallbackLeft_ = 0;
        if (unkeptGroups_ > 0) {
          --unkeptGroups_;
          continue;
        }
        groups_.pop_back();
        if (groups_.empty()) break;  // whatever follows the document's last brace is ignored
      } else if (c == '\\') {
        ReadControl();
      } else if (c != '\r' && c != '\n' && !TakeFallback()) {
        Append(std::string_view(&c, 1));
      }
    }
    // Paragraphs and line breaks read back as CR LF, as the rich edit's text does. It merges a
    // final paragraph mark into the document's end, so that mark adds no empty last line.
    if (lastParagraphEnd_ == text_.size() && text_.size() >= kLineBreak.size()) {
      text_.resize(text_.size() - kLineBreak.size());
    }
    return std::move(text_);
  }

 private:
  bool Hidden() const { return groups_.back().hidden; }

  // Characters standing in for the last \uN are dropped, whatever form they take.
  bool TakeFallback() {
    if (fallbackLeft_ == 0) return false;
    --fallbackLeft_;
    return true;
  }

  void Append(std::string_view bytes) {
    if (Hidden()) return;
    highSurrogate_ = 0;
    text_ += bytes;
  }

  void AppendParagraphMark() {
    if (Hidden()) return;
    Append(kLineBreak);
    lastParagraphEnd_ = text_.size();
  }

  // UTF-16 pairs written as two \uN become one character; a lone half is dropped.
  void AppendCodePoint(std::uint32_t codePoint) {
    if (Hidden() || codePoint == 0) return;
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
      highSurrogate_ = codePoint;
      return;
    }
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
      if (highSurrogate_ != 0) {
        const std::uint32_t combined =
            0x10000 + ((highSurrogate_ - 0xD800) << 10) + (codePoint - 0xDC00);
        highSurrogate_ = 0;
        AppendUtf8(text_, combined);
      }
      return;
    }
    highSurrogate_ = 0;
    AppendUtf8(text_, codePoint);
  }

  void ReadControl() {
    if (pos_ >= rtf_.size()) return;
    if (IsLetter(rtf_[pos_])) {
      ReadControlWord();
    } else {
      ReadControlSymbol();
    }
  }

  void ReadControlSymbol() {
    const char symbol = rtf_[pos_++];
    if (symbol == '\'') {
      if (rtf_.size() - pos_ < 2) {
        pos_ = rtf_.size();  // a truncated \'h ends the document
        return;
      }
      const int high = HexValue(rtf_[pos_]);
      const int low = HexValue(rtf_[pos_ + 1]);
      if (high < 0 || low < 0) return;  // not an escape: its would-be digits are read as text
      pos_ += 2;
      if (TakeFallback()) return;
      // The byte is a character of the document's own code page and is kept as it is.
      const char byte = static_cast<char>(high * 16 + low);
      Append(std::string_view(&byte, 1));
      return;
    }
    if (symbol == '*') {
      groups_.back().hidden = true;
      return;
    }
    if (TakeFallback()) return;
    switch (symbol) {
      case '\\':
      case '{':
      case '}':
        Append(std::string_view(&symbol, 1));
        break;
      case '~':
        Append("\xA0");  // no-break space of the document's code page, like \'a0
        break;
      case '_':
        Append("-");
        break;
      case '\r':
      case '\n':
        AppendParagraphMark();  // a backslash before a raw line end is an old spelling of \par
        break;
      default:
        break;  // \- (optional hyphen), \: and unknown symbols show nothing
    }
  }

  void ReadControlWord() {
    const std::size_t wordStart = pos_;
    while (pos_ < rtf_.size() && IsLetter(rtf_[pos_])) ++pos_;
    const std::string_view word = rtf_.substr(wordStart, pos_ - wordStart);

    bool negative = false;
    if (rtf_.size() - pos_ >= 2 && rtf_[pos_] == '-' && IsDigit(rtf_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    bool hasParameter = false;
    std::int64_t parameter = 0;
    for (; pos_ < rtf_.size() && IsDigit(rtf_[pos_]); ++pos_) {
      hasParameter = true;
      parameter = std::min(parameter * 10 + (rtf_[pos_] - '0'), kParameterLimit);
    }
    if (negative) parameter = -parameter;
    if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word

    if (word == "bin") {
      // Raw binary data follows; its bytes must not be read as RTF.
      pos_ += static_cast<std::size_t>(
          std::clamp<std::int64_t>(parameter, 0, static_cast<std::int64_t>(rtf_.size() - pos_)));
      return;
    }
    if (TakeFallback()) return;
    ApplyControlWord(word, hasParameter, parameter);
  }

  void ApplyControlWord(std::string_view word, bool hasParameter, std::int64_t parameter) {
    if (std::find(std::begin(kHiddenDestinations), std::end(kHiddenDestinations), word) !=
        std::end(kHiddenDestinations)) {
      groups_.back().hidden = true;
    } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
      AppendParagraphMark();
    } else if (word == "line") {
      Append(kLineBreak);
    } else if (word == "tab" || word == "cell") {
      Append("\t");
    } else if (word == "uc" && hasParameter) {
      groups_.back().fallbackLength =
          static_cast<int>(std::clamp<std::int64_t>(parameter, 0, kFallbackLimit));
    } else if (word == "u" && hasParameter) {
      // Negative values are the signed 16-bit spelling of code units above 32767.
      AppendCodePoint(static_cast<std::uint32_t>(parameter) & 0xFFFF);
      fallbackLeft_ = groups_.back().fallbackLength;
    } else {
      for (const NamedCharacter& named : kNamedCharacters) {
        if (word == named.word) AppendCodePoint(named.codePoint);
      }
    }
  }

  std::string_view rtf_;
  std::size_t pos_ = 0;
  std::vector<GroupState> groups_;
  std::size_t unkeptGroups_ = 0;  // groups open beyond the deepest one kept
  int fallbackLeft_ = 0;
  std::uint32_t highSurrogate_ = 0;
  std::string text_;
  std::size_t lastParagraphEnd_ =
      std::string::npos;  // text size right after the last paragraph mark
};

}  // namespace

std::string RtfToPlainText(std::string_view rtf) {
  // A rich edit shows anything that does not start like RTF as plain text.
  if (!rtf.starts_with("{\\rtf")) return std::string(rtf);
  return RtfReader(rtf).Read();
}
