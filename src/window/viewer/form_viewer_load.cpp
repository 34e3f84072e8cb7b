// Loading the current file into the viewer, as named steps: open it, feed its text to the viewer
// (RTF as its plain text; a document's, a compressed file's or an archive member's text as the
// engine takes it out), name its encoding, count the hits of both search texts, colour them,
// then step to the first one. Runs on the window thread, also nested inside a running search; a
// large file lets messages run between its chunks, so every step after the feed asks first
// whether the load is to go on.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/io/archive/container_outcome.h"
#include "engine/io/read_sizes.h"
#include "engine/search/file_content.h"
#include "engine/search/member_name.h"
#include "engine/search/result_lines.h"
#include "engine/text/count_occurrences.h"
#include "engine/text/document/container_text.h"
#include "engine/text/document/pdf/poppler_pdf_text.h"
#include "engine/text/pattern_finder.h"
#include "engine/text/pattern_occurrences.h"
#include "engine/text/text_forms.h"
#include "engine/text/utf8_sequences.h"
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

// Why a document or a member could not be shown, in the words of the search's skip reasons.
std::string_view ContainerFailureReason(ContainerTextOutcome outcome) {
  switch (outcome) {
    case ContainerTextOutcome::Encrypted:
      return OutcomeLabel(ContainerOutcome::Encrypted);
    case ContainerTextOutcome::Damaged:
      return OutcomeLabel(ContainerOutcome::Damaged);
    case ContainerTextOutcome::TooDeep:
      return OutcomeLabel(ContainerOutcome::TooDeep);
    case ContainerTextOutcome::ExpansionLimit:
      return OutcomeLabel(ContainerOutcome::ExpansionLimit);
    case ContainerTextOutcome::NoText:
      return DocumentSkipReason(DocumentOutcome::NoText);
    case ContainerTextOutcome::Missing:
      return "nicht gefunden";
    case ContainerTextOutcome::Ok:
    case ContainerTextOutcome::Unreadable:
    case ContainerTextOutcome::Cancelled:
      break;
  }
  return {};
}

}  // namespace

// What the steps of one load share: the file, how it is read, and what the load put aside.
struct ViewerLoad {
  explicit ViewerLoad(TFormMain& form) : Progress(form) {}

  std::int16_t SavedCursor = kCursorDefault;
  std::string Path;  // without the binary mark
  bool IsBinary = false;
  std::string Name;
  std::vector<std::string> Members;  // as CurrentFileMembers
  std::int64_t Size = 0;             // of the file, or of the text taken out of it
  // The loader reads with a buffer of its own: a search running around it keeps its own.
  std::optional<ViewerTextLoader> Loader;
  // The text of a document, a compressed file or a member, taken out whole before it is shown.
  std::optional<ContainerText> Opened;
  // Only a large file shows its progress and lets messages run between its chunks.
  bool ShowProgress = false;
  WindowSearchHost Progress;
};

const std::string& TFormMain::ViewerText() const {
  return RichEdit3->Text();
}

// A file forgotten (by a new search or Esc in the contents pane) leaves nothing to load.
void TFormMain::BitBtn3Click() {
  if (ViewerLoading || CurrentFilePath.empty()) {
    return;
  }
  ViewerLoad load(*this);
  BeginViewerLoad(load);
  if (!OpenViewerFile(load)) {
    return;
  }
  PrepareViewerForText(load);
  FeedViewer(load);
  if (SearchAskedDuringLoad(load)) {
    return;
  }
  if (!NameViewerEncoding(load) || !CountViewerHits(load) || SearchAskedDuringLoad(load)) {
    return;
  }
  ColourViewerHits(load);
  EndViewerLoad(load);
  StepToFirstHit();
}

void TFormMain::BeginViewerLoad(ViewerLoad& load) {
  ViewerLoading = true;
  stepAfterLoad_ = 0;
  selectAfterLoad_ = false;
  load.SavedCursor = ScreenCursor();
  SetScreenCursor(kCursorHourGlass);
  State.CancelRequested = false;
  SetStatusPanel(StatusPanel::Encoding, "");
  RecordViewedFile();

  load.Path = CurrentFilePath;
  load.IsBinary = CurrentFileBinary && load.Path.ends_with(kBinaryMarker);
  if (load.IsBinary) {
    load.Path.resize(load.Path.size() - 2);
  }
  load.Name = std::string(NamePart(load.Path));
  load.Members = CurrentFileMembers;
  ShowCurrentFileName(LabelText(MemberChainName(load.Name, load.Members)));
}

