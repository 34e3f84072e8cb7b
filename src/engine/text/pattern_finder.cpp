#include "engine/text/pattern_finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/text/byte_lanes.h"
#include "engine/text/pattern_screen.h"
#include "engine/text/text_search.h"

namespace {

// Backtracking steps one start position may take before the text counts as too complex: a
// normal pattern needs a few hundred at most, a runaway one reaches it within milliseconds.
constexpr std::uint32_t kMatchLimit = 1'000'000;
// Nesting of backtracking points and the memory it takes, for the interpreter (the compiled
// code is bounded by its stack instead).
constexpr std::uint32_t kDepthLimit = 100'000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 4 * 1024 * 1024;

constexpr std::size_t kUnknown = std::numeric_limits<std::size_t>::max() - 1;

// Every thread that matches keeps one match record and one stack for the compiled code: the
// first match on a thread makes them, every later one reuses them, for any pattern.
struct ThreadScratch {
  ThreadScratch()
      : Data(pcre2_match_data_create(1, nullptr)),
        Stack(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)) {
    if (Data == nullptr || Stack == nullptr) {
      pcre2_match_data_free(Data);
      pcre2_jit_stack_free(Stack);
      throw std::bad_alloc();
    }
  }
  ~ThreadScratch() {
    pcre2_match_data_free(Data);
    pcre2_jit_stack_free(Stack);
  }
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;

  pcre2_match_data* Data;
  pcre2_jit_stack* Stack;
};

ThreadScratch& Scratch() {
  thread_local ThreadScratch scratch;
  return scratch;
}

pcre2_jit_stack* ThreadJitStack(void*) {
  return Scratch().Stack;
}

// Whether every byte is below 0x80, sixteen at a time.
bool IsAscii(std::string_view text) {
  const char* bytes = text.data();
  std::size_t at = 0;
  for (; at + 4 * kLaneCount <= text.size(); at += 4 * kLaneCount) {
    const Lanes any = LoadLanes(bytes + at) | LoadLanes(bytes + at + kLaneCount) |
                      LoadLanes(bytes + at + 2 * kLaneCount) |
                      LoadLanes(bytes + at + 3 * kLaneCount);
    if (FlagBits(any >= 0x80) != 0) return false;
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) return false;
  }
  return true;
}

PCRE2_SPTR Bytes(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.data());
}

// Compiled and, where the machine allows, translated to machine code; null when it does not
// compile.
pcre2_code* CompileCode(std::string_view pattern, std::uint32_t options) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code =
      pcre2_compile(Bytes(pattern), pattern.size(), options, &errorCode, &errorOffset, nullptr);
  // Without machine code (a processor the translator does not know) the interpreter runs.
  if (code != nullptr) pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  return code;
}

// The word rule as look-arounds around the pattern, so that the engine itself tries every other
// way to match when one fails the rule; the letters are ASCII in either case, whatever the
// pattern says of case. \E ends a quotation the pattern leaves open. Null where the wrapping
// would change the pattern's meaning (a recursion into the whole pattern) or does not compile
// (leading verbs, a comment running to the end).
pcre2_code* CompileWordCode(std::string_view pattern, std::uint32_t options) {
  for (const std::string_view whole : {"(?R", "(?0", "\\g<0>", "\\g'0'"}) {
    if (pattern.find(whole) != std::string_view::npos) return nullptr;
  }
  std::string wrapped = "(?-i:(?<![A-Za-z]))(?:";
  wrapped += pattern;
  wrapped += "\\E)(?-i:(?![A-Za-z]))";
  return CompileCode(wrapped, options);
}

// The ASCII bytes of a class, also as ranges of consecutive bytes when there are few.
struct ClassRun {
  std::array<bool, 128> Members{};
  std::array<unsigned char, 4> Low{};
  std::array<unsigned char, 4> Width{};
  std::size_t RangeCount = 0;
};

