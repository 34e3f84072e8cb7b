/*
 * Turns the command line into a CliOptions and tells the caller whether to search, show the help
 * or give up. ParseCliOptions runs getopt_long over argv, sets one field per option, and takes the
 * two words left over as text and location. Errors end the parse at once: the reason, the usage or
 * both go to stderr and Rejected is returned, with the options possibly half filled. The parse
 * state lives in getopt's globals (optind, optopt, optarg), which TypedOption reads too, so it
 * must run before the next getopt_long call.
 */
#include "cli/cli_options.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// A new option needs its line here, an entry in kLong and, if it has a letter, that letter in the
// getopt_long string; nothing checks the three against each other.
const char kCliUsage[] =
    "Aufruf: glimmerdex-cli [OPTIONEN] TEXT ORT\n"
    "  TEXT                 primärer Suchtext; \"\" sucht nur nach der Maske von ORT\n"
    "  ORT                  wie in \"Suche in:\": ein Verzeichnis, oder ein Verzeichnis und eine\n"
    "                       Maske wie /daten/*.xml\n"
    "  -2, --second TEXT    nachfolgender Suchtext\n"
    "  -n, --no-subdirs     nicht in Unterverzeichnissen suchen\n"
    "  -c, --match-case     Groß/Kleinschreibung berücksichtigen\n"
    "  -w, --whole-word     nur exakte Treffer (ganzes Wort) finden\n"
    "  -E, --regex          beide Suchtexte als reguläre Ausdrücke (PCRE2) lesen\n"
    "  -L, --large-files    auch in Dateien größer als 25.600.000 Bytes suchen\n"
    "  -Z, --no-ignore-zip  auch zip-, rar-, 7z-, pdf-, docx-, xlsx- und pptx-Dateien lesen\n"
    "  -D, --documents      in Archiven und Dokumenten suchen: die Dateien in zip, 7z, rar,\n"
    "                       tar, cpio, iso, gz, bz2, xz, zst, lz4 und den Text von docx, xlsx,\n"
    "                       pptx, odt, ods, odp, epub, pdf; -l gibt PFAD{DATEI} aus\n"
    "  -T, --no-text        Textdateien nicht durchsuchen\n"
    "  -b, --binary         Binärdateien durchsuchen\n"
    "  -l, --files-with-matches  nur den vollen Pfad jeder Datei mit Treffern ausgeben\n"
    "  -0, --null           mit -l: jeden Pfad mit NUL statt mit Zeilenumbruch beenden\n"
    "  -j, --threads N      Threads, die Dateiinhalte lesen (0: keine neben der Suche;\n"
    "                       Vorgabe und Höchstzahl: einer je Kern, auf dem das Programm\n"
    "                       laufen darf)\n"
    "      --stats          nach der Suche auf der Standardfehlerausgabe zählen, welche Dateien\n"
    "                       und Verzeichnisse sie ausgelassen hat, nach Grund\n"
    "  -h, --help           diese Hilfe ausgeben und beenden\n";