bool TFormMain::OpenViewerFile(ViewerLoad& load) {
  if (ShowsContainerText(load.Name, load.Members, cbSearchDocuments->isChecked())) {
    return OpenContainerText(load);
  }
  load.Loader.emplace(Files, load.Path, load.IsBinary);
  if (!load.Loader->Opened()) {
    // Not opened, or not a file that can be read (a directory put in its place).
    RichEdit1->AppendLine(OpenFailureLine(State.StartDirectory, load.Path));
    SetScreenCursor(load.SavedCursor);
    ViewerLoading = false;
    return false;
  }
  load.Size = load.Loader->Size();
  ShowLargeLoad(load);
  return true;
}

// The text is taken out of the file whole, through the same readers as the search's, and never
// by way of the disk.
bool TFormMain::OpenContainerText(ViewerLoad& load) {
  PopplerPdfText pdf;
  ContainerTextRequest request;
  request.TextLimit = static_cast<std::uint64_t>(RichEdit3->Capacity());
  request.Binary = load.IsBinary;
  request.Pdf = &pdf;
  request.Cancel = &State.CancelRequested;
  const std::int64_t fileSize = Files.FileSize(load.Path);
  if (fileSize > kProgressThreshold) {
    load.Opened.emplace(TakeOutWhileAnswering(load, request, fileSize));
  } else {
    load.Opened.emplace(ContainerTextOf(Files, load.Path, load.Members, request));
  }
  const ContainerTextOutcome outcome = load.Opened->Outcome;
  if (outcome != ContainerTextOutcome::Ok) {
    if (outcome == ContainerTextOutcome::Unreadable) {
      RichEdit1->AppendLine(OpenFailureLine(State.StartDirectory, load.Path));
    } else if (outcome != ContainerTextOutcome::Cancelled) {
      RichEdit1->AppendLine(ContainerFailureLine(State.StartDirectory, load.Path, load.Members,
                                                 ContainerFailureReason(outcome)));
    }
    EndFailedLoad(load);
    return false;
  }
  load.Size = static_cast<std::int64_t>(load.Opened->Text.size());
  ShowLargeLoad(load);
  return true;
}

// A large document or archive takes a while to be taken out: that runs on a thread of its own
// while the window answers, as between a large file's chunks, and an Esc, closing the window or a
// search start stops it between pages or pieces.
ContainerText TFormMain::TakeOutWhileAnswering(ViewerLoad& load, ContainerTextRequest request,
                                               std::int64_t fileSize) {
  load.ShowProgress = true;
  load.Progress.LargeFileNamed(load.Name, fileSize);
  ShowLoadPhase(load, "lade Text");
  std::atomic<bool> stop = false;
  std::atomic<bool> done = false;
  request.Cancel = &stop;
  ContainerText text;
  std::exception_ptr failure;
  std::thread reader([&] {
    try {
      text = ContainerTextOf(Files, load.Path, load.Members, request);
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
    // Wakes the wait below.
    QMetaObject::invokeMethod(
        this, [] {}, Qt::QueuedConnection);
  });
  while (!done) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (State.CancelRequested || FormClosing || searchAfterLoad_) stop = true;
  }
  reader.join();
  if (failure) std::rethrow_exception(failure);
  return text;
}

// Nothing is shown; what was asked for meanwhile comes next: a search, or the line chosen. An
// Esc that stopped the load has been answered, unless it stops a running search too.
void TFormMain::EndFailedLoad(ViewerLoad& load) {
  SetScreenCursor(load.SavedCursor);
  if (load.ShowProgress) {
    load.Progress.LargeFileCleared();
    ShowRunPhase();
  }
  ViewerLoading = false;
  stepAfterLoad_ = 0;
  if (!SearchRunning()) State.CancelRequested = false;
  if (std::exchange(searchAfterLoad_, false)) {
    selectAfterLoad_ = false;
    QMetaObject::invokeMethod(this, &TFormMain::Button1Click, Qt::QueuedConnection);
  } else if (std::exchange(selectAfterLoad_, false) && !FormClosing) {
    RichEdit2MouseDown();
  }
}

// A container's take-out named it already, as large by its own size.
void TFormMain::ShowLargeLoad(ViewerLoad& load) {
  if (!load.ShowProgress) {
    load.ShowProgress = load.Size > kProgressThreshold;
    if (!load.ShowProgress) return;
    load.Progress.LargeFileNamed(load.Name, load.Size);
    StatusBar1->repaint();
  }
  load.Progress.StartFileProgress(load.Size);
}

