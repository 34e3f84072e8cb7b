/*
 * Keeps the runs in a map keyed by start, so the run covering a position can only be the last one
 * starting at or before it; the lookups step back from upper_bound to reach it. Paint splits the
 * runs at both ends of its range, then replaces what lies between. Touching runs of one colour
 * stay separate in the map and in RunsIn; ChangesTo joins its stretches.
 */
#include "widgets/background_runs.h"

#include <algorithm>
#include <iterator>

void BackgroundRuns::Cut(std::int64_t at) {
  auto run = runs_.upper_bound(at);
  if (run == runs_.begin()) return;
  --run;
  // A bound at a run's start or end, or in a gap, splits nothing. Cut(4) on [0, 10) leaves [0, 4)
  // and [4, 10), both in the old colour.
  if (run->first < at && run->second.to > at) {
    runs_.emplace_hint(std::next(run), at, Run{run->second.to, run->second.colour});
    run->second.to = at;
  }
}

void BackgroundRuns::Paint(std::int64_t from, std::int64_t to, const QColor& colour) {
  if (from >= to) return;
  Cut(from);
  Cut(to);
  // After both cuts no run crosses from or to, so erasing by start alone removes exactly the
  // covered part.
  runs_.erase(runs_.lower_bound(from), runs_.lower_bound(to));
  runs_.emplace(from, Run{to, colour});
}

void BackgroundRuns::Clear() {
  runs_.clear();
}

bool BackgroundRuns::Empty() const {
  return runs_.empty();
}

std::optional<QColor> BackgroundRuns::ColourAt(std::int64_t position) const {
  auto run = runs_.upper_bound(position);
  if (run == runs_.begin()) return std::nullopt;
  --run;
  if (run->second.to <= position) return std::nullopt;
  return run->second.colour;
}

std::vector<BackgroundRuns::Change> BackgroundRuns::RunsIn(std::int64_t from,
                                                           std::int64_t to) const {
  std::vector<Change> inside;
  auto run = runs_.upper_bound(from);
  if (run != runs_.begin()) --run;
  for (; run != runs_.end() && run->first < to; ++run) {
    // The run stepped back to may end before the range begins.
    if (run->second.to <= from) continue;
    inside.push_back(
        {std::max(run->first, from), std::min(run->second.to, to), run->second.colour});
  }
  return inside;
}

std::vector<BackgroundRuns::Change> BackgroundRuns::ChangesTo(const BackgroundRuns& next) const {
  std::vector<std::int64_t> bounds;
  bounds.reserve(2 * (runs_.size() + next.runs_.size()));
  for (const auto* runs : {&runs_, &next.runs_}) {
    for (const auto& [from, run] : *runs) {
      bounds.push_back(from);
      bounds.push_back(run.to);
    }
  }
  std::sort(bounds.begin(), bounds.end());
  // A bound shared by several runs would otherwise give empty stretches.
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

  // Both walks go forward only: the colour of each stretch between two bounds is the one of the
  // run that holds its start.
  struct Walk {
    const std::map<std::int64_t, Run>& runs;
    std::map<std::int64_t, Run>::const_iterator at;
    std::optional<QColor> ColourFrom(std::int64_t position) {
      while (at != runs.end() && at->second.to <= position) ++at;
      if (at != runs.end() && at->first <= position) return at->second.colour;
      return std::nullopt;
    }
  };
  Walk before{runs_, runs_.begin()};
  Walk after{next.runs_, next.runs_.begin()};

  std::vector<Change> changes;
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const std::optional<QColor> was = before.ColourFrom(bounds[i]);
    const std::optional<QColor> becomes = after.ColourFrom(bounds[i]);
    if (was == becomes) continue;
    // With [0, 5) red and [5, 10) blue here and next empty, this yields one change, [0, 10)
    // without colour.
    if (!changes.empty() && changes.back().To == bounds[i] && changes.back().Colour == becomes) {
      changes.back().To = bounds[i + 1];
    } else {
      changes.push_back({bounds[i], bounds[i + 1], becomes});
    }
  }
  return changes;
}