// A pattern that is one character class repeated, like \d+ or [A-Za-z_]+: on ASCII text its
// matches are the longest runs of the class's bytes, found without the engine. Which ASCII
// bytes the class takes, asked of the engine once per byte; nothing for any other pattern.
std::optional<ClassRun> ReadClassRun(std::string_view pattern, std::uint32_t options) {
  if (!pattern.ends_with('+')) return std::nullopt;
  const std::string_view atom = pattern.substr(0, pattern.size() - 1);
  const bool escape = atom.size() == 2 && atom[0] == '\\' &&
                      std::string_view("dwsDWShHvV").find(atom[1]) != std::string_view::npos;
  bool bracket = atom.size() >= 3 && atom.front() == '[' && atom.back() == ']' && atom[1] != ']' &&
                 !(atom[1] == '^' && atom[2] == ']');
  // One bracket with single characters, ranges and simple escapes: no nested classes.
  for (std::size_t i = 1; bracket && i + 1 < atom.size(); ++i) {
    if (atom[i] == '[' || atom[i] == ']') bracket = false;
    if (atom[i] == '\\') ++i;
  }
  if (!escape && !bracket && atom != ".") return std::nullopt;
  pcre2_code* code = CompileCode(atom, options);
  if (code == nullptr) return std::nullopt;
  pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
  std::optional<ClassRun> run;
  if (data != nullptr) {
    run.emplace();
    for (std::size_t c = 0; c < run->Members.size(); ++c) {
      const char byte = static_cast<char>(c);
      run->Members[c] = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(&byte), 1, 0, PCRE2_ANCHORED,
                                    data, nullptr) > 0;
    }
    for (std::size_t c = 0; c < run->Members.size(); ++c) {
      if (!run->Members[c] || (c > 0 && run->Members[c - 1])) continue;
      std::size_t last = c;
      while (last + 1 < run->Members.size() && run->Members[last + 1]) ++last;
      if (run->RangeCount < run->Low.size()) {
        run->Low[run->RangeCount] = static_cast<unsigned char>(c);
        run->Width[run->RangeCount] = static_cast<unsigned char>(last - c);
      }
      ++run->RangeCount;
    }
  }
  pcre2_match_data_free(data);
  pcre2_code_free(code);
  return run;
}

}  // namespace

struct PatternFinder::Compiled {
  Compiled() = default;
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
  ~Compiled() {
    pcre2_code_free(Code);
    pcre2_code_free(WordCode);
    pcre2_code_free(AsciiCode);
    pcre2_code_free(AsciiWordCode);
    pcre2_match_context_free(Context);
  }

  pcre2_code* Code = nullptr;
  pcre2_code* WordCode = nullptr;
  // The same without Unicode classes: on ASCII text \w, \d, \s, \b and the POSIX classes
  // other than the case classes mean the same either way, and the engine runs more than twice
  // as fast without them.
  pcre2_code* AsciiCode = nullptr;
  pcre2_code* AsciiWordCode = nullptr;
  pcre2_match_context* Context = nullptr;
  PatternShortcuts Shortcuts;
  std::vector<TextFinder> Literals;
  // Where no literal narrows the search: the automaton that answers for ASCII texts, or null.
  std::unique_ptr<const PatternScreen> Screen;
  // The bytes of a pattern that is one class repeated.
  std::optional<ClassRun> OneClassRun;

  // One run of the engine over text[start, end), seeing the whole text for look-behinds.
  PatternMatch Run(const pcre2_code* code, std::string_view text, std::size_t start,
                   std::size_t end) const {
    pcre2_match_data* data = Scratch().Data;
    const int result = pcre2_match(code, Bytes(text), end, start, PCRE2_NOTEMPTY, data, Context);
    if (result == PCRE2_ERROR_NOMATCH) return {};
    // Limits of steps, depth, memory or stack, and a lack of memory alike.
    if (result < 0) return {.Outcome = PatternOutcome::TooComplex};
    const PCRE2_SIZE* range = pcre2_get_ovector_pointer(data);
    // \K can put the reported start after the end; such a match holds no bytes.
    if (range[1] <= range[0]) return {};
    return {.Outcome = PatternOutcome::Found, .Start = range[0], .Length = range[1] - range[0]};
  }
};

PatternFinder::PatternFinder(std::shared_ptr<const Compiled> compiled)
    : compiled_(std::move(compiled)) {}