// Until the new text is counted, no hits are known and the find dialog has nothing to search;
// steps asked for meanwhile wait for the end of the load. The viewer takes the text with painting
// suspended until the first step through the hits or a new selection.
void TFormMain::PrepareViewerForText(ViewerLoad& load) {
  Viewer.Primary.Count = 0;
  Viewer.Second.Count = 0;
  Viewer.NavigationHitCount = 0;
  ShowHitCounter("(0)");
  PlaceHitCounter();
  ActionFind->setEnabled(false);

  if (!ViewerUpdateLocked) {
    RichEdit3->SuspendPainting();
    ViewerUpdateLocked = true;
  }
  RichEdit3->SetDefaultTextColour(Qt::black);
  RichEdit3->SetTextLimit(load.Size);
  ShowLoadPhase(load, "lade Text");
}

void TFormMain::ShowLoadPhase(const ViewerLoad& load, const QString& text) {
  if (load.ShowProgress) {
    SetStatusPanel(StatusPanel::Action, text);
    StatusBar1->repaint();
  }
}

// A large file lets messages run after each chunk, so Esc stops the load within a chunk and shows
// what was read so far, closing the window stops it at once, and a search started meanwhile ends
// it.
bool TFormMain::StopAfterChunk(ViewerLoad& load) {
  if (!load.ShowProgress) {
    return false;
  }
  load.Progress.AdvanceFileProgress();
  QCoreApplication::processEvents();
  return State.CancelRequested || FormClosing || searchAfterLoad_;
}

// The viewer takes the text as it is read, whole lines at each chunk; RTF is converted whole once
// read, and a text taken out of a document or an archive is there whole from the start.
void TFormMain::FeedViewer(ViewerLoad& load) {
  ViewerFeed feed(RichEdit3);
  bool full = false;
  if (load.Opened) {
    full = !FeedWholeText(load, feed, load.Opened->Text) || load.Opened->Cut;
  } else {
    full = !FeedFileText(load, feed);
  }
  full = !feed.Finish() || full;
  RichEdit3->SetSelStart(0);
  if (full) {
    RichEdit1->AppendLine(PartlyShownLine(State.StartDirectory, load.Path, RichEdit3->Capacity()));
  }
  // An Esc that stopped the load has been answered; while a search runs it stops the search
  // too, and stays asked for until the first step.
  if (!SearchRunning()) {
    State.CancelRequested = false;
  }
}

// False when the viewer is full.
bool TFormMain::FeedFileText(ViewerLoad& load, ViewerFeed& feed) {
  ViewerTextLoader& loader = *load.Loader;
  bool full = false;
  std::string piece;
  while (loader.NextPiece(piece)) {
    if (!loader.IsRtf()) {
      full = !feed.Add(piece);
    }
    if (full || StopAfterChunk(load)) {
      break;
    }
  }
  loader.Close();
  if (loader.IsRtf() && !searchAfterLoad_) {
    full = !FeedWholeText(load, feed, loader.RtfText());
  }
  return !full;
}

// False when the viewer is full. An Esc that stopped the reading still shows the part read; a new
// one stops the hand-over.
bool TFormMain::FeedWholeText(ViewerLoad& load, ViewerFeed& feed, std::string_view text) {
  const bool readStopped = State.CancelRequested;
  State.CancelRequested = false;
  if (load.ShowProgress) {
    load.Progress.StartFileProgress(static_cast<std::int64_t>(text.size()));
  }
  bool room = true;
  for (std::size_t from = 0; from < text.size() && !FormClosing; from += kReadChunk) {
    room = feed.Add(text.substr(from, kReadChunk));
    if (!room || StopAfterChunk(load)) {
      break;
    }
  }
  State.CancelRequested = State.CancelRequested || readStopped;
  return room;
}

// A search start waits for the load: the search empties the viewer, so the rest of the load is
// left out, whichever step the start came in.
bool TFormMain::SearchAskedDuringLoad(ViewerLoad& load) {
  if (!searchAfterLoad_) {
    return false;
  }
  searchAfterLoad_ = false;
  selectAfterLoad_ = false;
  ViewerUpdateLocked = false;
  RichEdit3->ResumePainting();
  ReleaseViewerTools(load);
  QMetaObject::invokeMethod(this, &TFormMain::Button1Click, Qt::QueuedConnection);
  return true;
}

