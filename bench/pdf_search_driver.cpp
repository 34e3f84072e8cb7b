// Reads every PDF below a folder on all cores, extracts its text and looks for a literal text
// in it, and prints the paths of the files that hold it, in path order: the work a search with
// documents will hand its readers, without the walk around it.
// Usage: pdf_search_driver TEXT DIR
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/text/document/document_kind.h"
#include "engine/text/document/pdf/pdf_text.h"

namespace {

unsigned UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pdf_search_driver TEXT DIR\n");
    return 2;
  }
  const std::string text = argv[1];
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[2]))
    if (entry.is_regular_file() && DocumentKindOf(entry.path().native()) == DocumentKind::Pdf)
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::vector<char> hits(files.size(), 0);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> readers;
  for (unsigned i = 0; i < UsableCores(); ++i)
    readers.emplace_back([&] {
      for (std::size_t f; (f = next.fetch_add(1)) < files.size();) {
        DocumentText document = PdfText(Contents(files[f]), {25'600'000, nullptr});
        hits[f] = document.outcome == DocumentOutcome::Ok &&
                  document.text.find(text) != std::string::npos;
      }
    });
  for (std::thread& reader : readers) reader.join();
  for (std::size_t f = 0; f < files.size(); ++f)
    if (hits[f]) std::printf("%s\n", files[f].c_str());
  return 0;
}
