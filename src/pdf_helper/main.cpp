// glimmerdex-pdf-text: the text of one PDF for glimmerdex-cli, which is linked statically and so
// cannot load poppler itself. Reads the PDF's bytes from standard input, writes one digit (how
// the reading ended, a DocumentOutcome) and then the text to standard output. It takes no path
// and opens no file: the bytes come through the pipe alone.
//
//   glimmerdex-pdf-text TEXT-LIMIT
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/text/document/pdf/pdf_text.h"

namespace {

// A PDF that takes longer than this is not worth the wait; the caller has its own limit too.
constexpr unsigned kSecondsAtMost = 60;
// What is read of standard input at the most: poppler takes no more than that from memory.
constexpr std::size_t kBytesAtMost = 0x7FFFFFFF;
// A PDF made to exhaust memory ends this program, not the machine's memory.
constexpr rlim_t kMemoryAtMost = rlim_t{6} << 30;

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ::alarm(kSecondsAtMost);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory needs far more address space
  const rlimit memory{kMemoryAtMost, kMemoryAtMost};
  ::setrlimit(RLIMIT_AS, &memory);
#endif
  if (argc != 2) {
    std::fputs("Aufruf: glimmerdex-pdf-text TEXTGRENZE < pdf\n", stderr);
    return 2;
  }
  std::uint64_t textLimit = 0;
  const std::string_view limitText = argv[1];
  const auto [end, error] =
      std::from_chars(limitText.data(), limitText.data() + limitText.size(), textLimit);
  if (error != std::errc() || end != limitText.data() + limitText.size()) return 2;

  std::string bytes;
  char piece[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, piece, sizeof piece);
    if (got < 0) return 2;
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > kBytesAtMost)
      return WriteAll(std::to_string(static_cast<int>(DocumentOutcome::ExpansionLimit))) ? 0 : 2;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
  const DocumentText text = PdfText(bytes, {textLimit, nullptr});
  if (!WriteAll(std::to_string(static_cast<int>(text.outcome))) || !WriteAll(text.text)) return 2;
  return 0;
}