// False when the window closed meanwhile.
bool TFormMain::NameViewerEncoding(ViewerLoad& load) {
  if (load.Opened) {
    SetStatusPanel(StatusPanel::Encoding, QString::fromStdString(load.Opened->Format));
  } else if (!load.IsBinary) {
    const RecognizedEncoding encoding = load.Loader->Encoding(ViewerText());
    SetStatusPanel(StatusPanel::Encoding,
                   QString::fromUtf8(encoding.EncodingLabel.data(),
                                     static_cast<qsizetype>(encoding.EncodingLabel.size())));
  }
  QCoreApplication::processEvents();
  return !(load.ShowProgress && FormClosing);
}

// A large text is counted in slices, and the window answers input between them as it did
// between the chunks read. False when the window closed meanwhile.
bool TFormMain::CountViewerHits(ViewerLoad& load) {
  ShowLoadPhase(load, "zähle Treffer");
  const std::function<void()> answerInput =
      load.ShowProgress ? std::function<void()>([] { QCoreApplication::processEvents(); })
                        : nullptr;
  const bool patterns = cbRegEx->isChecked();
  std::int64_t n =
      CountInto(Viewer.Primary, ComboBox1->currentText().toStdString(), patterns, answerInput);
  const std::string second = ComboBox2->currentText().toStdString();
  if (!second.empty()) {
    n = CountInto(Viewer.Second, second, patterns, answerInput);
  }
  Label13->setText("(" + QString::number(n) + ")");
  PlaceHitCounter();
  QCoreApplication::processEvents();
  return !(load.ShowProgress && FormClosing);
}

// A pattern that does not compile (edited since the search checked it) has no hits.
std::int64_t TFormMain::CountInto(HitList& list, const std::string& text, bool asPattern,
                                  const std::function<void()>& answerInput) {
  if (!asPattern) {
    list.Lengths.clear();
    const MatchOptions options{cbMatchCase->isChecked(), cbWholeWord->isChecked()};
    const std::int64_t total = CountOccurrences(ViewerText(), text, true, list.Length, list.Count,
                                                list.Positions, options, answerInput);
    // Bytes that are not UTF-8 reach the viewer as they are (a binary file, one marked as
    // UTF-8): there the search found the text in its Windows-1252 form, and so does the viewer.
    const std::optional<std::string> form = Windows1252Form(text);
    if (total > 0 || !form || *form == text || IsValidUtf8(ViewerText())) return total;
    const std::int64_t inForm = CountOccurrences(ViewerText(), *form, true, list.Length, list.Count,
                                                 list.Positions, options, answerInput);
    list.Lengths.assign(list.Positions.size(), static_cast<std::int64_t>(form->size()));
    return inForm;
  }
  const PatternCompilation compiled = PatternFinder::Compile(text, cbMatchCase->isChecked());
  const auto* finder = std::get_if<PatternFinder>(&compiled);
  if (finder == nullptr) {
    list.Count = 0;
    list.Positions.clear();
    list.Lengths.clear();
    return 0;
  }
  return CountPatternOccurrences(ViewerText(), *finder, cbWholeWord->isChecked(), true, list.Count,
                                 list.Positions, list.Lengths, answerInput)
      .Total;
}

void TFormMain::ColourViewerHits(const ViewerLoad& load) {
  ShowLoadPhase(load, "Einfärbung");
  const TextPane::ColourChange recolouring(RichEdit3);
  ClearHitColours();
  ColourForNavigation();
}

// The viewer's tools work again, and the action panel shows the run's phase.
void TFormMain::ReleaseViewerTools(ViewerLoad& load) {
  load.Progress.EndFileProgress();
  for (QAction* action : {ActionFindNext, ActionFindPrev, ActionIncr, ActionDecr, ActionFind}) {
    action->setEnabled(true);
  }
  SetScreenCursor(load.SavedCursor);
  if (load.ShowProgress) {
    ShowRunPhase();
    StatusBar1->repaint();
  }
  ViewerLoading = false;
}

// A find or word mode carried into a new file steps through its own text: the second list holds
// the second search text's hits now, so the closing step counts the mode's text anew.
void TFormMain::EndViewerLoad(ViewerLoad& load) {
  ReleaseViewerTools(load);
  if (Viewer.StepsThroughFindText()) {
    Viewer.FindTextChanged = true;
  }
}

// The load ends with a step forwards to the first hit; a step or a line of the contents pane
// asked for meanwhile follows it.
void TFormMain::StepToFirstHit() {
  if (FormClosing) {
    return;
  }
  // A search stopped by an Esc during the read or the count is ended next: the text is then
  // no cause for a message box in front of it.
  silentNotFound_ = State.CancelRequested && SearchRunning();
  SpeedButtonDownClick();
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
