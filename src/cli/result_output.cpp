/*
 * Wraps stdout so that the first failure sticks: each operation returns early once error_ is set,
 * and otherwise checks the stream right after its stdio call.
 */
#include "cli/result_output.h"

#include <cerrno>
#include <cstdio>

ResultOutput::ResultOutput() {
  // Static because stdout goes on using the buffer after this object is gone, up to the flush at
  // exit.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

void ResultOutput::Write(std::string_view bytes) {
  if (error_ != 0) return;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  NoteError();
}

void ResultOutput::Put(char byte) {
  if (error_ != 0) return;
  std::putchar(static_cast<unsigned char>(byte));
  NoteError();
}

void ResultOutput::Flush() {
  if (error_ != 0) return;
  std::fflush(stdout);
  NoteError();
}

// errno still belongs to the failed write: nothing ran since.
void ResultOutput::NoteError() {
  if (std::ferror(stdout)) error_ = errno != 0 ? errno : EIO;
}
