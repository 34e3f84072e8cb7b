// The eight search options as the check boxes hold them at one moment.
#pragma once

struct SearchOptions {
  bool ScanSubDir = true;
  bool MatchCase = false;
  bool WholeWord = false;
  bool LargeFiles = false;
  bool IgnoreZip = true;
  bool ScanTxtFile = true;
  bool ScanBinFile = false;
  bool RegEx = false;  // the search texts are regular expressions

  bool operator==(const SearchOptions&) const = default;
};
