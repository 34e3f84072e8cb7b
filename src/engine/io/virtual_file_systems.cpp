/*
 * Matches the whole type name, case-sensitively, against a fixed table; a type not listed there,
 * such as "tmpfs", gives false.
 */
#include "engine/io/virtual_file_systems.h"

#include <algorithm>
#include <array>

bool IsVirtualFileSystemType(std::string_view type) {
  // Reading their entries can block or never end.
  static constexpr std::array<std::string_view, 12> kVirtualTypes = {
      "proc",    "sysfs",   "devtmpfs",   "devpts", "cgroup", "cgroup2",
      "debugfs", "tracefs", "securityfs", "pstore", "bpf",    "configfs"};
  return std::find(kVirtualTypes.begin(), kVirtualTypes.end(), type) != kVirtualTypes.end();
}
