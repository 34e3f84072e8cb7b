// One search run from the click on Button1 to the summary: checking the input, walking the tree
// on the window thread, and restoring the idle state with the first result selected.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/listing_relay.h"
#include "engine/search/result_lines.h"
#include "engine/search/search_input.h"
#include "engine/search/search_runner.h"
#include "engine/text/document/pdf/poppler_pdf_text.h"
#include "widgets/paint_pacer.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/search_run/scan_thread.h"
#include "window/search_run/window_search_host.h"
#include "window/status/status_panels.h"

namespace {

// Counts, progress and result lines still move smoothly to the eye at this rate.
constexpr std::chrono::milliseconds kWalkPaintInterval{30};

// A message box breaks lines at LF, not at CR.
QString MessageText(const std::string& text) {
  return QString::fromStdString(text).replace('\r', '\n');
}

QString InputMessage(InputProblem problem, const QString& locationText) {
  return MessageText(InputProblemText(problem, locationText.toStdString()));
}

// Local time of day as a fraction of a day.
double TimeOfDay() {
  return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

// The start of the second line: the first hit line after the pane's first separator.
void PutCaretOnSecondLine(TextPane* pane) {
  pane->SetSelStart(static_cast<std::int64_t>(pane->Line(0).size()) + 2);
}

}  // namespace

void TFormMain::Button1Click() {
  if (SearchRunning()) {
    RequestCancel();
    return;
  }
  // The search empties the viewer: a load in progress is ended first, and starts the search.
  if (ViewerLoading) {
    searchAfterLoad_ = true;
    return;
  }
  // The count and the search walk the same tree: whichever lists a directory first hands the
  // listing on to the other.
  ListingRelay listings(Files);
  auto scanThread = std::make_unique<TScanThread>(
      *this, CountFileSystem != nullptr ? *CountFileSystem : listings.First(), State);
  if (PrepareSearch()) {
    const bool recursive = cbScanSubDir->isChecked();
    scanThread->Recursive = recursive;
    scanThread->StartDirectory = State.StartDirectory;
    if (recursive) {
      TimerCountExceed->start();
    }
    scanThread->Start();
    RunSearch(recursive, listings.Second());
    scanThread->wait();
    scanThread->ApplyOutstandingReports();
  }
  scanThread.reset();
  FinishSearch();
  if (closeAfterSearch_) {
    close();
  }
}

void TFormMain::RequestCancel() {
  State.CancelRequested = true;
}

bool TFormMain::SearchRunning() const {
  return runPhase_ == RunPhase::Searching;
}

void TFormMain::EnterRunPhase(RunPhase phase) {
  runPhase_ = phase;
  Button1->setText(phase == RunPhase::Searching ? kCancelCaption : kStartCaption);
}

bool TFormMain::PrepareSearch() {
  State.CountResult = CountStatus::Preparing;
  SearchResult = SearchStatus::Preparing;
  EnterRunPhase(RunPhase::Searching);
  ProgressBar1->setValue(0);
  CloseFindDialog();
  ResetStatusPanels();
  Label9->setText("-");
  Label10->setText("-");
  Label12->setText("-");
  Label13->setText("(0)");
  PlaceHitCounter();
  ViewerStepped = false;

  // Checked on copies: after a rejected location the previous run's lines, which name their files
  // relative to its start directory, stay readable.
  std::string startDirectory;
  std::string fileMask;
  const InputProblem problem =
      CheckSearchInput(Files, ComboBox3->currentText().toStdString(),
                       ComboBox1->currentText().toStdString(), startDirectory, fileMask);
  if (problem != InputProblem::None) {
    ShowError(InputMessage(problem, ComboBox3->currentText()));
    (problem == InputProblem::NoSearchText ? ComboBox1 : ComboBox3)->setFocus();
    return false;
  }
  if (cbRegEx->isChecked() && !PatternsCompile()) {
    return false;
  }
  State.StartDirectory = startDirectory;
  State.FileMask = fileMask;
  CurrentFilePath.clear();
  CurrentFileMembers.clear();

  PrimaryText = ComboBox1->currentText().toStdString();
  SecondText = ComboBox2->currentText().toStdString();
  AddHistoryEntry(ComboBox1, ComboBox1->currentText());
  AddHistoryEntry(ComboBox2, ComboBox2->currentText());
  AddHistoryEntry(ComboBox3, ComboBox3->currentText());
  HistoryJumpPending = false;
  ViewHistory.fill(ViewHistoryEntry{});
  StartTime = TimeOfDay();
  SavedCursor = ScreenCursor();
  SetScreenCursor(kCursorHourGlass);
  IdleCursor = kCursorHourGlass;
  State.CancelRequested = false;
  State.CountStopRequested = false;
  State.CountIncomplete = false;
  RichEdit1->ClearLines();
  RichEdit2->ClearLines();
  ResultLines.Clear();
  UnreadablePaths.clear();
  SkipHint->hide();
  RichEdit3->ClearLines();
  State.CountResult = CountStatus::NotFinished;
  SearchResult = SearchStatus::NotRun;
  return true;
}

// A pattern that does not compile is named with the pattern engine's message and where it found
// the fault; its box gets the focus.
bool TFormMain::PatternsCompile() {
  const std::string primary = ComboBox1->currentText().toStdString();
  const std::optional<std::string> problem =
      PatternProblemText(primary, ComboBox2->currentText().toStdString());
  if (!problem) {
    return true;
  }
  ShowError(MessageText(*problem));
  (PatternProblemText(primary, {}) ? ComboBox1 : ComboBox2)->setFocus();
  return false;
}

SearchStatus TFormMain::RunSearch(bool recursive, FileSystem& files) {
  if (SearchResult != SearchStatus::NotRun) {
    return SearchResult;
  }
  WindowSearchHost host(*this);
  const PaintPacer paints(*this, kWalkPaintInterval);
  SearchQuery query{PrimaryText, SecondText, State.FileMask, State.StartDirectory, host.Options()};
  query.Options.ScanSubDir = recursive;
  // PDFs are read in this process: the window links poppler anyway.
  PopplerPdfText pdf;
  query.Pdf = &pdf;
  StartWalkPhase(recursive);
  StatusBar1->repaint();
  // Contents are checked ahead on worker threads with the options of this moment; this thread
  // shows a large file's progress as its reader goes.
  SearchResult =
      RunSearchQuery(query, files, host, State, {DefaultReaderCount(), ProgressFiles::Followed});
  return SearchResult;
}

void TFormMain::FinishSearch() {
  // A rejected input: the error box named the box at fault, which keeps the focus, and the panes
  // keep the previous run's results.
  if (SearchResult == SearchStatus::Preparing) {
    EnterRunPhase(RunPhase::Idle);
    State.CountResult = CountStatus::NotFinished;
    SearchResult = SearchStatus::NotRun;
    return;
  }
  EndRunPhase();
  SetStatusPanel(StatusPanel::Action, "");
  ProgressBar1->setValue(0);
  SetScreenCursor(SavedCursor);
  IdleCursor = SavedCursor;
  EndTime = TimeOfDay();
  ShowElapsedTime(StartTime, EndTime);
  ShowSkipped();

  SelectFirstResult();

  if (State.CountResult == CountStatus::TimeLimit) {
    SetStatusPanel(StatusPanel::Totals, "Gesamt: 0 (Dir) / 0 (Dat)");
  }

  ReportRunEnd();

  EnterRunPhase(RunPhase::Idle);
  State.CountResult = CountStatus::NotFinished;
  SearchResult = SearchStatus::NotRun;
}

// The first hit of a completed run is chosen (an empty viewer loads its file), in the contents
// pane when it holds hits, else in the names pane.
void TFormMain::SelectFirstResult() {
  if (RichEdit2->LineCount() > 0) {
    if (SearchResult == SearchStatus::Completed) {
      PutCaretOnSecondLine(RichEdit2);
    }
    if (RichEdit3->LineCount() == 0) {
      TakeContentLine(false);
    }
    RichEdit2->setFocus();
  } else if (RichEdit1->LineCount() > 0) {
    if (SearchResult == SearchStatus::Completed) {
      PutCaretOnSecondLine(RichEdit1);
    }
    ShowNameResult();
    RichEdit1->setFocus();
  }
}

// A cancelled run says so in the names pane; a run that found nothing says what it looked for.
void TFormMain::ReportRunEnd() {
  if (State.CountResult == CountStatus::Cancelled || SearchResult == SearchStatus::Cancelled) {
    State.CancelRequested = false;
    State.CountStopRequested = false;
    RichEdit1->AppendLine("");
    RichEdit1->AppendLine("");
    RichEdit1->AppendLine(kCancelReportLine);
  } else {
    // The summary names the texts the boxes hold now, which may have been edited during the run.
    WindowSearchHost host(*this);
    const auto summary = AppendNothingFoundSummary(
        host, State, ComboBox1->currentText().toStdString(), ComboBox2->currentText().toStdString(),
        cbMatchCase->isChecked(), cbWholeWord->isChecked(), cbRegEx->isChecked());
    if (summary) {
      if (!summary->Hint.empty()) {
        AskUser(QMessageBox::Information, "Information", MessageText(summary->Hint),
                QMessageBox::Ok);
      }
      ComboBox1->setFocus();
    }
  }
}

void TFormMain::ShowError(const QString& text) {
  AskUser(QMessageBox::Critical, "Fehler", text, QMessageBox::Ok);
}
