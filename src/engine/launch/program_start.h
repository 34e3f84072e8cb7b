// Finding a program on the search path and starting it on its own, as the side windows start a
// web browser or the file manager. Nothing here goes through a shell: each argument reaches the
// program byte for byte, whatever blanks, quotes or leading dashes it holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The full path of the first executable regular file called name in the directories of
// searchPath (colon-separated, as the PATH variable), links followed; "" when there is none.
// Empty and relative entries are passed over: a program is never taken from whatever directory
// the process happens to be in.
std::string FindExecutable(std::string_view name, std::string_view searchPath);

// The PATH variable of this process; "" when it is not set.
std::string SearchPath();

// Starts the program at the absolute path program with arguments, detached: in a session of its
// own, with none of this process's descriptors beyond the standard three, outliving this process;
// its end is waited for here, so it never stays behind as a zombie. True when the program's image
// was started; false when the path is not absolute or the system refused to run it (missing, not
// executable, bad interpreter, no processes left).
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);
