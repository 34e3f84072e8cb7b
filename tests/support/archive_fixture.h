// Archives written by libarchive into memory for tests, in any format and filter it writes:
// members of given bytes, directories, long runs of one byte written in pieces (bombs), untold
// sizes, and encryption. The one writer behind the zips and documents of zip_fixture.h and
// document_fixture.h; what it cannot write throws, which fails the test in either framework.
#pragma once

#include <archive.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zip_fixture.h"

struct ArchiveFixtureMember {
  std::string Path;
  std::string Bytes;
  bool Directory = false;
  std::uint64_t Zeros = 0;  // bytes of Fill written in pieces after Bytes, never held whole
  char Fill = '\0';
  bool UntoldSize = false;  // the header leaves the size out (zip writes it after the data)
};

using FormatSetup = std::function<void(archive*)>;

// Names are UTF-8; passphrase: every member is encrypted with it.
std::string WriteArchive(const FormatSetup& setup, const std::vector<ArchiveFixtureMember>& members,
                         const char* passphrase = nullptr);

// A format with an optional compression filter and format options.
FormatSetup Format(int (*format)(archive*), int (*filter)(archive*) = nullptr,
                   const char* options = nullptr);

extern const FormatSetup kZip;
extern const FormatSetup kStoredZip;
extern const FormatSetup kTar;
extern const FormatSetup kTarGz;

// Members of the given bytes, as the zips and documents are made of.
std::vector<ArchiveFixtureMember> FixtureMembers(const ZipMembers& members);

// A compressed file: the raw format with one compression filter.
std::string Compress(int (*filter)(archive*), const std::string& bytes);
