#include "engine/search/search_query.h"

const TextMatcher& QueryMatcher::For(const SearchOptions& options) {
  const MatchOptions wanted{options.MatchCase, options.WholeWord};
  if (!matcher_ || matcher_->Options().MatchCase != wanted.MatchCase ||
      matcher_->Options().WholeWord != wanted.WholeWord || matcher_->IsPattern() != options.RegEx)
    matcher_.emplace(query_.PrimaryText, query_.SecondText, wanted, options.RegEx);
  return *matcher_;
}
