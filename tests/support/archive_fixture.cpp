/*
 * Builds archives in memory by driving a libarchive writer whose callback appends to a string. A
 * setup function picks format, filter and options on a fresh writer, the members follow in the
 * order given, and closing the writer completes the string. Smart pointers free the writer and put
 * the thread's locale back, also when a failed check throws.
 */
#include "archive_fixture.h"

#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace {

// Reports the whole size as taken, since libarchive reads a smaller count as a partial write.
la_ssize_t AppendTo(archive*, void* out, const void* bytes, size_t size) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
  return static_cast<la_ssize_t>(size);
}

// A fixture libarchive will not write fails the test that asked for it, in either test framework.
void Check(int status, archive* a, const char* what = nullptr) {
  if (status != ARCHIVE_OK)
    throw std::runtime_error(what != nullptr ? what : archive_error_string(a));
}

}  // namespace

std::string WriteArchive(const FormatSetup& setup, const std::vector<ArchiveFixtureMember>& members,
                         const char* passphrase) {
  // The writers take names in the thread's locale; the tests run in the C locale.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  // uselocale returns the locale it replaces, and the deleter hands that back to uselocale on
  // return or throw.
  const std::unique_ptr<std::remove_pointer_t<locale_t>, locale_t (*)(locale_t)> previous(
      uselocale(utf8), uselocale);
  // Declared before the writer to outlive it: freeing a writer left unclosed can still append
  // here.
  std::string out;
  const std::unique_ptr<archive, int (*)(archive*)> written(archive_write_new(),
                                                            archive_write_free);
  archive* a = written.get();
  setup(a);
  if (passphrase) archive_write_set_passphrase(a, passphrase);
  // Not padded to whole blocks: a test cutting an archive short cuts into its directory.
  archive_write_set_bytes_in_last_block(a, 1);
  Check(archive_write_open(a, &out, nullptr, AppendTo, nullptr), a);
  for (const ArchiveFixtureMember& m : members) {
    const std::string zeros(1 << 20, m.Fill);
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> made(archive_entry_new(),
                                                                        archive_entry_free);
    archive_entry* entry = made.get();
    archive_entry_set_pathname_utf8(entry, m.Path.c_str());
    archive_entry_set_filetype(entry, m.Directory ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, m.Directory ? 0755 : 0644);
    archive_entry_set_mtime(entry, 1700000000, 0);
    if (!m.UntoldSize)
      archive_entry_set_size(entry, static_cast<la_int64_t>(m.Bytes.size() + m.Zeros));
    Check(archive_write_header(a, entry), a);
    if (!m.Bytes.empty()) archive_write_data(a, m.Bytes.data(), m.Bytes.size());
    // Pieces are at most 1 MiB: Zeros of 2,500,000 goes out as 1,048,576, 1,048,576 and 402,848
    // bytes.
    for (std::uint64_t left = m.Zeros; left > 0;) {
      std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, zeros.size()));
      archive_write_data(a, zeros.data(), piece);
      left -= piece;
    }
  }
  Check(archive_write_close(a), a);
  return out;
}

FormatSetup Format(int (*format)(archive*), int (*filter)(archive*), const char* options) {
  return [=](archive* a) {
    format(a);
    if (filter) filter(a);
    // Options come last because they address a format or filter already set; a refusal throws with
    // the option string as message.
    if (options) Check(archive_write_set_options(a, options), a, options);
  };
}

const FormatSetup kZip = Format(archive_write_set_format_zip);
const FormatSetup kStoredZip =
    Format(archive_write_set_format_zip, nullptr, "zip:compression=store");
const FormatSetup kTar = Format(archive_write_set_format_pax_restricted);
const FormatSetup kTarGz =
    Format(archive_write_set_format_pax_restricted, archive_write_add_filter_gzip);

std::vector<ArchiveFixtureMember> FixtureMembers(const ZipMembers& members) {
  std::vector<ArchiveFixtureMember> list;
  for (const auto& [name, bytes] : members) list.push_back({name, bytes});
  return list;
}

std::string Compress(int (*filter)(archive*), const std::string& bytes) {
  // The raw format takes a single entry and stores no name, so "data" does not reach the output.
  return WriteArchive(Format(archive_write_set_format_raw, filter), {{"data", bytes}});
}
