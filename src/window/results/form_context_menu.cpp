// The context menus: on the result panes for the files of the lines under the mouse or selected,
// and for all results; on the viewer for its text and its file. The keyboard opens them at the
// caret with Shift+F10 or the menu key.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "engine/search/result_lines.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/results/chosen_lines.h"

namespace {

bool IsMenuKey(const QKeyEvent* key) {
  // The keypad flag is dropped before the exact comparison; any other extra modifier, as in
  // Ctrl+Shift+F10, makes the key no menu key.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Where the platform turns the menu key into a context menu event of its own (X11), that event
// comes at the middle of the pane, not at the caret.
bool AsksForKeyboardMenu(const QEvent* event) {
  if (event->type() == QEvent::KeyPress) return IsMenuKey(static_cast<const QKeyEvent*>(event));
  return event->type() == QEvent::ContextMenu &&
         static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
}

// The viewer's selection as the text it shows: its lines broken by line feeds.
QString SelectedText(const TextPane* pane) {
  const std::string_view text = pane->Text();
  // The selection's start and length count bytes of the pane's text, so the cut is made before any
  // conversion to QString.
  std::string_view selected = text.substr(static_cast<std::size_t>(pane->SelStart()),
                                          static_cast<std::size_t>(pane->SelLength()));
  QString shown;
  for (;;) {
    const auto cut = selected.find("\r\n");
    // Each piece between line breaks is converted by itself: "a\r\nb" becomes "a", a line feed,
    // "b". Without a further break, cut is npos, substr takes all that is left and the loop ends;
    // an empty selection ends in the first round with an empty string.
    shown += TextPane::DisplayText(selected.substr(0, cut));
    if (cut == std::string_view::npos) return shown;
    shown += '\n';
    selected.remove_prefix(cut + 2);
  }
}

}  // namespace

// Must run once, after the panes exist: a second call would connect the signals again, and each
// request would open its menu twice.
void TFormMain::ConnectResultsOut() {
  const std::pair<TextPane*, void (TFormMain::*)(const QPoint&)> menus[] = {
      {RichEdit1, &TFormMain::RichEdit1ContextMenu},
      {RichEdit2, &TFormMain::RichEdit2ContextMenu},
      {RichEdit3, &TFormMain::RichEdit3ContextMenu}};
  for (const auto& [pane, handler] : menus) {
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this, handler);
    // Key presses reach the pane itself, mouse events its viewport; so the filter sits on the
    // panes for the menu keys and on the two result viewports for drags.
    pane->installEventFilter(this);
  }
  for (TextPane* pane : {RichEdit1, RichEdit2}) pane->viewport()->installEventFilter(this);
  connect(SkipHint, &QLabel::linkActivated, this, &TFormMain::SkipHintClick);
}

bool TFormMain::ContextMenuKey(QObject* watched, const QEvent* event) {
  if (!AsksForKeyboardMenu(event)) return false;
  if (watched == RichEdit1) {
    ShowResultMenu(RichEdit1, Pane::Names, CaretLines(RichEdit1), CaretPoint(RichEdit1));
  } else if (watched == RichEdit2) {
    ShowResultMenu(RichEdit2, Pane::Contents, CaretLines(RichEdit2), CaretPoint(RichEdit2));
  } else if (watched == RichEdit3) {
    RichEdit3ContextMenu(CaretPoint(RichEdit3));
  } else {
    return false;
  }
  return true;
}

// A right-click chooses the clicked line as a left-click does, before the pane reports the
// press, so the header, the file shown and the menu all take that line. On selected lines it
// keeps the selection: the menu acts on all of them.
void TFormMain::ResultMenuPress(QObject* watched, const QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return;
  const auto* mouse = static_cast<const QMouseEvent*>(event);
  TextPane* pane = watched == RichEdit1->viewport()   ? RichEdit1
                   : watched == RichEdit2->viewport() ? RichEdit2
                                                      : nullptr;
  if (pane == nullptr || mouse->button() != Qt::RightButton) return;
  const QPoint point = mouse->position().toPoint();
  const std::int64_t line = LineAt(pane, point);
  if (line < 0 || ChosenLines(pane, line).size() > 1) return;
  pane->SetSelStart(pane->PositionAt(point, false));
}

