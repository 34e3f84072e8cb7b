// Every occurrence of one text in either of two byte forms (as typed, and as another encoding
// writes it) in one haystack, in order of their starts. Where both forms are short, one scan's
// filter tests each block of the haystack for the rare bytes of either form, so bytes that hold
// neither are read once, not once per form.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/text/text_search.h"

class EitherFormWalk {
 public:
  // Where an occurrence starts, and which forms occur there.
  struct Hit {
    std::size_t At;
    bool First;
    bool Other;
  };

  // The finders and the haystack must outlive the walk; without other it walks first alone.
  EitherFormWalk(const TextFinder& first, const TextFinder* other, std::string_view haystack);

  // The next start of an occurrence of either form; At is npos when there is none.
  Hit Next();
  // The other form's occurrences are no longer wanted: from now on the walk finds first's.
  void DropOther() { other_ = nullptr; }

  static constexpr std::size_t npos = TextFinder::npos;

 private:
  // The first start at or after from where either short form occurs.
  Hit FindShort(std::size_t from) const;
  // Long forms: each form's own walk, and its next occurrence looked ahead.
  Hit NextOfLong();

  const TextFinder& first_;
  const TextFinder* other_;
  std::string_view haystack_;
  std::size_t next_ = 0;
  bool long_;
  std::optional<OccurrenceWalk> firstWalk_;
  std::optional<OccurrenceWalk> otherWalk_;
  std::size_t firstAhead_ = npos;
  std::size_t otherAhead_ = npos;
};
