// What a search could not read, told as grep tells it: one line per file or directory on standard
// error, "glimmerdex-cli: PATH: reason". A run with any of them ends with status 2.
#pragma once

#include <string_view>

class ReadFailures {
 public:
  // error: the errno value that tells why path could not be read.
  void Report(std::string_view path, int error);
  bool Any() const { return any_; }

 private:
  bool any_ = false;
};