namespace {

// A long option without a letter of its own.
constexpr int kStatsOption = 256;

// Why an option was not taken, and the usage after it.
CliRequest RejectWithUsage(const std::string& reason) {
  std::fprintf(stderr, "glimmerdex-cli: %s\n", reason.c_str());
  std::fputs(kCliUsage, stderr);
  return CliRequest::Rejected;
}

// The option getopt_long turned down, as typed: a long one whole, a letter alone out of a group
// such as -nx. Within a group optind has not moved on, so the word before it may be another's.
std::string TypedOption(char** argv, const option* longOptions) {
  // optind starts at 1, so the index is never below 0; for a bad letter in the first word, as in
  // -xn, this reads the program name.
  const std::string_view typed = argv[optind - 1];
  if (typed.substr(0, 2) == "--") {
    // Without '=' find gives npos, and substr cuts the huge length to the end of the word;
    // "--threads=4" gives "threads".
    const std::string_view name = typed.substr(2, typed.find('=') - 2);
    // For a known long option with a missing or unwanted value, optopt holds its val from the
    // table. The loop then accepts the word only if it names that option, by prefix, since
    // getopt_long takes abbreviations such as --sec. After "--stats -xn", optopt is 'x', no entry
    // matches, and the answer is "-x" rather than "--stats".
    bool itsOwn = optopt == 0;  // a name that no option has
    for (const option* known = longOptions; known->name != nullptr && !itsOwn; ++known)
      itsOwn = known->val == optopt && std::string_view(known->name).substr(0, name.size()) == name;
    if (itsOwn) return std::string(typed);
  }
  return std::string("-") + static_cast<char>(optopt);
}

// A thread count: digits only, within int; atoi would take "abc" for 0 and "5x" for 5.
std::optional<int> ParseThreadCount(std::string_view text) {
  // The empty test comes first because front() on an empty view is undefined. The sign test also
  // turns down "-0", which would otherwise pass as 0.
  if (text.empty() || text.front() == '-') return std::nullopt;  // from_chars accepts a sign
  int count = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, count);
  // An overflow or a missing digit sets error; "5x" parses as 5 but leaves rest at the x, short of
  // end.
  if (error != std::errc() || rest != end) return std::nullopt;
  return count;
}

}  // namespace

CliRequest ParseCliOptions(int argc, char** argv, CliOptions& options) {
  // Each entry returns its letter, so long and short forms share a case below; --threads and
  // --jobs both arrive as 'j'. The row of nulls ends the table for getopt_long and for
  // TypedOption.
  static const option kLong[] = {{"second", required_argument, nullptr, '2'},
                                 {"no-subdirs", no_argument, nullptr, 'n'},
                                 {"match-case", no_argument, nullptr, 'c'},
                                 {"whole-word", no_argument, nullptr, 'w'},
                                 {"regex", no_argument, nullptr, 'E'},
                                 {"large-files", no_argument, nullptr, 'L'},
                                 {"no-ignore-zip", no_argument, nullptr, 'Z'},
                                 {"documents", no_argument, nullptr, 'D'},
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
  // optind is global and stays where the last parse ended; setting it back lets a later call start
  // at argv[1] again.
  optind = 1;
  opterr = 0;  // getopt speaks the C locale, English: the messages below are German
  // The leading ':' makes getopt_long return ':' for a missing value and '?' for other errors,
  // which keeps the two messages apart.
  for (int c; (c = getopt_long(argc, argv, ":2:ncwELZDTbl0j:h", kLong, nullptr)) != -1;) {
    switch (c) {
      case '2':
        // A repeated -2 replaces the earlier text.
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
      case 'E':
        options.Search.RegEx = true;
        break;
      case 'L':
        options.Search.LargeFiles = true;
        break;
      case 'Z':
        options.Search.IgnoreZip = false;
        break;
      case 'D':
        options.Search.SearchDocuments = true;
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
        // Tests whether a count was parsed, not its value: 0 is valid and passes.
        if (!count) {
          std::fprintf(stderr,
                       "glimmerdex-cli: -j/--threads braucht eine ganze Zahl ab 0, nicht \"%s\"\n",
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
        // Leaves at once, so words after -h are not examined, while a bad option before it has
        // already been rejected.
        return CliRequest::Help;
      case ':':
        return RejectWithUsage("die Option \"" + TypedOption(argv, kLong) +
                               "\" braucht einen Wert");
      // Takes the '?' of an unknown letter or name, an ambiguous abbreviation, or a value given to
      // an option without one, as in --stats=1.
      default:
        return RejectWithUsage("ungültige Option \"" + TypedOption(argv, kLong) + "\"");
    }
  }
  // GNU getopt_long moves the operands behind the options, so they may be typed in any place among
  // them. An empty "" counts as an operand, which is how a search by mask alone gets through.
  if (argc - optind != 2) {
    std::fputs(kCliUsage, stderr);
    return CliRequest::Rejected;
  }
  options.PrimaryText = argv[optind];
  options.Location = argv[optind + 1];
  return CliRequest::Search;
}
