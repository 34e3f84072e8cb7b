// Makes hostile archives for archive_bomb to read:
//   archive_bomb_make DIR   writes DIR/nested.zip (ten levels of sixteen copies down to a member
//                           of 1 GiB of zeros), DIR/single.zip (that member alone) and
//                           DIR/single.tgz (the same in a compressed tar)
//   archive_bomb_make --tree DIR COUNT   writes COUNT archives of text files into DIR
// A program of its own: libarchive's writers pull in all of its formats, and with them libraries
// that the statically linked reader leaves out.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

la_ssize_t AppendTo(archive*, void* out, const void* bytes, size_t size) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
  return static_cast<la_ssize_t>(size);
}

// One archive of copies members, each either the given bytes or zeros bytes of zeros.
std::string MakeZip(int (*format)(archive*), int (*filter)(archive*), const std::string& name,
                    int copies, const std::string& bytes, std::uint64_t zeros) {
  std::string out;
  archive* a = archive_write_new();
  format(a);
  if (filter) filter(a);
  archive_write_set_bytes_in_last_block(a, 1);  // no padding after a compressed stream
  archive_write_open(a, &out, nullptr, AppendTo, nullptr);
  const std::string piece(1 << 20, '\0');
  for (int i = 0; i < copies; ++i) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, (std::to_string(i) + name).c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size() + zeros));
    archive_write_header(a, entry);
    archive_write_data(a, bytes.data(), bytes.size());
    for (std::uint64_t left = zeros; left > 0; left -= std::min<std::uint64_t>(left, piece.size()))
      archive_write_data(a, piece.data(), std::min<std::uint64_t>(left, piece.size()));
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

void Save(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
}

int Make(const std::string& directory) {
  const std::uint64_t gib = std::uint64_t{1} << 30;
  std::string leaf = MakeZip(archive_write_set_format_zip, nullptr, ".bin", 1, "", gib);
  Save(directory + "/single.zip", leaf);
  Save(directory + "/single.tgz", MakeZip(archive_write_set_format_pax_restricted,
                                          archive_write_add_filter_gzip, ".bin", 1, "", gib));
  std::string level = leaf;
  for (int depth = 0; depth < 9; ++depth)
    level = MakeZip(archive_write_set_format_zip, nullptr, ".zip", 16, level, 0);
  Save(directory + "/nested.zip", level);
  return 0;
}

// A tree of archives of text files, as many zips as compressed tars.
int MakeTree(const std::string& directory, int archives) {
  for (int i = 0; i < archives; ++i) {
    bool zip = i % 2 == 0;
    std::string text;
    for (int line = 0; text.size() < 10 * 1024; ++line)
      text += "Archiv " + std::to_string(i) + ", Zeile " + std::to_string(line) +
              ": Lorem ipsum dolor sit amet, consectetur adipiscing elit " +
              std::to_string(line * 7919 % 10007) + "\n";
    std::string bytes = zip ? MakeZip(archive_write_set_format_zip, nullptr, ".txt", 20, text, 0)
                            : MakeZip(archive_write_set_format_pax_restricted,
                                      archive_write_add_filter_gzip, ".txt", 20, text, 0);
    std::FILE* file = std::fopen(
        (directory + "/a" + std::to_string(i) + (zip ? ".zip" : ".tar.gz")).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return Make(argv[1]);
  if (argc == 4 && std::string(argv[1]) == "--tree") return MakeTree(argv[2], std::stoi(argv[3]));
  std::fprintf(stderr, "usage: archive_bomb_make DIR | archive_bomb_make --tree DIR COUNT\n");
  return 2;
}
