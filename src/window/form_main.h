// The main window: its controls, the shared state of a search run and the handlers named after
// the controls. The handler bodies live in the area folders beside this file (build, layout,
// status, search_run, results, viewer, settings); each group below names its file. The viewer's
// text state is a ViewerSession (viewer/viewer_session.h); whether a search runs is the window's
// RunPhase; every message box goes through AskUser. The state is private: the tests and the
// hosts reach it through named accessors and a few narrowly named setters; the controls stay
// public for the tests that drive them.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/search/result_line_records.h"
#include "engine/search/run_state.h"
#include "engine/search/search_options.h"
#include "engine/text/count_occurrences.h"
#include "engine/text/document/container_text.h"
#include "platform/app_version.h"
#include "widgets/screen_cursor.h"
#include "window/viewer/viewer_session.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QHelpEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class StatusPanels;
class TextPane;
class TFindDialog;
class ViewerFeed;
struct ViewerLoad;
enum class StatusPanel;

// Button1's captions: while a search runs it reads "Abbrechen", and a click cancels.
inline constexpr char kStartCaption[] = "&Suche starten";
inline constexpr char kCancelCaption[] = "Abbrechen";

// Whether a search runs, from the click that starts it to the end of its summary. The window
// keeps it; the start button's caption follows it.
enum class RunPhase { Idle, Searching };

inline constexpr int kViewHistorySize = 20;

// Where the view history stands: the entry shown, and whether a jump to one is under way.
struct ViewHistoryPlace {
  std::uint8_t Index = 0;
  bool JumpPending = false;
};

// One file shown in the viewer since the search started.
struct ViewHistoryEntry {
  std::string Path;
  bool Binary = false;  // Path ends with the binary mark because the file is read as binary
  std::int32_t HitIndex = -1;
  std::int64_t PanePosition = -1;
  std::vector<std::string> Members;  // as CurrentFileMembers
};

