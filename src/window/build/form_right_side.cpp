// The right side of the main area: the selected result's directory and file, the current file
// with its hit counter and the viewer tools, and the viewer itself.
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/form_widgets.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

constexpr int kCaptionGap = 6;

QLabel* SmallLabel(QWidget* parent, const QString& caption, int left, int top) {
  auto* label = new QLabel(caption, parent);
  label->setFont(PixelFont("Verdana", 11));
  Place(label, left, top);
  return label;
}

QToolButton* SpeedButton(QWidget* parent, const QString& caption, const QString& hint, int left) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setToolTip(hint);
  button->setGeometry(left, 8, 25, 25);
  return button;
}

}  // namespace

void TFormMain::CreateRightSide() {
  Panel15 = new QWidget(Splitter2);

  Panel18 = new QWidget(Panel15);
  Panel18->setFixedHeight(61);
  BitBtn2 = ImageButton(Panel18, QStyle::SP_DirIcon, "Explorer an diesem Verzeichnis öffnen", 12,
                        14, 32, 32);
  Label7 = SmallLabel(Panel18, "Verzeichnis:", 56, 14);
  Label8 = SmallLabel(Panel18, "Datei:", 56, 34);
  Panel30 = new QWidget(Panel18);
  Label9 = SmallLabel(Panel30, "-", 0, 14);
  Label10 = SmallLabel(Panel30, "-", 0, 34);
  auto* resultRow = new QHBoxLayout(Panel18);
  resultRow->setContentsMargins(140, 0, 8, 0);
  resultRow->addWidget(Panel30);

  CreateViewerHeader();

  RichEdit3 = new TextPane(Panel15);
  RichEdit3->setFont(PixelFont("Consolas", 13));
  Label11->setBuddy(RichEdit3);

  auto* viewerColumn = new QVBoxLayout(Panel15);
  viewerColumn->setContentsMargins(0, 0, 0, 0);
  viewerColumn->setSpacing(0);
  viewerColumn->addWidget(Panel18);
  viewerColumn->addWidget(Panel19);
  viewerColumn->addWidget(RichEdit3, 1);

  // Growing the window grows the left side; the re-layout then restores the viewer's share.
  Splitter2->setStretchFactor(0, 1);
  Splitter2->setStretchFactor(1, 0);
}

// The current file's name with its hit counter, the reload button and the viewer's tools.
void TFormMain::CreateViewerHeader() {
  Panel19 = new QWidget(Panel15);
  Panel19->setFixedHeight(41);
  BitBtn3 =
      ImageButton(Panel19, QStyle::SP_BrowserReload, "Aktuelle Datei neu laden", 12, 8, 25, 25);
  Label11 = new QLabel("Aktu&elle Datei:", Panel19);
  Place(Label11, 45, 13);
  Panel35 = new QWidget(Panel19);
  Label12 = new QLabel("-", Panel35);
  Label12->setFont(PixelFont("Verdana", 13));
  QPalette teal = Label12->palette();
  teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
  Label12->setPalette(teal);
  Place(Label12, 0, 13);
  Label13 = SmallLabel(Panel35, "(0)", 0, 15);
  PlaceHitCounter();
  Panel36 = new QWidget(Panel19);
  Panel36->setFixedWidth(166);
  SpeedButtonBig = SpeedButton(Panel36, "A+", "Schriftgröße +", 8);
  SpeedButtonSml = SpeedButton(Panel36, "A-", "Schriftgröße -", 38);
  SpeedButtonFind =
      SpeedButton(Panel36, "?", "Nach anderem Text in der geöffneten Datei suchen", 68);
  SpeedButtonDown = SpeedButton(Panel36, "▼", "Suche nächstes Vorkommen", 98);
  SpeedButtonUp = SpeedButton(Panel36, "▲", "Suche vorhergehendes Vorkommen", 128);
  // The current file's name starts right of the caption, also of the caption in bold, which it
  // is while the viewer has the focus.
  QFont boldCaption = Label11->font();
  boldCaption.setBold(true);
  const int captionEnd =
      Label11->x() + QFontMetrics(boldCaption).horizontalAdvance(Label11->text().remove('&'));
  auto* fileRow = new QHBoxLayout(Panel19);
  fileRow->setContentsMargins(std::max(150, captionEnd + kCaptionGap), 0, 0, 0);
  fileRow->setSpacing(0);
  fileRow->addWidget(Panel35, 1);
  fileRow->addWidget(Panel36);
}
