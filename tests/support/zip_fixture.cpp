#include "zip_fixture.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace {

la_ssize_t AppendTo(struct archive*, void* target, const void* data, size_t size) {
  static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
  return static_cast<la_ssize_t>(size);
}

void Check(int status, struct archive* a) {
  if (status != ARCHIVE_OK) throw std::runtime_error(archive_error_string(a));
}

}  // namespace

std::string ZipOf(const ZipMembers& members, const std::string& passphrase) {
  std::string zip;
  struct archive* a = archive_write_new();
  Check(archive_write_set_format_zip(a), a);
  if (!passphrase.empty()) {
    Check(archive_write_set_options(a, "zip:encryption=zipcrypt"), a);
    Check(archive_write_set_passphrase(a, passphrase.c_str()), a);
  }
  // Not padded to whole blocks: a test cutting the zip short cuts into its directory.
  Check(archive_write_set_bytes_in_last_block(a, 1), a);
  Check(archive_write_open(a, &zip, nullptr, AppendTo, nullptr), a);
  for (const auto& [name, content] : members) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(content.size()));
    Check(archive_write_header(a, entry), a);
    archive_write_data(a, content.data(), content.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return zip;
}
