// Hands a text to the viewer pane piece by piece as it comes: each piece's whole lines go to
// the pane at once, its unfinished last line waits for the next piece. The pane ends with the
// lines of the text given whole, and between pieces it shows every line finished so far.
#pragma once

#include <string>
#include <string_view>

class TextPane;

class ViewerFeed {
 public:
  explicit ViewerFeed(TextPane* pane);  // empties the pane

  // False once the pane is full: it refused lines, and takes no more.
  bool Add(std::string_view text);
  // The unfinished last line too; after it the pane holds all that was added, or is full.
  bool Finish();

 private:
  TextPane* pane_;
  std::string unfinished_;
  bool started_ = false;
  bool full_ = false;
};
