/*
 * Prints each read failure at once and latches that one happened.
 */
#include "cli/read_failures.h"

#include <cstdio>

#include "engine/io/error_text.h"

void ReadFailures::Report(std::string_view path, int error) {
  any_ = true;
  std::fputs("glimmerdex-cli: ", stderr);
  // By length, since a string_view need not end in NUL.
  std::fwrite(path.data(), 1, path.size(), stderr);
  std::fprintf(stderr, ": %s\n", ErrorText(error).c_str());
}
