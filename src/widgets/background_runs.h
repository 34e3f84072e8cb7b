// Background colours of character ranges as runs that do not overlap: what a series of range
// colourings leaves on each character, later colourings over earlier ones. Positions are the
// widget's characters.
#pragma once

#include <QColor>
#include <map>
#include <optional>
#include <vector>

class BackgroundRuns {
 public:
  // A stretch [From, To) and the colour it gets; none means the text's own background.
  struct Change {
    int From;
    int To;
    std::optional<QColor> Colour;
  };

  void Paint(int from, int to, const QColor& colour);  // [from, to) over what was there
  void Clear();
  bool Empty() const;
  std::optional<QColor> ColourAt(int position) const;

  // Where `next` differs from this, with the colours of `next`, in order; neighbouring stretches
  // of one colour are joined.
  std::vector<Change> ChangesTo(const BackgroundRuns& next) const;

 private:
  struct Run {
    int to;
    QColor colour;
  };
  void Cut(int at);  // makes `at` a run boundary

  std::map<int, Run> runs_;  // by start
};
