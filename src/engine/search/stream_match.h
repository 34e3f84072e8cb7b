// The content decision over a file read in chunks, without holding the whole file: each chunk is
// searched together with the tail of the bytes before it, so an occurrence across a chunk
// boundary is found, and an occurrence whose neighbour is not read yet waits for the next chunk.
// Gives what ContentMatches gives for the bytes fed, in order, as one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/search_options.h"
#include "text/text_search.h"

class StreamMatcher {
 public:
  StreamMatcher(const std::string& primaryText, const std::string& secondText,
                const SearchOptions& options);

  // The next bytes of the text; last says that no more follow.
  void Feed(std::string_view bytes, bool last);
  // True once the decision can no longer change: further bytes need not be searched.
  bool Settled() const;
  // The decision; valid after the last Feed.
  bool Matched() const;

 private:
  struct Needle {
    std::size_t Length;
    TextFinder Finder;
    bool Found = false;
  };
  void Search(bool atStart, bool atEnd);

  std::vector<Needle> needles_;  // primary, then the second text when there is one
  bool wholeWord_;
  std::size_t keep_ = 0;  // bytes carried over: the longest needle and one neighbour
  std::string window_;
  bool windowAtStart_ = true;  // nothing has been dropped from the window's front yet
};
