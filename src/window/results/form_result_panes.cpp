// The result panes as the user moves through them: the line under the caret is the selected
// result; the names pane shows its directory and file, the contents pane also loads the file.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "engine/search/member_name.h"
#include "engine/search/result_lines.h"
#include "widgets/form_widgets.h"
#include "widgets/label_text.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

// The caret's line number; an empty line takes the one above it (one step only), so the blank
// line before a group's separator still selects the group above.
std::int64_t LineUnderCaret(const TextPane* pane) {
  std::int64_t line = pane->CaretLine();
  if (pane->Line(line).empty() && line > 0) {
    --line;
  }
  return line;
}

// The value labels are as wide as their text.
void SetValue(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace

void TFormMain::RichEdit1Enter() {
  SetBold(Label3, true);
  RichEdit1->SetDefaultTextColour(Qt::blue);
}

void TFormMain::RichEdit1Exit() {
  SetBold(Label3, false);
  RichEdit1->SetDefaultTextColour(Qt::black);
}

void TFormMain::RichEdit2Enter() {
  SetBold(Label4, true);
  RichEdit2->SetDefaultTextColour(Qt::blue);
}

void TFormMain::RichEdit2Exit() {
  SetBold(Label4, false);
  RichEdit2->SetDefaultTextColour(Qt::black);
}

void TFormMain::RichEdit1MouseDown() {
  ShowNameResult();
}

void TFormMain::RichEdit2MouseDown() {
  ViewerStepped = false;
  TakeContentLine(false);
}

void TFormMain::ShowSelectedDirectory(const std::string& directory) {
  SelectedDirectory = directory;
  Label7->setToolTip(LabelText(directory));
  Label9->setToolTip(LabelText(directory));
  SetValue(Label9, ShortenPath(LabelText(directory), Panel30->width()));
  ActionDirExp->setEnabled(true);
}

void TFormMain::RichEdit1KeyUp(int, Qt::KeyboardModifiers) {
  ShowNameResult();
}

// The line under the names pane's caret: its directory and file name, or "-" for a line that is
// no hit.
void TFormMain::ShowNameResult() {
  const NameLineResult result =
      ResultLines.NameResult(State.StartDirectory, LineUnderCaret(RichEdit1));
  if (!result.IsHit) {
    ResetNameSelection();
    return;
  }
  ShowSelectedDirectory(result.Directory);
  SetValue(Label10, LabelText(result.FileName));
  Label10->setToolTip(LabelText(result.FileName));
}

// SelectedDirectory keeps its value: the directory chooser still starts there.
void TFormMain::ResetNameSelection() {
  SetValue(Label9, "-");
  SetValue(Label10, "-");
  Label7->setToolTip("-");
  Label9->setToolTip("-");
  Label10->setToolTip("-");
  ActionDirExp->setEnabled(false);
}

TextPane* TFormMain::PaneFor(Pane which) const {
  return which == Pane::Names ? RichEdit1 : RichEdit2;
}

void TFormMain::KeepResultHit(Pane pane, std::int64_t line, const ResultHit& hit) {
  ResultLines.Add(pane, line, hit);
}

void TFormMain::ChooseViewerFile(std::string path, std::vector<std::string> members) {
  CurrentFilePath = std::move(path);
  CurrentFileBinary = false;
  CurrentFileMembers = std::move(members);
}

void TFormMain::RichEdit2KeyUp(int key, Qt::KeyboardModifiers) {
  TakeContentLine(key == Qt::Key_Escape);
}

// The line under the contents pane's caret becomes the viewer's file. A line chosen while a file
// loads is taken up when the load has ended, so the viewer ends on the line that holds the caret.
// Esc stops the load and chooses nothing.
void TFormMain::TakeContentLine(bool escape) {
  if (ViewerLoading) {
    selectAfterLoad_ = selectAfterLoad_ || !escape;
    return;
  }
  CloseFindDialog();
  Viewer.FindDialogShown = false;
  Viewer.WordSearchActive = false;
  Viewer.HitColoursCleared = false;
  ShowRunPhase();
  SetStatusPanel(StatusPanel::LargeFile, "");
  // The release of a key that stepped through the viewer (F3 and the like) selects nothing.
  if (ViewerStepped) {
    return;
  }
  // Esc forgets the current file, so that the same line loads again at the next key-up; until
  // then reload has no file to open. While a search runs, the Esc is the search's: it stays
  // asked for.
  if (State.CancelRequested) {
    CurrentFilePath.clear();
    CurrentFileMembers.clear();
    ActionOpen->setEnabled(false);
    if (!SearchRunning()) {
      State.CancelRequested = false;
    }
    return;
  }
  const std::int64_t line = LineUnderCaret(RichEdit2);
  const ContentLineResult result = ResultLines.ContentResult(State.StartDirectory, line);
  if (!result.IsHit) {
    ResetContentSelection();
    return;
  }
  const std::string oldPath = CurrentFilePath;
  const bool oldBinary = CurrentFileBinary;
  const std::vector<std::string> oldMembers = std::move(CurrentFileMembers);
  ShowSelectedDirectory(result.Directory);
  CurrentFilePath = result.FilePath;
  CurrentFileBinary = result.Binary;
  CurrentFileMembers = ResultLines.Members(Pane::Contents, line);
  MarkShownResult();
  // Members of one archive share its path: only the chain tells them apart.
  if (CurrentFilePath == oldPath && CurrentFileBinary == oldBinary &&
      CurrentFileMembers == oldMembers) {
    return;
  }
  const QString name = LabelText(MemberChainName(NamePart(CurrentFilePath), CurrentFileMembers));
  SetValue(Label10, name);
  Label8->setToolTip(name);
  Label10->setToolTip(name);
  ActionOpen->setEnabled(true);
  if (!FormClosing) {
    BitBtn3Click();
    RichEdit2->setFocus();
  }
}

// The viewer empties with the selection; the hit lists and the view history stay.
void TFormMain::ResetContentSelection() {
  if (ViewerUpdateLocked) {
    ViewerUpdateLocked = false;
    RichEdit3->ResumePainting();
  }
  RichEdit3->ClearLines();
  RichEdit2->SetMarkedLine(-1);
  for (QAction* action : {ActionFindNext, ActionFindPrev, ActionIncr, ActionDecr, ActionFind}) {
    action->setEnabled(false);
  }
  SetValue(Label9, "-");
  SetValue(Label10, "-");
  Label12->setText("-");
  for (QLabel* label : {Label7, Label8, Label9, Label10}) {
    label->setToolTip("-");
  }
  Label13->setText("(0)");
  PlaceHitCounter();
  ActionDirExp->setEnabled(false);
  ActionOpen->setEnabled(false);
  SelectedDirectory.assign(1, '-');
  CurrentFilePath.clear();
  CurrentFileMembers.clear();
  Viewer.ForgetCounts();
}

// The line under the contents pane's caret names the file the viewer shows, so it keeps a mark
// the caret alone does not give once the focus has moved on. The names pane's lines load
// nothing and are not marked.
void TFormMain::MarkShownResult() {
  RichEdit2->SetMarkedLine(LineUnderCaret(RichEdit2));
}
