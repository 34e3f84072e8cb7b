#include "archive_fixture.h"

#include <archive_entry.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>

namespace {

la_ssize_t AppendTo(archive*, void* out, const void* bytes, size_t size) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
  return static_cast<la_ssize_t>(size);
}

}  // namespace

std::string WriteArchive(const FormatSetup& setup, const std::vector<ArchiveFixtureMember>& members,
                         const char* passphrase) {
  // The writers take names in the thread's locale; the tests run in the C locale.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  locale_t previous = uselocale(utf8);
  std::string out;
  archive* a = archive_write_new();
  setup(a);
  if (passphrase) archive_write_set_passphrase(a, passphrase);
  archive_write_set_bytes_in_last_block(a, 1);
  EXPECT_EQ(archive_write_open(a, &out, nullptr, AppendTo, nullptr), ARCHIVE_OK)
      << archive_error_string(a);
  for (const ArchiveFixtureMember& m : members) {
    const std::string zeros(1 << 20, m.Fill);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, m.Path.c_str());
    archive_entry_set_filetype(entry, m.Directory ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, m.Directory ? 0755 : 0644);
    archive_entry_set_mtime(entry, 1700000000, 0);
    if (!m.UntoldSize)
      archive_entry_set_size(entry, static_cast<la_int64_t>(m.Bytes.size() + m.Zeros));
    EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << archive_error_string(a);
    if (!m.Bytes.empty()) archive_write_data(a, m.Bytes.data(), m.Bytes.size());
    for (std::uint64_t left = m.Zeros; left > 0;) {
      std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
      archive_write_data(a, zeros.data(), piece);
      left -= piece;
    }
    archive_entry_free(entry);
  }
  EXPECT_EQ(archive_write_close(a), ARCHIVE_OK) << archive_error_string(a);
  archive_write_free(a);
  uselocale(previous);
  return out;
}

FormatSetup Format(int (*format)(archive*), int (*filter)(archive*), const char* options) {
  return [=](archive* a) {
    format(a);
    if (filter) filter(a);
    if (options) {
      EXPECT_EQ(archive_write_set_options(a, options), ARCHIVE_OK) << options;
    }
  };
}

const FormatSetup kZip = Format(archive_write_set_format_zip);
const FormatSetup kStoredZip =
    Format(archive_write_set_format_zip, nullptr, "zip:compression=store");
const FormatSetup kTar = Format(archive_write_set_format_pax_restricted);
const FormatSetup kTarGz =
    Format(archive_write_set_format_pax_restricted, archive_write_add_filter_gzip);

std::string Compress(int (*filter)(archive*), const std::string& bytes) {
  return WriteArchive(Format(archive_write_set_format_raw, filter), {{"data", bytes}});
}
