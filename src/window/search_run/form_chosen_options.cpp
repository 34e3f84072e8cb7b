// The search's options as the window's check boxes give them: the one place that reads them for a
// run.
#include <QCheckBox>

#include "window/form_main.h"

SearchOptions TFormMain::ChosenOptions() const {
  SearchOptions options;
  options.ScanSubDir = cbScanSubDir->isChecked();
  options.MatchCase = cbMatchCase->isChecked();
  options.WholeWord = cbWholeWord->isChecked();
  options.LargeFiles = cbLargeFiles->isChecked();
  options.SearchDocuments = cbSearchDocuments->isChecked();
  // While archives and documents are opened, the box that would leave them out is greyed out and
  // does not count; it keeps its tick for when they are not.
  options.IgnoreZip = !options.SearchDocuments && cbIgnoreZip->isChecked();
  options.ScanTxtFile = cbScanTxtFile->isChecked();
  options.ScanBinFile = cbScanBinFile->isChecked();
  options.RegEx = cbRegEx->isChecked();
  return options;
}
