// Every occurrence of one text in either of two byte forms (as typed, and as another encoding
// writes it) in one haystack, in order of their starts. Where both forms are short, one scan's
// filter keys on two offsets shared by both forms, each passing either form's byte there, so
// bytes that hold neither are read and tested once, at about the cost of a search for one form.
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
  // One filter offset: the bytes either form has there, each with the bits that fold its case.
  struct SharedByte {
    std::size_t Offset = 0;
    unsigned char FirstMask = 0, FirstValue = 0, OtherMask = 0, OtherValue = 0;
  };
  void ChooseSharedBytes();
  // The first start at or after from where either short form occurs. kMasked: some filter byte is
  // a letter whose case folds.
  template <bool kMasked>
  Hit FindShort(std::size_t from) const;
  // Long forms: each form's own walk, and its next occurrence looked ahead.
  Hit NextOfLong();

  const TextFinder& first_;
  const TextFinder* other_;
  std::string_view haystack_;
  std::size_t next_ = 0;
  bool long_;
  bool masked_ = false;
  SharedByte shared1_;
  SharedByte shared2_;
  std::optional<OccurrenceWalk> firstWalk_;
  std::optional<OccurrenceWalk> otherWalk_;
  std::size_t firstAhead_ = npos;
  std::size_t otherAhead_ = npos;
};
