// Construction of the main window: the control tree top to bottom, then the creation handler.
#include "window/form_main.h"
#include "widgets/text_pane.h"

#include <QFont>
#include <QFrame>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/find_dialog.h"
#include "widgets/form_widgets.h"

namespace {

// The window asks for the fonts it was designed with; a machine without them gets look-alikes.
void SubstituteMissingFonts() {
  QFont::insertSubstitution("Verdana", "DejaVu Sans");
  QFont::insertSubstitution("Consolas", "DejaVu Sans Mono");
}

}  // namespace

TFormMain::TFormMain(const QStringList& parameters, FileSystem& files, QString settingsLocation,
                     QWidget* parent)
    : QMainWindow(parent), Files(files), SettingsLocation(std::move(settingsLocation)) {
  SubstituteMissingFonts();
  setWindowTitle("Glimmerdex");
  setFont(PixelFont("Verdana", 13));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);

  setCentralWidget(new QWidget(this));
  CreateTopRow();
  Bevel1 = new QFrame(centralWidget());
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setFixedHeight(3);
  Panel14 = new QWidget(centralWidget());
  Panel14->setFixedHeight(8);
  CreateMainArea();
  CreateRightSide();
  CreateBottom();

  auto* column = new QVBoxLayout(centralWidget());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(Panel1);
  column->addWidget(Bevel1);
  column->addWidget(Panel14);
  column->addWidget(Splitter2, 1);
  column->addWidget(Panel6);

  CreateActions();

  TimerResize = new QTimer(this);
  TimerResize->setInterval(3);
  TimerCountExceed = new QTimer(this);
  TimerCountExceed->setInterval(kCountLimitMs);

  FindDialog1 = new TFindDialog(this);

  ConnectHandlers();
  FormCreate(parameters);
}

TFormMain::~TFormMain() {
  // The hook reads the window's state: it goes before the window does.
  delete f3Hook_;
  SetScreenCursor(kCursorDefault);
  // The panes lose the focus while the window's children go; their handlers are this window's
  // and must not run once it is being destroyed.
  for (TextPane* pane : {RichEdit1, RichEdit2, RichEdit3}) {
    pane->disconnect(this);
  }
}
