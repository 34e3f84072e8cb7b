#include "cli/cli_options.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// A long option without a letter of its own.
constexpr int kStatsOption = 256;

constexpr const char* kUsage =
    "usage: glimmerdex-cli [OPTIONS] TEXT LOCATION\n"
    "  TEXT                 primary search text; \"\" searches by the mask of LOCATION alone\n"
    "  LOCATION             a directory, or a directory and a mask such as /data/*.xml\n"
    "  -2, --second TEXT    second search text\n"
    "  -n, --no-subdirs     do not search subdirectories\n"
    "  -c, --match-case     match upper and lower case\n"
    "  -w, --whole-word     whole words only\n"
    "  -L, --large-files    also search files larger than 25,600,000 bytes\n"
    "  -Z, --no-ignore-zip  also read zip, rar, 7z, pdf, docx, xlsx and pptx files\n"
    "  -T, --no-text        do not search text files\n"
    "  -b, --binary         search binary files\n"
    "  -l, --files-with-matches  print only the full path of each content hit\n"
    "  -0, --null           with -l: end each path with NUL instead of a line break\n"
    "  -j, --threads N      threads reading contents (0: none besides the walk; default\n"
    "                       and most: one per core this process may run on)\n"
    "      --stats          after the search, print on standard error how many files and\n"
    "                       directories it left out, by reason\n"
    "  -h, --help           print this help and exit\n";

// A thread count: digits only, within int; atoi would take "abc" for 0 and "5x" for 5.
std::optional<int> ParseThreadCount(std::string_view text) {
  if (text.empty() || text.front() == '-') return std::nullopt;  // from_chars accepts a sign
  int count = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, count);
  if (error != std::errc() || rest != end) return std::nullopt;
  return count;
}

}  // namespace

CliRequest ParseCliOptions(int argc, char** argv, CliOptions& options) {
  static const option kLong[] = {{"second", required_argument, nullptr, '2'},
                                 {"no-subdirs", no_argument, nullptr, 'n'},
                                 {"match-case", no_argument, nullptr, 'c'},
                                 {"whole-word", no_argument, nullptr, 'w'},
                                 {"large-files", no_argument, nullptr, 'L'},
                                 {"no-ignore-zip", no_argument, nullptr, 'Z'},
                                 {"no-text", no_argument, nullptr, 'T'},
                                 {"binary", no_argument, nullptr, 'b'},
                                 {"files-with-matches", no_argument, nullptr, 'l'},
                                 {"null", no_argument, nullptr, '0'},
                                 {"threads", required_argument, nullptr, 'j'},
                                 {"jobs", required_argument, nullptr, 'j'},
                                 {"stats", no_argument, nullptr, kStatsOption},
                                 {"help", no_argument, nullptr, 'h'},
                                 {nullptr, 0, nullptr, 0}};
  options = CliOptions{};
  optind = 1;
  for (int c; (c = getopt_long(argc, argv, "2:ncwLZTbl0j:h", kLong, nullptr)) != -1;) {
    switch (c) {
      case '2':
        options.SecondText = optarg;
        break;
      case 'n':
        options.Search.ScanSubDir = false;
        break;
      case 'c':
        options.Search.MatchCase = true;
        break;
      case 'w':
        options.Search.WholeWord = true;
        break;
      case 'L':
        options.Search.LargeFiles = true;
        break;
      case 'Z':
        options.Search.IgnoreZip = false;
        break;
      case 'T':
        options.Search.ScanTxtFile = false;
        break;
      case 'b':
        options.Search.ScanBinFile = true;
        break;
      case 'l':
        options.FilesWithMatches = true;
        break;
      case '0':
        options.NulAfterPath = true;
        break;
      case 'j': {
        const std::optional<int> count = ParseThreadCount(optarg);
        if (!count) {
          std::fprintf(stderr,
                       "glimmerdex-cli: -j/--threads needs a whole number of 0 or more, not "
                       "\"%s\"\n",
                       optarg);
          return CliRequest::Rejected;
        }
        options.Jobs = *count;
        break;
      }
      case kStatsOption:
        options.Stats = true;
        break;
      case 'h':
        std::fputs(kUsage, stdout);
        return CliRequest::Help;
      default:
        std::fputs(kUsage, stderr);
        return CliRequest::Rejected;
    }
  }
  if (argc - optind != 2) {
    std::fputs(kUsage, stderr);
    return CliRequest::Rejected;
  }
  options.PrimaryText = argv[optind];
  options.Location = argv[optind + 1];
  return CliRequest::Search;
}
