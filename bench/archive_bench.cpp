// Reading the members of archives of text files, as a search of a tree of archives would: every
// member's bytes pulled in pieces, nothing kept. The archives are made in memory at the start.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>

#include "engine/io/archive/archive_reader.h"
#include "engine/io/archive/container_walk.h"

namespace {

// Measures two things on archives built in memory: how fast the members of a zip, a gzipped tar
// and a 7z are read, and how long a reader takes to return once its cancel flag is set.
// MakeArchive and MakeLongMember write the input through libarchive into a string, which each
// benchmark function keeps in a static. ReadAll and CancelDelay then set up a new budget and
// reader over that string in each iteration, so iterations share only the archive's bytes.
constexpr int kMembers = 200;
constexpr std::size_t kMemberSize = 40 * 1024;

std::string TextOf(int member) {
  std::string text;
  for (int line = 0; text.size() < kMemberSize; ++line)
    text += "Datei " + std::to_string(member) + ", Zeile " + std::to_string(line) +
            ": Lorem ipsum dolor sit amet, consectetur adipiscing elit " +
            std::to_string(line * 7919 % 10007) + "\n";
  return text;
}

// libarchive's write callback. The out pointer is the string handed to archive_write_open, which
// has to live until the archive is closed. Returning the full size reports the block as wholly
// consumed.
la_ssize_t AppendTo(archive*, void* out, const void* bytes, size_t size) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
  return static_cast<la_ssize_t>(size);
}