PatternCompilation PatternFinder::Compile(std::string_view pattern, bool matchCase) {
  const std::uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP | PCRE2_MULTILINE |
                                PCRE2_NEVER_BACKSLASH_C | (matchCase ? 0 : PCRE2_CASELESS);
  auto compiled = std::make_shared<Compiled>();
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  compiled->Code =
      pcre2_compile(Bytes(pattern), pattern.size(), options, &errorCode, &errorOffset, nullptr);
  if (compiled->Code == nullptr) {
    PCRE2_UCHAR message[256];
    const int length = pcre2_get_error_message(errorCode, message, sizeof message);
    return PatternError{.Message = std::string(reinterpret_cast<const char*>(message),
                                               length > 0 ? static_cast<std::size_t>(length) : 0),
                        .Offset = errorOffset};
  }
  pcre2_jit_compile(compiled->Code, PCRE2_JIT_COMPLETE);
  compiled->WordCode = CompileWordCode(pattern, options);
  compiled->OneClassRun = ReadClassRun(pattern, options & ~PCRE2_UCP);
  // Caseless, [[:upper:]] and [[:lower:]] take letters of either case without Unicode classes,
  // of their own case only with them.
  if (pattern.find("upper:") == std::string_view::npos &&
      pattern.find("lower:") == std::string_view::npos) {
    compiled->AsciiCode = CompileCode(pattern, options & ~PCRE2_UCP);
    compiled->AsciiWordCode = CompileWordCode(pattern, options & ~PCRE2_UCP);
  }
  compiled->Context = pcre2_match_context_create(nullptr);
  if (compiled->Context == nullptr) throw std::bad_alloc();
  pcre2_set_match_limit(compiled->Context, kMatchLimit);
  pcre2_set_depth_limit(compiled->Context, kDepthLimit);
  pcre2_set_heap_limit(compiled->Context, kHeapLimitKiB);
  pcre2_jit_stack_assign(compiled->Context, ThreadJitStack, nullptr);
  compiled->Shortcuts = ReadPatternShortcuts(pattern, matchCase);
  for (const std::string& literal : compiled->Shortcuts.Literals) {
    compiled->Literals.emplace_back(literal, compiled->Shortcuts.CaseSensitive);
  }
  // The automaton would also report empty matches, which are no hits.
  std::uint32_t matchesEmpty = 1;
  pcre2_pattern_info(compiled->Code, PCRE2_INFO_MATCHEMPTY, &matchesEmpty);
  if (compiled->Literals.empty() && matchesEmpty == 0) {
    compiled->Screen = PatternScreen::Compile(pattern, matchCase);
  }
  return PatternFinder(std::move(compiled));
}

PatternMatch PatternFinder::Find(std::string_view text, std::size_t from) const {
  return PatternScanner(*this, text, false).Next(from);
}

PatternMatch PatternFinder::FindWord(std::string_view text, std::size_t from) const {
  return PatternScanner(*this, text, true).Next(from);
}

PatternOutcome PatternFinder::Holds(std::string_view text, bool wholeWord) const {
  // The automaton knows no word rule and no limit: it answers in one pass where it can.
  if (!wholeWord && compiled_->Screen != nullptr && IsAscii(text)) {
    if (const std::optional<bool> held = compiled_->Screen->HasMatch(text)) {
      return *held ? PatternOutcome::Found : PatternOutcome::NotFound;
    }
  }
  return PatternScanner(*this, text, wholeWord).Next(0).Outcome;
}

const PatternShortcuts& PatternFinder::Shortcuts() const {
  return compiled_->Shortcuts;
}

PatternScanner::PatternScanner(const PatternFinder& finder, std::string_view text, bool wholeWord)
    : compiled_(*finder.compiled_),
      text_(text),
      wholeWord_(wholeWord),
      literalAt_(compiled_.Literals.size(), kUnknown) {}

PatternMatch PatternScanner::Next(std::size_t from) {
  if (!wholeWord_) return Search(false, from);
  if (compiled_.WordCode != nullptr) return Search(true, from);
  // Without the wrapped pattern, a match failing the rule is followed by those starting one
  // byte later: shorter matches at the same start are not tried.
  for (std::size_t start = from;;) {
    const PatternMatch match = Search(false, start);
    if (match.Outcome != PatternOutcome::Found || StandsAlone(text_, match.Start, match.Length)) {
      return match;
    }
    start = match.Start + 1;
  }
}

std::uint64_t PatternScanner::RunMask(std::size_t block) {
  if (block == runBlock_) return runMask_;
  const ClassRun& run = *compiled_.OneClassRun;
  std::uint64_t mask = 0;
  if (block + 64 <= text_.size() && run.RangeCount <= run.Low.size()) {
    for (std::size_t quarter = 0; quarter < 4; ++quarter) {
      const Lanes bytes = LoadLanes(text_.data() + block + quarter * kLaneCount);
      LaneFlags in{};
      for (std::size_t r = 0; r < run.RangeCount; ++r) {
        in |= (bytes - run.Low[r]) <= run.Width[r];
      }
      mask |= std::uint64_t{FlagBits(in)} << (quarter * kLaneCount);
    }
  } else {
    for (std::size_t i = 0; i < 64 && block + i < text_.size(); ++i) {
      mask |= std::uint64_t{run.Members[static_cast<unsigned char>(text_[block + i])]} << i;
    }
  }
  runBlock_ = block;
  runMask_ = mask;
  return mask;
}

