// Wires the controls' events to the window's handlers: signals where the controls give them, an
// event filter for key presses, mouse moves and clicks of controls that have no such signals.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "dialogs/find_dialog.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

void TrackMouse(QWidget* widget, QObject* filter) {
  widget->setMouseTracking(true);
  widget->installEventFilter(filter);
}

bool Contains(const std::vector<QWidget*>& controls, const QObject* control) {
  return std::find(controls.begin(), controls.end(), control) != controls.end();
}

}  // namespace

// The controls whose keys go to the names pane's key-down handler (not cbScanTxtFile).
std::vector<QWidget*> TFormMain::NamesPaneKeyControls() const {
  return {Button1,     cbScanSubDir,  cbMatchCase,       cbWholeWord, cbLargeFiles,
          cbIgnoreZip, cbScanBinFile, cbSearchDocuments, cbRegEx};
}

// The panels whose mouse moves put the idle cursor back.
std::vector<QWidget*> TFormMain::IdleCursorPanels() const {
  return {Panel8, Panel10, Panel2, Panel23, Panel3};
}

void TFormMain::ConnectHandlers() {
  connect(Button1, &QPushButton::clicked, this, &TFormMain::Button1Click);
  connect(TimerResize, &QTimer::timeout, this, &TFormMain::TimerResizeTimer);
  connect(Splitter1, &QSplitter::splitterMoved, this, &TFormMain::Splitter1Moved);
  connect(Splitter2, &QSplitter::splitterMoved, this, &TFormMain::Splitter2Moved);
  connect(RichEdit1, &TextPane::KeyDown, this, &TFormMain::RichEdit1KeyDown);
  connect(RichEdit1, &TextPane::KeyUp, this, &TFormMain::RichEdit1KeyUp);
  connect(RichEdit2, &TextPane::KeyDown, this, &TFormMain::RichEdit2KeyDown);
  connect(RichEdit2, &TextPane::KeyDown, this, &TFormMain::NoteContentsKeyDown);
  connect(RichEdit2, &TextPane::KeyUp, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    if (!KeyUpBelongsElsewhere(key)) RichEdit2KeyUp(key, modifiers);
  });
  connect(RichEdit3, &TextPane::KeyDown, this, &TFormMain::RichEdit3KeyDown);
  connect(RichEdit1, &TextPane::FocusGained, this, &TFormMain::RichEdit1Enter);
  connect(RichEdit1, &TextPane::FocusLost, this, &TFormMain::RichEdit1Exit);
  connect(RichEdit2, &TextPane::FocusGained, this, &TFormMain::RichEdit2Enter);
  connect(RichEdit2, &TextPane::FocusLost, this, &TFormMain::RichEdit2Exit);
  connect(RichEdit1, &TextPane::MouseDown, this, &TFormMain::RichEdit1MouseDown);
  connect(RichEdit2, &TextPane::MouseDown, this, &TFormMain::RichEdit2MouseDown);
  connect(ActionOpen, &QAction::triggered, this, &TFormMain::BitBtn3Click);
  connect(cbSearchDocuments, &QCheckBox::toggled, this, &TFormMain::cbSearchDocumentsClick);
  connect(ActionFindNext, &QAction::triggered, this, &TFormMain::SpeedButtonDownClick);
  connect(ActionFindPrev, &QAction::triggered, this, &TFormMain::SpeedButtonUpClick);
  connect(ActionFind, &QAction::triggered, this, &TFormMain::SpeedButtonFindClick);
  connect(ActionIncr, &QAction::triggered, this, &TFormMain::SpeedButtonBigClick);
  connect(ActionDecr, &QAction::triggered, this, &TFormMain::SpeedButtonSmlClick);
  connect(FindDialog1, &TFindDialog::Shown, this, &TFormMain::FindDialog1Show);
  connect(FindDialog1, &TFindDialog::Find, this, &TFormMain::FindDialog1Find);
  connect(FindDialog1, &TFindDialog::Closed, this, &TFormMain::FindDialog1Close);
  connect(RichEdit3, &TextPane::FocusGained, this, &TFormMain::RichEdit3Enter);
  connect(RichEdit3, &TextPane::FocusLost, this, &TFormMain::RichEdit3Exit);
  connect(RichEdit3, &TextPane::MouseDown, this, &TFormMain::RichEdit3MouseDown);
  connect(ActionPrevRes, &QAction::triggered, this, &TFormMain::BitBtn4Click);
  connect(ActionNextRes, &QAction::triggered, this, &TFormMain::BitBtn5Click);
  connect(TimerCountExceed, &QTimer::timeout, this, &TFormMain::TimerCountExceedTimer);
  connect(ActionDirSel, &QAction::triggered, this, &TFormMain::BitBtn1Click);
  connect(ActionDirExp, &QAction::triggered, this, &TFormMain::BitBtn2Click);
  ConnectFilters();
  ConnectResultsOut();
}

// Caret positions after the panes' own handling, and the event filters of the boxes, the names
// pane's key controls and the panels that set the screen cursor.
void TFormMain::ConnectFilters() {
  // Focus, keys and clicks in a pane show its caret position once the pane has handled them.
  const std::pair<TextPane*, int> panes[] = {{RichEdit1, 1}, {RichEdit2, 2}, {RichEdit3, 3}};
  for (const auto& [pane, number] : panes) {
    const auto post = [this, number = number] { PostCaretPosition(number); };
    connect(pane, &TextPane::FocusGained, this, post);
    connect(pane, &TextPane::KeyDown, this, post);
    connect(pane, &TextPane::MouseDown, this, post);
  }

  // An editable box hands its keys to its line edit; whichever gets them first sees the filter.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3}) {
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
  }
  for (QWidget* control : NamesPaneKeyControls()) {
    control->installEventFilter(this);
  }
  TrackMouse(Label14, this);
  for (QWidget* panel : IdleCursorPanels()) {
    TrackMouse(panel, this);
  }
  TrackMouse(RichEdit2->viewport(), this);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  ResultMenuPress(watched, event);
  if (ContextMenuKey(watched, event) || ResultDragEvent(watched, event)) {
    return true;
  }
  if (watched == StatusBar1 && event->type() == QEvent::ToolTip) {
    return ShowStatusHint(static_cast<QHelpEvent*>(event));
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3}) {
      if (watched == box || watched == box->lineEdit()) {
        ComboBoxKeyDown(box, key->key(), key->modifiers());
        // The box itself never gets Enter or Esc.
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
               key->key() == Qt::Key_Escape;
      }
    }
    if (Contains(NamesPaneKeyControls(), watched)) {
      PostCaretPosition(1);
      RichEdit1KeyDown(key->key(), key->modifiers());
    }
  } else if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == ComboBox3 && !key->isAutoRepeat()) {
      ComboBox3KeyUp(key->key(), key->modifiers());
    }
  } else if (event->type() == QEvent::FocusIn) {
    // Only a focus change inside the window counts: the box's own drop-down list and the return
    // from a message box or another application hand the focus back without entering the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (watched == ComboBox3 && reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason) {
      ComboBox3Enter();
    }
  } else if (event->type() == QEvent::MouseButtonRelease && watched == Label14) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && Label14->rect().contains(mouse->position().toPoint()))
      Label14Click();
  } else if (event->type() == QEvent::MouseMove) {
    if (watched == Label14) {
      Label14MouseMove();
      // Not handed on: the panel under the label would put the idle cursor back at once.
      return true;
    }
    if (watched == RichEdit2->viewport()) {
      RichEdit2MouseMove();
    } else if (Contains(IdleCursorPanels(), watched)) {
      PanelMouseMove();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
