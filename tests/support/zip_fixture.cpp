/*
 * Picks the zip format by whether a passphrase is given.
 */
#include "zip_fixture.h"

#include "archive_fixture.h"

std::string ZipOf(const ZipMembers& members, const std::string& passphrase) {
  if (passphrase.empty()) return WriteArchive(kZip, FixtureMembers(members));
  // In libarchive a passphrase alone encrypts nothing; the format's option does.
  return WriteArchive(Format(archive_write_set_format_zip, nullptr, "zip:encryption=zipcrypt"),
                      FixtureMembers(members), passphrase.c_str());
}