PatternMatch PatternScanner::NextRun(std::size_t from) {
  // The first member byte at or after from, then the first byte after it that is none, each
  // read off a mask of 64 bytes at a time.
  std::size_t start = from;
  for (;; start = (start & ~std::size_t{63}) + 64) {
    if (start >= text_.size()) return {};
    const std::size_t block = start & ~std::size_t{63};
    const std::uint64_t members = RunMask(block) >> (start - block);
    if (members != 0) {
      start += static_cast<std::size_t>(std::countr_zero(members));
      break;
    }
  }
  std::size_t end = start + 1;
  for (; end < text_.size(); end = (end & ~std::size_t{63}) + 64) {
    const std::size_t block = end & ~std::size_t{63};
    const std::uint64_t others = ~RunMask(block) >> (end - block);
    if (others != 0) {
      end += static_cast<std::size_t>(std::countr_zero(others));
      break;
    }
  }
  end = std::min(end, text_.size());
  return {.Outcome = PatternOutcome::Found, .Start = start, .Length = end - start};
}

std::optional<std::int64_t> PatternScanner::CountFrom(std::size_t from) {
  if (wholeWord_ || !compiled_.OneClassRun || !TextIsAscii()) return std::nullopt;
  // A match starts at each member byte that follows a byte of no member, or from.
  std::int64_t count = 0;
  std::uint64_t before = 0;  // whether the byte before the block is a member counted from
  for (std::size_t block = from & ~std::size_t{63}; block < text_.size(); block += 64) {
    std::uint64_t members = RunMask(block);
    if (block < from) members &= ~std::uint64_t{0} << (from - block);
    count += std::popcount(members & ~((members << 1) | before));
    before = members >> 63;
  }
  return count;
}

bool PatternScanner::TextIsAscii() {
  // Looked at only once the engine is to run: most texts never get past the literal search.
  if (!ascii_) ascii_ = IsAscii(text_);
  return *ascii_;
}

PatternMatch PatternScanner::Run(bool wrappedInWordRule, std::size_t start, std::size_t end) {
  const pcre2_code* ascii = wrappedInWordRule ? compiled_.AsciiWordCode : compiled_.AsciiCode;
  const pcre2_code* code = ascii != nullptr && TextIsAscii() ? ascii
                           : wrappedInWordRule               ? compiled_.WordCode
                                                             : compiled_.Code;
  return compiled_.Run(code, text_, start, end);
}

std::size_t PatternScanner::NextCandidate(std::size_t from) {
  std::size_t first = TextFinder::npos;
  for (std::size_t i = 0; i < literalAt_.size(); ++i) {
    std::size_t& at = literalAt_[i];
    if (at == kUnknown || (at != TextFinder::npos && at < from)) {
      at = compiled_.Literals[i].Find(text_, from);
    }
    if (at < first) first = at;
  }
  return first;
}

PatternMatch PatternScanner::Search(bool wrappedInWordRule, std::size_t from) {
  if (from > text_.size()) return {};
  if (!wrappedInWordRule && compiled_.OneClassRun && TextIsAscii()) return NextRun(from);
  if (compiled_.Literals.empty()) return Run(wrappedInWordRule, from, text_.size());
  for (std::size_t start = from; start <= text_.size();) {
    const std::size_t candidate = NextCandidate(start);
    if (candidate == TextFinder::npos) return {};
    // Every match holds a literal, so none starts before start and ends after this one.
    if (!compiled_.Shortcuts.StaysInLine) return Run(wrappedInWordRule, start, text_.size());
    // Only the literal's line can hold the match.
    if (!(candidate >= lineEndFrom_ && candidate < lineEnd_)) {
      const void* feed = std::memchr(text_.data() + candidate, '\n', text_.size() - candidate);
      lineEnd_ = feed == nullptr
                     ? text_.size()
                     : static_cast<std::size_t>(static_cast<const char*>(feed) - text_.data());
      lineEndFrom_ = candidate;
    }
    std::size_t lineStart = start;
    if (const void* feed = memrchr(text_.data() + start, '\n', candidate - start)) {
      lineStart = static_cast<std::size_t>(static_cast<const char*>(feed) - text_.data()) + 1;
    }
    const PatternMatch match = Run(wrappedInWordRule, lineStart, lineEnd_);
    if (match.Outcome != PatternOutcome::NotFound) return match;
    start = lineEnd_ + 1;
  }
  return {};
}
