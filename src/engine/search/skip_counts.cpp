/*
 * Turns the counts of skipped files and directories into report lines with German labels. Two
 * tables fix the labels and their order, while the total is summed straight from the count arrays.
 */
#include "engine/search/skip_counts.h"

#include <numeric>
#include <string_view>
#include <utility>

#include "engine/search/read_rule.h"

namespace {

static_assert(kSizeLimit == 25'600'000, "the label names the size limit");
// A reason without a row gets no line but still counts in the total, so a new FileSkip value needs
// a row here and a larger files_ array. None is never counted and has no row.
constexpr std::pair<FileSkip, std::string_view> kFileLabels[] = {
    {FileSkip::Binary, "Binärdateien (Binärdateien nicht durchsucht)"},
    {FileSkip::TooLarge, "Dateien über 25600000 Bytes"},
    {FileSkip::ArchiveOrOffice, "Archiv- und Office-Dateien"},
    {FileSkip::Unreadable, "nicht lesbare oder verschwundene Dateien"},
    {FileSkip::Text, "Textdateien (Textdateien nicht durchsucht)"},
    {FileSkip::TooComplex, "Muster zu aufwendig"},
    {FileSkip::Encrypted, "verschlüsselt"},
    {FileSkip::Damaged, "beschädigt"},
    {FileSkip::TooDeep, "zu tief verschachtelt"},
    {FileSkip::ExpansionLimit, "Entpackgrenze"},
    {FileSkip::NoText, "kein Text"},
};

constexpr std::pair<DirSkip, std::string_view> kDirectoryLabels[] = {
    {DirSkip::Unreadable, "nicht lesbare oder verschwundene Verzeichnisse"},
    {DirSkip::VirtualFileSystem, "Verzeichnisse auf virtuellen Dateisystemen"},
    {DirSkip::AlreadyEntered, "schon betretene Verzeichnisse (Verknüpfungen)"},
};

std::string Line(std::string_view label, std::int64_t count) {
  return std::string(label) + ": " + std::to_string(count);
}

}  // namespace

std::int64_t SkipCounts::Total() const {
  // The start value sets the type accumulate sums in; a plain 0 would narrow each step to int.
  return std::accumulate(files_.begin(), files_.end(), std::int64_t{0}) +
         std::accumulate(directories_.begin(), directories_.end(), std::int64_t{0});
}

void SkipCounts::Add(const SkipCounts& other) {
  for (std::size_t i = 0; i < files_.size(); ++i) files_[i] += other.files_[i];
  for (std::size_t i = 0; i < directories_.size(); ++i) directories_[i] += other.directories_[i];
}

std::vector<std::string> SkipReportLines(const SkipCounts& counts) {
  std::vector<std::string> lines;
  for (const auto& [reason, label] : kFileLabels) lines.push_back(Line(label, counts.Of(reason)));
  for (const auto& [reason, label] : kDirectoryLabels)
    lines.push_back(Line(label, counts.Of(reason)));
  // With two binary files and one unreadable directory counted, this line ends in 3.
  lines.push_back(Line("übersprungen insgesamt", counts.Total()));
  return lines;
}
