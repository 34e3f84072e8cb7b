// Construction and handlers of the information window, and the browser launch.
#include "dialogs/form_info.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "engine/launch/program_start.h"
#include "platform/app_version.h"
#include "widgets/form_widgets.h"
#include "widgets/message_box.h"
#include "widgets/screen_cursor.h"

const std::string SiteAddress = GLIMMERDEX_SITE_ADDRESS;

BrowserPathList BrowserPaths;

namespace {

constexpr char kMakerName[] = "Glimmerdex-Team";
constexpr char kReleaseDate[] = "15.05.2024";

// The outer size of 446 x 257 less the frame and caption of the window it was designed in.
constexpr int kClientWidth = 438;
constexpr int kClientHeight = 223;

// The label is sized to its text only here, so code that changes the text later must call
// adjustSize again, as FormCreate does for Label1.
QLabel* MakeLabel(QWidget* parent, const QString& text, int pixels, const QColor& colour, int left,
                  int top) {
  auto* label = new QLabel(text, parent);
  label->setFont(PixelFont("Verdana", pixels));
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colour);
  label->setPalette(colours);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// The link labels keep their right edge: a longer address grows to the left, into free space.
void AlignRight(QLabel* label, int right) {
  label->adjustSize();
  // The width must be current before this subtraction: with a right edge of 412, a label 120
  // pixels wide moves to x = 292.
  label->move(right - label->width(), label->y());
}

}  // namespace

// Refills the shared BrowserPaths that Label3Click reads. FormCreate calls this each time a window
// is built, so the lookup has run before a click can arrive.
void FindBrowser() {
  LookUpBrowsers(BrowserPaths, SearchPath());
}

// Every control gets the window as its parent and is destroyed with it. FormCreate has to come
// after Label1 is made, because it writes to that label.
TFormInfo::TFormInfo(QWidget* owner) : QDialog(owner) {
  QFont::insertSubstitution("MS Sans Serif", "DejaVu Sans");
  setWindowTitle("Information");
  setFont(PixelFont("MS Sans Serif", 11));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  setFixedSize(kClientWidth, kClientHeight);
  // Without tracking, Qt reports mouse moves only while a button is held, and the cursor would not
  // change on mere hovering.
  setMouseTracking(true);

  Label1 = MakeLabel(this, "Glimmerdex v", 21, Qt::blue, 128, 32);
  Label2 = MakeLabel(this, "Freeware-Tool für Dateisuche", 16, Qt::blue, 89, 72);
  Label3 = MakeLabel(this, QString::fromStdString(SiteAddress), 13, Qt::blue, 302, 130);
  // The left position of 302 given above is provisional; what holds is the right edge at 412.
  AlignRight(Label3, 302 + 110);
  Label5 = MakeLabel(this, kMakerName, 11, Qt::blue, 322, 148);
  AlignRight(Label5, 322 + 89);
  // A QLabel has no clicked signal, so eventFilter watches both labels for clicks as well as for
  // moves.
  for (QLabel* link : {Label3, Label5}) {
    link->setMouseTracking(true);
    link->installEventFilter(this);
  }
  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(8, 169, 414, 2);
  Button1 = new QPushButton("&schließen", this);
  Button1->setFont(PixelFont("Verdana", 11));
  Button1->setGeometry(333, 182, 83, 25);
  connect(Button1, &QPushButton::clicked, this, &TFormInfo::Button1Click);
  Label4 = MakeLabel(this, kReleaseDate, 11, Qt::black, 9, 202);

  // With no primary screen the window is simply not positioned here. On an available area of 1920
  // x 1040 at the origin, the centres (959, 519) and (218, 111) put it at (741, 408).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  FormCreate();
}

void TFormInfo::FormCreate() {
  FindBrowser();
  Label1->setText("Glimmerdex v" + AppVersion);
  Label1->adjustSize();
}

void TFormInfo::Button1Click() {
  close();
}

void TFormInfo::Label3Click() {
  // The first browser that starts ends the method, so the message below appears only after every
  // launch has failed.
  for (Browser browser : kBrowserLaunchOrder) {
    if (StartDetached(PathOf(BrowserPaths, browser), {SiteAddress})) return;
  }
  const QString address = QString::fromStdString("http://" + SiteAddress);
  const QString text =
      "Konnte keinen Internet Browser finden!\ngeprüfte Browser: Internet Explorer / Chrome / "
      "Firefox / Opera\n\nDie Seite " +
      address +
      " konnte nicht geladen werden!\nFalls Sie einen anderen Browser benutzen, starten Sie diesen "
      "bitte manuell und laden dann die Seite " +
      address;
  AskWithMessageBox(this, QMessageBox::Information, "Information", text, QMessageBox::Ok);
}

void TFormInfo::Label3MouseMove() {
  SetScreenCursor(kCursorHandPoint);
}

void TFormInfo::FormMouseMove() {
  SetScreenCursor(kCursorDefault);
}

bool TFormInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3 || watched == Label5) {
    if (event->type() == QEvent::MouseMove) {
      Label3MouseMove();
      // Not handed on: the window's own handler would put the arrow back at once.
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const auto* label = static_cast<QLabel*>(watched);
      // Qt sends the release to the label that was pressed even if the pointer has since left it.
      // Testing the label's own rectangle lets the user abandon a click by dragging off.
      if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
        Label3Click();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormInfo::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove();
  QDialog::mouseMoveEvent(event);
}
