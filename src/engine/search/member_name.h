// How the name of a member inside an archive is shown. The name is the archive's, not ours: it
// may hold line breaks, terminal controls or "../" steps. It is shown as stored, with its line
// breaks marked as in file names and every other control character as its visible picture
// (U+2400 to U+241F, U+2421 for DEL), so that it can neither break a result line nor drive a
// terminal. It is never used as a path.
#pragma once

#include <span>
#include <string>
#include <string_view>

std::string MemberDisplayName(std::string_view storedName);

// A file's name followed by the members of a chain inside it, each after " » " and shown as
// above: how the viewer names the member it shows.
std::string MemberChainName(std::string_view fileName, std::span<const std::string> members);
