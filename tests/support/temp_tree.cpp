/*
 * Creates a fresh directory under the system's temporary path, adds entries below it on request
 * and deletes everything in the destructor.
 */
#include "temp_tree.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempTree::TempTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gdx-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  // Passed to the calls below so that a failed cleanup does not throw out of the destructor.
  std::error_code error;
  // Tests take permissions away; give them back so the tree can go.
  for (auto it = std::filesystem::recursive_directory_iterator(
           root_, std::filesystem::directory_options::skip_permission_denied, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
  // The walk yields only entries below the root, never the root itself.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(root_, error);
}

void TempTree::Dir(const std::string& relative) const {
  std::filesystem::create_directories(root_ / relative);
}

void TempTree::File(const std::string& relative, const std::string& bytes) const {
  // ofstream creates no missing directories, so the parents come first.
  std::filesystem::create_directories((root_ / relative).parent_path());
  std::ofstream(root_ / relative, std::ios::binary) << bytes;
}
