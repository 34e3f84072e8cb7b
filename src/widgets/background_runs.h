// Background colours of character ranges as runs that do not overlap: what a series of range
// colourings leaves on each character, later colourings over earlier ones. Positions are byte
// offsets into the pane's text.
#pragma once

#include <QColor>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class BackgroundRuns {
 public:
  // A stretch [From, To) and the colour it gets; none means the text's own background.
  struct Change {
    std::int64_t From;
    std::int64_t To;
    std::optional<QColor> Colour;
  };

  void Paint(std::int64_t from, std::int64_t to,
             const QColor& colour);  // [from, to) over what was there
  void Clear();
  bool Empty() const;
  std::optional<QColor> ColourAt(std::int64_t position) const;
  // The coloured stretches inside [from, to), cut to it, in order.
  std::vector<Change> RunsIn(std::int64_t from, std::int64_t to) const;

  // Where `next` differs from this, with the colours of `next`, in order; neighbouring stretches
  // of one colour are joined.
  std::vector<Change> ChangesTo(const BackgroundRuns& next) const;

 private:
  struct Run {
    std::int64_t to;
    QColor colour;
  };
  void Cut(std::int64_t at);  // makes `at` a run boundary

  std::map<std::int64_t, Run> runs_;  // by start
};