std::string MakeArchive(int (*format)(archive*), int (*filter)(archive*)) {
  std::string out;
  archive* a = archive_write_new();
  format(a);
  // Zip and 7z compress inside the format and pass null here. Format and filter both have to be
  // set before the archive is opened.
  if (filter) filter(a);
  archive_write_open(a, &out, nullptr, AppendTo, nullptr);
  for (int i = 0; i < kMembers; ++i) {
    std::string text = TextOf(i);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, ("texte/datei" + std::to_string(i) + ".txt").c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // The header carries the size and goes out before the data, so it is taken from the finished
    // text and not from kMemberSize.
    archive_entry_set_size(entry, static_cast<la_int64_t>(text.size()));
    archive_write_header(a, entry);
    archive_write_data(a, text.data(), text.size());
    archive_entry_free(entry);
  }
  // Closing writes what the format keeps for the end, such as a zip's central directory; before
  // this call out is not a complete archive.
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

class CountingVisitor : public MemberVisitor {
 public:
  void Member(std::span<const std::string>, const ArchiveMember&, ArchiveReader& reader) override {
    reader.ReadMember([this](std::string_view piece) {
      Bytes += piece.size();
      return true;
    });
  }
  void Stopped(std::span<const std::string>, ContainerOutcome) override {}
  std::uint64_t Bytes = 0;
};

void ReadAll(benchmark::State& state, const std::string& bytes, const char* name) {
  std::uint64_t total = 0;
  for (auto _ : state) {
    // Made anew each time, so that what one iteration expands does not count against the next.
    ExpansionBudget budget(bytes.size());
    ArchiveReader reader({&budget}, name);
    reader.OpenMemory(bytes);
    CountingVisitor visitor;
    WalkMembers(reader, visitor);
    benchmark::DoNotOptimize(visitor.Bytes);
    total += visitor.Bytes;
  }
  // The rate is in expanded member bytes summed over the iterations, not in bytes of the archive.
  state.SetBytesProcessed(static_cast<std::int64_t>(total));
  state.counters["archive_kB"] = static_cast<double>(bytes.size()) / 1024;
}

void BM_ZipMembers(benchmark::State& state) {
  // Built on the first call and before the timed loop; the library may call this function several
  // times while it settles the iteration count.
  static const std::string zip = MakeArchive(archive_write_set_format_zip, nullptr);
  ReadAll(state, zip, "texte.zip");
}
BENCHMARK(BM_ZipMembers)->Unit(benchmark::kMillisecond);

void BM_TarGzMembers(benchmark::State& state) {
  static const std::string tarGz =
      MakeArchive(archive_write_set_format_pax_restricted, archive_write_add_filter_gzip);
  ReadAll(state, tarGz, "texte.tar.gz");
}
BENCHMARK(BM_TarGzMembers)->Unit(benchmark::kMillisecond);

void BM_SevenZipMembers(benchmark::State& state) {
  static const std::string sevenZip = MakeArchive(archive_write_set_format_7zip, nullptr);
  ReadAll(state, sevenZip, "texte.7z");
}
BENCHMARK(BM_SevenZipMembers)->Unit(benchmark::kMillisecond);

// An archive of one member of many zeros, made in pieces.
std::string MakeLongMember(int (*format)(archive*), int (*filter)(archive*)) {
  // 512 MiB, or 536870912 bytes. It is a multiple of the 1 MiB piece below, so 512 writes give
  // exactly the size declared in the header.
  constexpr std::uint64_t kLong = std::uint64_t{512} << 20;
  std::string out;
  archive* a = archive_write_new();
  format(a);
  if (filter) filter(a);
  // The last block is written at its own length instead of being filled up to the full block size.
  archive_write_set_bytes_in_last_block(a, 1);
  archive_write_open(a, &out, nullptr, AppendTo, nullptr);
  archive_entry* entry = archive_entry_new();
  archive_entry_set_pathname(entry, "lang.bin");
  archive_entry_set_filetype(entry, AE_IFREG);
  archive_entry_set_perm(entry, 0644);
  archive_entry_set_size(entry, static_cast<la_int64_t>(kLong));
  archive_write_header(a, entry);
  const std::string zeros(1 << 20, '\0');
  for (std::uint64_t done = 0; done < kLong; done += zeros.size())
    archive_write_data(a, zeros.data(), zeros.size());
  archive_entry_free(entry);
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

// From the cancel flag to the reader's return, while a long member is read (readMember) or passed
// over inside a compressed tar. Measured time is that delay.
void CancelDelay(benchmark::State& state, const std::string& bytes, const char* name,
                 bool readMember) {
  for (auto _ : state) {
    // The largest possible limit, so that the cancel flag ends the read and not the budget.
    ExpansionBudget budget(UINT64_MAX);
    std::atomic<bool> cancel{false};
    std::atomic<bool> started{false};
    // Not atomic: the reading thread writes it and this thread reads it only after join, which
    // orders the two.
    std::chrono::steady_clock::time_point stopped;
    std::thread reading([&] {
      ArchiveReader reader({&budget, 1, &cancel}, name);
      reader.OpenMemory(bytes);
      ArchiveMember member;
      reader.Next(member);
      // Set after the first header is read, so opening the archive stays out of the measured
      // delay.
      started = true;
      if (readMember)
        reader.ReadMember([](std::string_view) { return true; });
      else
        reader.Next(member);
      stopped = std::chrono::steady_clock::now();
    });
    while (!started) std::this_thread::yield();
    // Gives the reader time to get well into the member. The member must take longer than this to
    // read, or stopped would come before asked.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto asked = std::chrono::steady_clock::now();
    cancel = true;
    reading.join();
    // In seconds, as the library expects: a delay of 3 ms is passed as 0.003.
    state.SetIterationTime(std::chrono::duration<double>(stopped - asked).count());
  }
}

void BM_CancelWhileReadingAMember(benchmark::State& state) {
  static const std::string zip = MakeLongMember(archive_write_set_format_zip, nullptr);
  CancelDelay(state, zip, "lang.zip", true);
}
// Manual time reports only the delay set in CancelDelay. With ten iterations the unmeasured waits
// add about 200 ms.
BENCHMARK(BM_CancelWhileReadingAMember)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_CancelWhilePassingOverAMember(benchmark::State& state) {
  static const std::string tarGz =
      MakeLongMember(archive_write_set_format_pax_restricted, archive_write_add_filter_gzip);
  // With false the second Next has to get past the member, and a gzip stream offers no way to do
  // that but to inflate it.
  CancelDelay(state, tarGz, "lang.tgz", false);
}
BENCHMARK(BM_CancelWhilePassingOverAMember)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
