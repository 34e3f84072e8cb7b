// The search options as the check boxes hold them at one moment.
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
  // Archives, compressed files and documents are opened and their members or text searched.
  bool SearchDocuments = false;

  bool operator==(const SearchOptions&) const = default;
};
