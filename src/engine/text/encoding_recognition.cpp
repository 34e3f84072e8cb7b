#include "engine/text/encoding_recognition.h"

#include <cstring>

namespace {

// Second bytes after C3 of the UTF-8 forms of ö, Ö, ä, Ä, ü, Ü and ß.
constexpr std::string_view kUmlautSecondBytes = "\xB6\x96\xA4\x84\xBC\x9C\x9F";
constexpr char kUmlautLeadByte = '\xC3';

bool HasUtf8Umlaut(std::string_view text) {
  const char* const end = text.data() + text.size();
  for (const char* from = text.data(); from != end;) {
    const auto* lead = static_cast<const char*>(
        std::memchr(from, kUmlautLeadByte, static_cast<std::size_t>(end - from)));
    if (lead == nullptr || lead + 1 == end) return false;
    if (kUmlautSecondBytes.find(lead[1]) != std::string_view::npos) return true;
    from = lead + 1;
  }
  return false;
}

}  // namespace

RecognizedEncoding RecognizeEncoding(std::string_view firstBytes, std::string_view text) {
  // A UTF-32 little-endian mark (FF FE 00 00) is read as UTF-16; only the big-endian UTF-32 mark
  // is named as such.
  if (firstBytes.starts_with("\xEF\xBB\xBF")) return {"UTF-8 wBOM", 3};
  if (firstBytes.starts_with("\xFE\xFF") || firstBytes.starts_with("\xFF\xFE")) {
    return {"UTF-16 wBOM", 2};
  }
  // The filter dropped the two NULs; the FE FF it left are removed.
  if (firstBytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return {"UTF-32 wBOM", 2};
  if (HasUtf8Umlaut(text)) return {"UTF w/o BOM", 0};
  return {};
}
