// A temporary directory tree for tests, removed again at the end of the test.
#pragma once

#include <filesystem>
#include <string>

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // Root path with a trailing separator.
  std::string Root() const { return root_.string() + "/"; }
  std::string Path(const std::string& relative) const { return Root() + relative; }

  void Dir(const std::string& relative) const;
  void File(const std::string& relative, const std::string& bytes = "") const;

 private:
  std::filesystem::path root_;
};