class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  // What the hosts, the benchmarks and the tests reach from outside: the controls they drive and
  // read, accessors for the state they check and the handlers they call. Everything else belongs
  // to the window's own handlers and stays private.

  // parameters: the command-line parameters after the program name; files: where searches and the
  // viewer read; settingsLocation: where the settings lie (DefaultSettingsLocation for the
  // program's own).
  TFormMain(const QStringList& parameters, FileSystem& files, QString settingsLocation,
            QWidget* parent = nullptr);
  ~TFormMain() override;

  // The controls stay public under the names the handlers use: the Qt Tests drive them as a
  // user does and read what they show.

  // Top row.
  QWidget* Panel8;
  QPushButton* Button1;
  QCheckBox* cbScanTxtFile;
  QCheckBox* cbScanBinFile;
  QCheckBox* cbRegEx;
  QLabel* Label14;
  QWidget* Panel9;
  QLabel* Label1;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QLabel* Label2;
  QComboBox* ComboBox3;
  QPushButton* BitBtn1;
  QCheckBox* cbScanSubDir;
  QCheckBox* cbMatchCase;
  QCheckBox* cbWholeWord;
  QCheckBox* cbLargeFiles;
  QCheckBox* cbIgnoreZip;
  QCheckBox* cbSearchDocuments;
  QFrame* Bevel1;

  // Left side: names pane above, contents pane below.
  QSplitter* Splitter2;
  QWidget* Panel4;
  QLabel* Label3;
  TextPane* RichEdit1;
  QSplitter* Splitter1;
  QLabel* Label4;
  TextPane* RichEdit2;

  // Right side: result header, viewer header with its tools, the viewer.
  QWidget* Panel15;
  QPushButton* BitBtn2;
  QLabel* Label7;
  QLabel* Label8;
  QWidget* Panel30;
  QLabel* Label9;
  QLabel* Label10;
  QPushButton* BitBtn3;
  QLabel* Label11;
  QWidget* Panel35;
  QLabel* Label12;
  QLabel* Label13;
  QWidget* Panel36;
  QToolButton* SpeedButtonBig;
  QToolButton* SpeedButtonSml;
  QToolButton* SpeedButtonFind;
  QToolButton* SpeedButtonDown;
  QToolButton* SpeedButtonUp;
  TextPane* RichEdit3;

  // Bottom: progress strip and status bar.
  QWidget* Panel23;
  QProgressBar* ProgressBar1;
  QProgressBar* ProgressBar2;
  QStatusBar* StatusBar1;

  QTimer* TimerResize;
  QTimer* TimerCountExceed;

  // ActionList1.
  QAction* ActionDirSel;
  QAction* ActionDirExp;
  QAction* ActionOpen;
  QAction* ActionFind;
  QAction* ActionFindPrev;
  QAction* ActionFindNext;
  QAction* ActionIncr;
  QAction* ActionDecr;
  QAction* ActionPrevRes;
  QAction* ActionNextRes;

  // What the tests and benchmarks read of the window's state: the right side's share of the
  // panes' width, which a resize keeps; the screen cursor between runs; whether the window
  // closes.
  double RightSideRatio() const { return WidthRatio; }
  std::int16_t IdleScreenCursor() const { return IdleCursor; }
  bool Closing() const { return FormClosing; }
  const ViewerSession& ViewerState() const { return Viewer; }
  bool ViewerIsLoading() const { return ViewerLoading; }
  const SearchRunState& RunState() const { return State; }
  SearchStatus LastSearchStatus() const { return SearchResult; }
  // The file chosen for the viewer, with the binary mark when it is read as binary.
  const std::string& CurrentFile() const { return CurrentFilePath; }
  // The directory of the chosen result line, which the file manager opens.
  const std::string& ChosenDirectory() const { return SelectedDirectory; }
  ViewHistoryPlace HistoryPlace() const { return {HistoryIndex, HistoryJumpPending}; }
  TFindDialog* FindDialog() const { return FindDialog1; }
  QLabel* SkippedHint() const { return SkipHint; }

  // What the tests and benchmarks set where no control reaches it: the answer in place of every
  // message box (form_ask_user.cpp), and where the count lists when not beside the search (a
  // file system that holds it back or fails).
  using UserAnswers = std::function<QMessageBox::StandardButton(
      QMessageBox::Icon icon, const QString& title, const QString& text,
      QMessageBox::StandardButtons buttons)>;
  void SetUserAnswers(UserAnswers answers) { AnswerUser = std::move(answers); }
  void SetCountFileSystem(FileSystem* files) { CountFileSystem = files; }
  // A file to load (BitBtn3Click) without a search that lists it, as a chosen result line names
  // it: members as CurrentFileMembers.
  void ChooseViewerFile(std::string path, std::vector<std::string> members = {});
  // What a search that ran before leaves behind, set without running one: the start directory
  // the viewer and the copies take names below, the mask the directory chooser keeps, and the
  // directory a chosen result line gives.
  void SetStartDirectory(std::string directory) { State.StartDirectory = std::move(directory); }
  void SetFileMask(std::string mask) { State.FileMask = std::move(mask); }
  void SetChosenDirectory(std::string directory) { SelectedDirectory = std::move(directory); }
  // The find dialog's state as its Show and Find leave it (shown, the text taken as new) or its
  // Close leaves it: the benchmarks time the steps without the dialog's own window.
  void TakeFindDialogText(bool shown, const std::string& text = "");

  // What the search's host writes with the result lines (search_run/window_search_host.cpp):
  // the options from the check boxes, the pane by its name, the file each hit line stands for
  // and the paths that could not be read.
  SearchOptions ChosenOptions() const;
  TextPane* PaneFor(Pane which) const;
  void KeepResultHit(Pane pane, std::int64_t line, const ResultHit& hit);
  void KeepUnreadablePath(std::string_view path);

  // viewer/form_highlight.cpp: colours the viewer's hits of one list, or removes all colouring.
  // Lengths, when given, holds each hit's own length in place of SearchLength.
  void HighlightOccurrences(HitSet Hits, std::int32_t SearchLength, std::int32_t HitCount,
                            const TArrayOfInteger& Positions, bool CurrentHits,
                            const TArrayOfInteger& Lengths = {});
  void ClearHitColours();

  // Handlers and routines by area; each group names the file below src/window that holds it.

  // status/form_status.cpp: panels, hints, caret position, elapsed time.
  QLabel* StatusPanelLabel(StatusPanel panel) const;
  void SetStatusPanel(StatusPanel panel, const QString& text);
  void ShowElapsedTime(double startTime, double endTime);
  // The caret-position message; pane 1, 2 or 3 names RichEdit1, RichEdit2 or RichEdit3.
  void PostCaretPosition(int pane);
  // layout/form_shorten_path.cpp
  QString ShortenPath(const QString& path, int maxWidth);

  // layout/form_show.cpp: the window at its design size, or maximized where the screen cannot
  // hold that.
  void ShowOnScreen();

  // search_run/search_run.cpp
  bool SearchRunning() const;
  // search_run/count_reports.cpp: the background count's reports, applied on the window thread.
  void CountStartReport();
  void CountInterimTotalReport(const QString& text);
  void CountEndReport(bool recursive, CountStatus result, std::int32_t dirs, std::int32_t files);
  void CountFailureReport(const QString& text);
  // search_run/form_count_limit.cpp: the time limit of a recursive count (TimerCountExceed).
  static constexpr int kCountLimitMs = 120000;

  // results/form_result_panes.cpp: focus, clicks and key releases; the selected result.
  void RichEdit2KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void TakeContentLine(bool escape);
  // results/form_view_history.cpp
  void BitBtn4Click();
  void BitBtn5Click();
  // results/form_result_out.cpp: result files opened, shown in the file manager, their paths or
  // all results copied, all results saved; the lines as glimmerdex-cli prints them.
  void CopyPaths(Pane which, const std::vector<std::int64_t>& lines);
  void CopyAllResults();
  bool SaveResults(const QString& fileName);
  // viewer/form_viewer_load.cpp: loading the current file.
  void BitBtn3Click();
  // viewer/form_viewer_steps.cpp: stepping through its hits.
  void SpeedButtonDownClick();
  // viewer/form_viewer_keys.cpp: a click in the viewer, and the F3 hook, which steps on F3 and
  // Shift+F3 while the find dialog is open (true when it took the event).
  void RichEdit3MouseDown(bool doubleClick);
  bool F3Hook(const QEvent* event);
  // settings/form_settings.cpp and settings/history_entries.cpp
  void AddHistoryEntry(QComboBox* box, const QString& text);
  void RemoveHistoryEntry(QComboBox* box, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;  // form_events.cpp
  void showEvent(QShowEvent* event) override;                  // form_activation.cpp
  void resizeEvent(QResizeEvent* event) override;              // layout/form_layout.cpp
  void closeEvent(QCloseEvent* event) override;                // form_activation.cpp

 private:
  // Top row.
  QFrame* Panel1;
  QWidget* Panel14;

  // Left side: names pane above, contents pane below.
  QWidget* Panel11;
  QWidget* Panel5;
  QWidget* Panel12;
  QWidget* Panel10;
  QWidget* Panel2;
  QWidget* Panel3;

  // Right side: result header, viewer header with its tools, the viewer.
  QWidget* Panel18;
  QWidget* Panel19;

  // Bottom: progress strip and status bar.
  QWidget* Panel6;
  // status/status_panels.h: StatusBar1's panels with their widths, texts and hints, owned by it.
  StatusPanels* StatusBarPanels = nullptr;

  TFindDialog* FindDialog1 = nullptr;

  // What the window reads and keeps beyond itself.
  FileSystem& Files;
  const QString SettingsLocation;
  // search_run/count_reports.cpp: where the count lists when not beside the search.
  FileSystem* CountFileSystem = nullptr;
  // form_ask_user.cpp: the answer in place of every message box, when set.
  UserAnswers AnswerUser;

  // Window state.
  double WidthRatio = 0.0;
  std::int16_t IdleCursor = kCursorDefault;
  std::string SelectedDirectory;
  bool FormClosing = false;
  // viewer/viewer_session.h: the viewer's hit lists, modes and current hit.
  ViewerSession Viewer;

  // Search run state.
  SearchRunState State;
  SearchStatus SearchResult = SearchStatus::NotRun;
  // What each hit line of the result panes stands for, written with the lines.
  ResultLineRecords ResultLines;
  std::string CurrentFilePath;
  // For a line of a member inside an archive: the chain of member paths in the archive
  // CurrentFilePath, outermost first, as the result line keeps it; empty for any other file.
  std::vector<std::string> CurrentFileMembers;
  // The viewer (viewer/form_viewer_load.cpp) is loading a file.
  bool ViewerLoading = false;
  std::uint8_t HistoryIndex = 0;
  bool HistoryJumpPending = false;
  std::string PrimaryText;
  std::string SecondText;
  double StartTime = 0.0;  // fractions of a day, local time of day
  double EndTime = 0.0;
  std::int16_t SavedCursor = kCursorDefault;
  // CurrentFilePath ends with the binary mark because the file is read as binary: a text file's
  // own name may end the same way.
  bool CurrentFileBinary = false;
  bool ViewerStepped = false;
  // The viewer (viewer/form_viewer_load.cpp): its text (the haystack of every count in it) and
  // the flags of loading and stepping. The text is the viewer pane's own: a copy of a file of
  // hundreds of megabytes would cost as much memory again, and its time.
  const std::string& ViewerText() const;
  bool ViewerUpdateLocked = false;
  std::array<ViewHistoryEntry, kViewHistorySize> ViewHistory;

  // status/form_status.cpp: panels, hints, caret position, elapsed time.
  void ResetStatusPanels();
  void FillPanelHints();
  bool ShowStatusHint(QHelpEvent* event);
  // The caret-position message; pane 1, 2 or 3 names RichEdit1, RichEdit2 or RichEdit3.
  void ShowCaretPosition(int pane);
  // status/form_run_phase.cpp: the action panel during a run: "zähle Dateien" while the count runs,
  // then the walk's text; empty between runs. An action that ends during a run (a file loaded into
  // the viewer) puts it back.
  QString RunPhaseText() const;
  void ShowRunPhase();
  void StartWalkPhase(bool recursive);
  void StartCountPhase();
  void EndCountPhase();
  void EndRunPhase();

  // layout/form_layout.cpp: creation and re-layout.
  void FormCreate(const QStringList& parameters);
  void FormResize();
  void TimerResizeTimer();
  void Splitter1Moved();
  void Splitter2Moved();
  void ShowCurrentFileName(const QString& name);
  // settings/form_placement.cpp: the window's geometry (maximized too) and the panes' splits,
  // kept with the settings; RestorePlacement is false when none was kept or it was unusable, and
  // the designed layout stays.
  bool RestorePlacement();
  void SavePlacement();
  // layout/form_cursor.cpp: mouse moves that set the screen cursor.
  void Label14MouseMove();
  void PanelMouseMove();  // Panel8, Panel10, Panel2, Panel23, Panel3
  void RichEdit2MouseMove();
  // form_activation.cpp: first activation and closing.
  void FormActivate();
  void FormClose();

  // search_run/search_run.cpp
  void Button1Click();
  // search_run/form_documents_option.cpp: cbIgnoreZip greyed out while documents are searched.
  void cbSearchDocumentsClick();
  // false when the input is rejected (the box at fault has the focus).
  bool PrepareSearch();
  SearchStatus RunSearch(bool recursive, FileSystem& files);
  void FinishSearch();
  void RequestCancel();
  void EnterRunPhase(RunPhase phase);
  // search_run/form_count_limit.cpp: the time limit of a recursive count (TimerCountExceed).
  void TimerCountExceedTimer();

  // results/form_keys.cpp: keys of the input boxes, the result panes and the start button.
  void ComboBoxKeyDown(QComboBox* box, int key, Qt::KeyboardModifiers modifiers);
  void ComboBox3Enter();
  void ComboBox3KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void RichEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void RichEdit2KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // results/form_result_panes.cpp: focus, clicks and key releases; the selected result.
  void RichEdit1Enter();
  void RichEdit1Exit();
  void RichEdit2Enter();
  void RichEdit2Exit();
  void RichEdit1MouseDown();
  void RichEdit2MouseDown();
  void RichEdit1KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void ShowNameResult();
  void ShowSelectedDirectory(const std::string& directory);
  void ResetNameSelection();
  void ResetContentSelection();
  void MarkShownResult();
  // results/form_view_history.cpp
  void RecordViewedFile();
  void SetHistoryButtons();
  void ShowHistoryEntry();
  // results/form_context_menu.cpp: the context menus of the result panes and the viewer, opened
  // by the mouse (position in the pane's viewport) or by Shift+F10 and the menu key at the caret.
  void RichEdit1ContextMenu(const QPoint& position);
  void RichEdit2ContextMenu(const QPoint& position);
  void RichEdit3ContextMenu(const QPoint& position);
  bool ContextMenuKey(QObject* watched, const QEvent* event);  // true when it opened a menu
  void ResultMenuPress(QObject* watched, const QEvent* event);
  // The real path of the file the viewer shows; "" when it shows none.
  std::string ViewedFilePath() const;
  // results/form_result_out.cpp: result files opened, shown in the file manager, their paths or
  // all results copied, all results saved; the lines as glimmerdex-cli prints them. A copy is
  // made beside the window, which keeps painting meanwhile.
  std::string AllResultsText() const;
  void OpenFiles(const std::vector<std::string>& paths);
  void ShowInFileManager(const std::vector<std::string>& paths);
  void SaveAllResults();
  // results/form_drag.cpp: a result line dragged out of its pane as its file's URI.
  bool ResultDragEvent(QObject* watched, QEvent* event);  // true when it took the event
  // results/form_skipped.cpp: what the last run left out: a hint beside the progress bars after
  // the run, the counts by reason as its tool tip, and a click shows them with the paths of the
  // files and directories that could not be read.
  void ShowSkipped();
  void SkipHintClick();
  QLabel* SkipHint = nullptr;
  std::vector<std::string> UnreadablePaths;  // as the run reported them
  // Connects the menus, the drag and the skip hint (results/form_context_menu.cpp).
  void ConnectResultsOut();

  // viewer/form_viewer_steps.cpp: stepping through its hits; StepWhileEnabled takes the step of
  // the enabled button.
  void SpeedButtonUpClick();
  void StepWhileEnabled(bool forwards);
  // viewer/form_viewer_keys.cpp: the viewer's focus, keys and clicks, and the F3 hook, which
  // steps on F3 and Shift+F3 while the find dialog is open (true when it took the event).
  void RichEdit3Enter();
  void RichEdit3Exit();
  void RichEdit3KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // viewer/form_find.cpp
  void SpeedButtonFindClick();
  void FindDialog1Show();
  void FindDialog1Find();
  void FindDialog1Close();
  void CloseFindDialog();  // posted: FindDialog1Close runs from the event loop
  // Moves the open dialog off the hit a step selected.
  void KeepHitClearOfFindDialog();
  // The contents pane's keys while the dialog is open: a release whose press the pane did not
  // get since the dialog opened belongs to another window (true: it is no key-up of the pane's).
  void NoteContentsKeyDown(int key);
  bool KeyUpBelongsElsewhere(int key);
  // viewer/form_font_size.cpp
  void SpeedButtonBigClick();
  void SpeedButtonSmlClick();
  // form_ask_user.cpp: every message box of the window goes through here: a modal box with the
  // given icon, title, text and buttons (German texts; "&Ja" the default, Esc gives "&Nein"),
  // returning the button chosen. Tests answer in its place through AnswerUser.
  QMessageBox::StandardButton AskUser(QMessageBox::Icon icon, const QString& title,
                                      const QString& text, QMessageBox::StandardButtons buttons);

  // form_dialogs.cpp: side windows and the file manager.
  void Label14Click();
  void BitBtn1Click();
  void BitBtn2Click();

  // settings/form_settings.cpp and settings/history_entries.cpp
  void LoadSettings();
  void SaveSettings();
  // The text ComboBox3 held when it last received the focus; Esc there puts it back.
  QString LocationOnEnter;

  // build/: the controls, by part of the window.
  void CreateTopRow();
  void CreateStartColumn();
  void CreateSearchInputs();
  void CreateMainArea();
  void CreateRightSide();
  void CreateViewerHeader();
  void CreateBottom();
  void CreateActions();
  // form_events.cpp
  void ConnectHandlers();
  void ConnectFilters();
  std::vector<QWidget*> NamesPaneKeyControls() const;
  std::vector<QWidget*> IdleCursorPanels() const;
  // layout/form_layout.cpp
  void LayOutDesignSize();
  void PlaceTopRow();
  int TopRowLeastWidth() const;
  void PlaceOptionBoxes();
  void FitCurrentFileLabel();
  void PlaceHitCounter();
  // viewer/form_viewer_load.cpp: the steps of a load, in their order.
  void BeginViewerLoad(ViewerLoad& load);
  bool OpenViewerFile(ViewerLoad& load);
  bool OpenContainerText(ViewerLoad& load);
  ContainerText TakeOutWhileAnswering(ViewerLoad& load, ContainerTextRequest request,
                                      std::int64_t fileSize);
  void EndFailedLoad(ViewerLoad& load);
  void ShowLargeLoad(ViewerLoad& load);
  void PrepareViewerForText(ViewerLoad& load);
  void ShowLoadPhase(const ViewerLoad& load, const QString& text);
  bool StopAfterChunk(ViewerLoad& load);
  void FeedViewer(ViewerLoad& load);
  bool FeedFileText(ViewerLoad& load, ViewerFeed& feed);
  bool FeedWholeText(ViewerLoad& load, ViewerFeed& feed, std::string_view text);
  bool SearchAskedDuringLoad(ViewerLoad& load);
  bool NameViewerEncoding(ViewerLoad& load);
  bool CountViewerHits(ViewerLoad& load);
  void ColourViewerHits(const ViewerLoad& load);
  void ReleaseViewerTools(ViewerLoad& load);
  void EndViewerLoad(ViewerLoad& load);
  void StepToFirstHit();
  // The viewer's text counted into one list (slice by slice with answerInput between slices),
  // the text taken as a pattern when asked.
  std::int64_t CountInto(HitList& list, const std::string& text, bool asPattern,
                         const std::function<void()>& answerInput = nullptr);
  // viewer/form_viewer_steps.cpp: the step with its recount and recolour, the view after it.
  void ShowHitCounter(const QString& text);
  void StepThroughHits(bool forwards);
  void RecolourBeforeStep(const std::string& navigation);
  std::int64_t CountNavigationText(const std::string& navigation);
  void ColourPrimaryAsCurrent();
  std::span<const std::int64_t> FindStepHit(bool forwards, const HitList& list);
  bool AnswerMissedStep(bool forwards, const std::string& steppedText);
  // Whether the navigation text is a pattern: the search texts and the find text are with
  // cbRegEx ticked; a double-clicked word never is.
  bool SteppedAsPattern() const;
  void ShowStepHit(bool forwards, std::int64_t position, int length);
  void ScrollHitIntoView(bool forwards);
  void ColourHits(HitSet set, const HitList& hits, bool current);
  void ColourForNavigation();
  // viewer/form_viewer_keys.cpp
  void InstallF3Hook();
  // viewer/form_find.cpp: where the find dialog may lie (the viewer, in screen coordinates) and
  // what it must leave in view (the viewer's buttons, the current hit).
  QRect FindDialogArea() const;
  QList<QRect> FindDialogKeepClear() const;
  // results/form_context_menu.cpp
  void ShowResultMenu(TextPane* pane, Pane which, const std::vector<std::int64_t>& lines,
                      const QPoint& position);
  // viewer/form_font_size.cpp
  void SetViewerFontSize(int pixels);
  // search_run/search_run.cpp
  void SelectFirstResult();
  void ReportRunEnd();
  void ShowError(const QString& text);
  // False when a search text is a pattern that does not compile (the error box has named it).
  bool PatternsCompile();
  // form_activation.cpp: the report of an error that no handler caught, in a message box.
  void ShowException(const std::exception& error);
  // settings/history_entries.cpp
  QString HistorySection(const QComboBox* box) const;

  RunPhase runPhase_ = RunPhase::Idle;
  bool countRunning_ = false;
  QString walkPhase_;
  bool activated_ = false;
  // layout/form_layout.cpp: a size below the least one was put back since the last size at or
  // above it.
  bool leastSizeRestored_ = false;
  bool closeAfterSearch_ = false;
  // A search asked to start while the viewer loads: the load ends first, then the search runs.
  bool searchAfterLoad_ = false;
  // A step asked for while the viewer loads runs after the load's own step: 1 forwards, -1 back.
  int stepAfterLoad_ = 0;
  // A line of the contents pane was chosen while the viewer loaded.
  bool selectAfterLoad_ = false;
  // The closing step of a load cut short inside a search shows no box when it finds nothing.
  bool silentNotFound_ = false;
  QObject* f3Hook_ = nullptr;
  // viewer/form_find.cpp: the keys that went down in the contents pane since the find dialog
  // opened.
  std::vector<int> contentsKeysDown_;
  // results/form_drag.cpp: where the left button went down in a result pane's viewport, and the
  // lines a drag from there takes.
  QObject* dragPane_ = nullptr;
  QPoint dragStart_;
  std::vector<std::int64_t> dragLines_;
};
