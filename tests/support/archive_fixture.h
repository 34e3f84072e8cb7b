// Archives written by libarchive into memory for tests, in any format and filter it writes:
// members of given bytes, directories, long runs of one byte written in pieces (bombs), untold
// sizes, and encryption.
#pragma once

#include <archive.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// A compressed file: the raw format with one compression filter.
std::string Compress(int (*filter)(archive*), const std::string& bytes);
