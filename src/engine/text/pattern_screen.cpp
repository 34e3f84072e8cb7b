#include "engine/text/pattern_screen.h"

#include <hs/hs.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

// One scratch area per thread, grown to fit every automaton the thread has run.
struct ThreadScratch {
  ThreadScratch() = default;
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;
  ~ThreadScratch() { hs_free_scratch(Scratch); }
  hs_scratch_t* Scratch = nullptr;
};

int StopAtFirstMatch(unsigned int, unsigned long long, unsigned long long, unsigned int,
                     void* found) {
  *static_cast<bool*>(found) = true;
  return 1;
}

}  // namespace

std::unique_ptr<const PatternScreen> PatternScreen::Compile(std::string_view pattern,
                                                            bool matchCase) {
  // Bytes taken one by one agree with the UTF-8 engine on ASCII text only for ASCII patterns:
  // caseless, a long s in the pattern matches an ASCII s.
  if (std::any_of(pattern.begin(), pattern.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '\0'; }) ||
      hs_valid_platform() != HS_SUCCESS) {
    return nullptr;
  }
  // With line anchors the automaton misses matches: "^\s*\d" finds no "1" after a line of 17
  // letters. Anchors and word boundaries are left to the engine, and so are the case classes,
  // which caseless take letters of either case here but not with Unicode classes.
  for (const std::string_view left :
       {"^", "$", "\\A", "\\Z", "\\z", "\\G", "\\b", "\\B", "upper:", "lower:"}) {
    if (pattern.find(left) != std::string_view::npos) return nullptr;
  }
  const std::string terminated(pattern);
  const unsigned int flags =
      HS_FLAG_MULTILINE | HS_FLAG_SINGLEMATCH | (matchCase ? 0u : HS_FLAG_CASELESS);
  hs_database_t* database = nullptr;
  hs_compile_error_t* error = nullptr;
  if (hs_compile(terminated.c_str(), flags, HS_MODE_BLOCK, nullptr, &database, &error) !=
      HS_SUCCESS) {
    hs_free_compile_error(error);
    return nullptr;
  }
  return std::unique_ptr<const PatternScreen>(new PatternScreen(database));
}

PatternScreen::~PatternScreen() {
  hs_free_database(database_);
}

std::optional<bool> PatternScreen::HasMatch(std::string_view text) const {
  if (text.size() > std::numeric_limits<unsigned int>::max()) return std::nullopt;
  thread_local ThreadScratch scratch;
  if (hs_alloc_scratch(database_, &scratch.Scratch) != HS_SUCCESS) return std::nullopt;
  bool found = false;
  const hs_error_t result = hs_scan(database_, text.data(), static_cast<unsigned int>(text.size()),
                                    0, scratch.Scratch, StopAtFirstMatch, &found);
  if (result != HS_SUCCESS && result != HS_SCAN_TERMINATED) return std::nullopt;
  return found;
}