void TFormMain::RichEdit1ContextMenu(const QPoint& position) {
  // The position is in viewport coordinates, as LineAt expects. Below the last line LineAt gives
  // -1, so no lines are chosen and the file entries are disabled, while those for all results can
  // still be used.
  ShowResultMenu(RichEdit1, Pane::Names, ChosenLines(RichEdit1, LineAt(RichEdit1, position)),
                 position);
}

void TFormMain::RichEdit2ContextMenu(const QPoint& position) {
  ShowResultMenu(RichEdit2, Pane::Contents, ChosenLines(RichEdit2, LineAt(RichEdit2, position)),
                 position);
}

// The entries for files act on the real paths of the chosen hit lines; the others on both panes.
// The paths are taken when an entry is chosen, inside exec(): a menu over millions of selected
// lines opens without gathering them.
void TFormMain::ShowResultMenu(TextPane* pane, Pane which, const std::vector<std::int64_t>& lines,
                               const QPoint& position) {
  const bool anyPath = AnyPath(ResultLines, which, lines);
  const bool anyResults = RichEdit1->LineCount() > 0 || RichEdit2->LineCount() > 0;
  QMenu menu(this);
  menu.addAction("Datei öffnen", this, [&] { OpenFiles(PathsOf(ResultLines, which, lines)); })
      ->setEnabled(anyPath);
  menu.addAction("Enthaltenden Ordner öffnen", this,
                 [&] { ShowInFileManager(PathsOf(ResultLines, which, lines)); })
      ->setEnabled(anyPath);
  menu.addAction("Pfad kopieren", this, [&] { CopyPaths(which, lines); })->setEnabled(anyPath);
  menu.addSeparator();
  menu.addAction("Alle Ergebnisse kopieren", this, &TFormMain::CopyAllResults)
      ->setEnabled(anyResults);
  menu.addAction("Ergebnisse speichern unter...", this, &TFormMain::SaveAllResults)
      ->setEnabled(anyResults);
  menu.exec(pane->viewport()->mapToGlobal(position));
}

void TFormMain::RichEdit3ContextMenu(const QPoint& position) {
  QMenu menu(this);
  // The selection is read when the entry is triggered, not when the menu is built.
  menu.addAction("Kopieren", this,
                 [this] { QApplication::clipboard()->setText(SelectedText(RichEdit3)); })
      ->setEnabled(RichEdit3->SelLength() > 0);
  menu.addAction("Alles markieren", this,
                 [this] {
                   RichEdit3->SetSelection(
                       0, static_cast<decltype(RichEdit3->SelLength())>(RichEdit3->Text().size()));
                 })
      ->setEnabled(RichEdit3->LineCount() > 0);
  menu.addSeparator();
  // Both tests are needed: Esc in the contents pane can clear the current path while ActionOpen
  // stays enabled.
  menu.addAction("Datei öffnen", this, [this] { OpenFiles({ViewedFilePath()}); })
      ->setEnabled(ActionOpen->isEnabled() && !ViewedFilePath().empty());
  menu.exec(RichEdit3->viewport()->mapToGlobal(position));
}

// For a binary file CurrentFilePath ends in kBinaryMarker, which is no part of the name on disk
// and is cut off here: with a marker of 9 bytes, a path of 30 keeps its first 21. This relies on
// CurrentFileBinary being set together with the path; the empty path is handled first because
// clearing the path leaves the flag as it was.
std::string TFormMain::ViewedFilePath() const {
  if (CurrentFilePath.empty()) return {};
  if (!CurrentFileBinary) return CurrentFilePath;
  return CurrentFilePath.substr(0, CurrentFilePath.size() - kBinaryMarker.size());
}
