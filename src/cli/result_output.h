// Standard output as the CLI writes its results: raw bytes through a large buffer, and the error
// of the first write that failed, after which nothing more is written.
#pragma once

#include <string_view>

class ResultOutput {
 public:
  ResultOutput();

  void Write(std::string_view bytes);
  void Put(char byte);
  void Flush();

  // 0 while every write succeeded, else the errno of the first that failed.
  int Error() const { return error_; }

 private:
  void NoteError();

  int error_ = 0;
};
