// Loading the current file into the viewer: its bytes through the viewer's filter, the encoding
// named, RTF as its text, the hits of both search texts counted and coloured, then the step to
// the first one. Runs on the window thread, also nested inside a running search.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <functional>
#include <string>

#include "engine/io/read_sizes.h"
#include "engine/search/file_content.h"
#include "engine/search/result_lines.h"
#include "engine/text/count_occurrences.h"
#include "engine/text/viewer_text_loader.h"
#include "widgets/label_text.h"
#include "widgets/text_pane.h"
#include "widgets/viewer_feed.h"
#include "window/form_main.h"
#include "window/search_run/window_search_host.h"
#include "window/status/status_panels.h"

namespace {

// The viewer holds at most its capacity; the rest of a larger text is left out, and said so
// where the loader reports what it could not do.
std::string PartlyShownLine(std::string_view startDirectory, std::string_view path,
                            std::int64_t capacity) {
  return ">>> " + StartMarker() + MarkLineBreaks(RelativePart(startDirectory, path)) +
         " nur teilweise angezeigt: die Anzeige fasst " + std::to_string(capacity >> 20) +
         " MB <<<";
}

}  // namespace

const std::string& TFormMain::ViewerText() const {
  return RichEdit3->Text();
}

// A file forgotten (by a new search or Esc in the contents pane) leaves nothing to load.
void TFormMain::BitBtn3Click() {
  if (ViewerLoading || CurrentFilePath.empty()) {
    return;
  }
  ViewerLoading = true;
  stepAfterLoad_ = 0;
  selectAfterLoad_ = false;
  const std::int16_t savedCursor = ScreenCursor();
  SetScreenCursor(kCursorHourGlass);
  State.CancelRequested = false;
  SetStatusPanel(StatusPanel::Encoding, "");
  RecordViewedFile();

  std::string path = CurrentFilePath;
  const bool isBinary = CurrentFileBinary && path.ends_with(kBinaryMarker);
  if (isBinary) {
    path.resize(path.size() - 2);
  }
  const std::string name(NamePart(path));
  ShowCurrentFileName(LabelText(name));

  // The loader reads with a buffer of its own: a search running around it keeps its own.
  ViewerTextLoader loader(Files, path, isBinary);
  if (!loader.Opened()) {
    // Not opened, or not a file that can be read (a directory put in its place).
    RichEdit1->AppendLine(OpenFailureLine(State.StartDirectory, path));
    SetScreenCursor(savedCursor);
    ViewerLoading = false;
    return;
  }
  const std::int64_t size = loader.Size();
  const bool showProgress = size > kProgressThreshold;
  WindowSearchHost progress(*this);
  if (showProgress) {
    progress.LargeFileNamed(name, size);
    StatusBar1->repaint();
    progress.StartFileProgress(size);
  }
  // Until the new text is counted, no hits are known and the find dialog has nothing to search;
  // steps asked for meanwhile wait for the end of the load.
  PrimaryHitCount = 0;
  SecondHitCount = 0;
  NavigationHitCount = 0;
  ShowHitCounter("(0)");
  PlaceHitCounter();
  ActionFind->setEnabled(false);

  // The viewer takes the text as it is read, whole lines at each chunk, with painting suspended
  // until the first step through the hits or a new selection. A large file lets messages run
  // after each chunk, so Esc stops the load within a chunk and shows what was read so far,
  // closing the window stops it at once, and a search started meanwhile ends it.
  if (!ViewerUpdateLocked) {
    RichEdit3->SuspendPainting();
    ViewerUpdateLocked = true;
  }
  RichEdit3->SetDefaultTextColour(Qt::black);
  RichEdit3->SetTextLimit(size);
  if (showProgress) {
    SetStatusPanel(StatusPanel::Action, "lade Text");
    StatusBar1->repaint();
  }
  const auto stopAfterChunk = [&] {
    if (!showProgress) {
      return false;
    }
    progress.AdvanceFileProgress();
    QCoreApplication::processEvents();
    return State.CancelRequested || FormClosing || searchAfterLoad_;
  };
  const auto endLoad = [&] {
    progress.EndFileProgress();
    for (QAction* action : {ActionFindNext, ActionFindPrev, ActionIncr, ActionDecr, ActionFind}) {
      action->setEnabled(true);
    }
    SetScreenCursor(savedCursor);
    if (showProgress) {
      ShowRunPhase();
      StatusBar1->repaint();
    }
    ViewerLoading = false;
  };

  // RTF is converted whole once read; any other text goes to the viewer chunk by chunk.
  ViewerFeed feed(RichEdit3);
  bool full = false;
  std::string piece;
  while (loader.NextPiece(piece)) {
    if (!loader.IsRtf()) {
      full = !feed.Add(piece);
    }
    if (full || stopAfterChunk()) {
      break;
    }
  }
  loader.Close();
  if (loader.IsRtf() && !searchAfterLoad_) {
    const std::string plain = loader.RtfText();
    // An Esc that stopped the reading still shows the part read; a new one stops the hand-over.
    const bool readStopped = State.CancelRequested;
    State.CancelRequested = false;
    if (showProgress) {
      progress.StartFileProgress(static_cast<std::int64_t>(plain.size()));
    }
    for (std::size_t from = 0; from < plain.size() && !FormClosing; from += kReadChunk) {
      full = !feed.Add(std::string_view(plain).substr(from, kReadChunk));
      if (full || stopAfterChunk()) {
        break;
      }
    }
    State.CancelRequested = State.CancelRequested || readStopped;
  }
  full = !feed.Finish() || full;
  RichEdit3->SetSelStart(0);
  if (full) {
    RichEdit1->AppendLine(PartlyShownLine(State.StartDirectory, path, RichEdit3->Capacity()));
  }
  // An Esc that stopped the load has been answered; while a search runs it stops the search
  // too, and stays asked for until the step below.
  if (!SearchRunning()) {
    State.CancelRequested = false;
  }
  // A search start waits for the load: the search empties the viewer, so the rest of the load
  // is left out, whichever phase the start came in.
  const auto searchAsked = [&] {
    if (!searchAfterLoad_) {
      return false;
    }
    searchAfterLoad_ = false;
    selectAfterLoad_ = false;
    ViewerUpdateLocked = false;
    RichEdit3->ResumePainting();
    endLoad();
    QMetaObject::invokeMethod(this, &TFormMain::Button1Click, Qt::QueuedConnection);
    return true;
  };
  if (searchAsked()) {
    return;
  }

  if (!isBinary) {
    const RecognizedEncoding encoding = loader.Encoding(ViewerText());
    SetStatusPanel(StatusPanel::Encoding,
                   QString::fromUtf8(encoding.EncodingLabel.data(),
                                     static_cast<qsizetype>(encoding.EncodingLabel.size())));
  }
  QCoreApplication::processEvents();
  if (showProgress && FormClosing) {
    return;
  }

  if (showProgress) {
    SetStatusPanel(StatusPanel::Action, "zähle Treffer");
    StatusBar1->repaint();
  }
  // A large text is counted in slices, and the window answers input between them as it did
  // between the chunks read.
  const std::function<void()> answerInput =
      showProgress ? std::function<void()>([] { QCoreApplication::processEvents(); }) : nullptr;
  const MatchOptions match{cbMatchCase->isChecked(), cbWholeWord->isChecked()};
  std::int64_t n =
      CountOccurrences(ViewerText(), ComboBox1->currentText().toStdString(), true, PrimaryHitLength,
                       PrimaryHitCount, PrimaryHits, match, answerInput);
  const std::string second = ComboBox2->currentText().toStdString();
  if (!second.empty()) {
    n = CountOccurrences(ViewerText(), second, true, SecondHitLength, SecondHitCount, SecondHits,
                         match, answerInput);
  }
  Label13->setText("(" + QString::number(n) + ")");
  PlaceHitCounter();
  QCoreApplication::processEvents();
  if (showProgress && FormClosing) {
    return;
  }
  if (searchAsked()) {
    return;
  }

  if (showProgress) {
    SetStatusPanel(StatusPanel::Action, "Einfärbung");
    StatusBar1->repaint();
  }
  {
    const TextPane::ColourChange recolouring(RichEdit3);
    HighlightOccurrences(0, 0, 0, {}, false);
    ColourForNavigation();
  }

  endLoad();
  // A find or word mode carried into a new file steps through its own text: the second list
  // holds the second search text's hits now, so the closing step counts the mode's text anew.
  if (FindDialogShown || WordSearchActive) {
    FindTextChanged = true;
  }
  if (FormClosing) {
    return;
  }
  // A search stopped by an Esc during the read or the count is ended next: the text is then
  // no cause for a message box in front of it.
  silentNotFound_ = State.CancelRequested && SearchRunning();
  SpeedButtonDown->click();
  silentNotFound_ = false;
  if (stepAfterLoad_ != 0) {
    const bool forwards = stepAfterLoad_ > 0;
    stepAfterLoad_ = 0;
    StepThroughHits(forwards);
  }
  if (selectAfterLoad_) {
    selectAfterLoad_ = false;
    RichEdit2MouseDown();
  }
}
