// The kernel's virtual file systems by their type names as the mount table gives them: the walk
// never enters them, and the directory chooser does not offer them as volumes.
#pragma once

#include <string_view>

bool IsVirtualFileSystemType(std::string_view type);
