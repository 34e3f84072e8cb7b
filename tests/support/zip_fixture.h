// Zips made in memory for tests: the parts of a packaged document, written with libarchive.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ZipMembers = std::vector<std::pair<std::string, std::string>>;

// passphrase: when not empty, every member is encrypted with it.
std::string ZipOf(const ZipMembers& members, const std::string& passphrase = {});
