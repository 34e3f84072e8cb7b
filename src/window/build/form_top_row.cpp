// The top row: the search inputs, the location and the search options on the left, the start
// button, the two file kind options, the pattern option and the info label on the right.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "widgets/form_widgets.h"
#include "window/form_main.h"

namespace {

QCheckBox* OptionBox(QWidget* parent, const QString& caption, const QString& hint, int left,
                     int top, bool checked) {
  auto* box = new QCheckBox(caption, parent);
  box->setToolTip(hint);
  box->setFont(PixelFont("Verdana", 11));
  box->setChecked(checked);
  Place(box, left, top);
  return box;
}

QComboBox* HistoryBox(QWidget* parent, const QString& hint, int left, int top, int width) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  // The list is the search history: Enter starts a search instead of adding an item, and typed
  // text stays as typed.
  box->setInsertPolicy(QComboBox::NoInsert);
  // Making the box editable gives it a completer of its own, so this has to follow setEditable.
  box->setCompleter(nullptr);
  box->setToolTip(hint);
  Place(box, left, top, width);
  return box;
}

QLabel* Caption(QWidget* parent, const QString& text, const QString& hint, int left, int top,
                QWidget* focusTarget) {
  auto* label = new QLabel(text, parent);
  label->setToolTip(hint);
  // The letter marked with an ampersand in a label moves the focus only through a buddy, so the
  // target must be created before its caption.
  label->setBuddy(focusTarget);
  Place(label, left, top);
  return label;
}

}  // namespace

void TFormMain::CreateTopRow() {
  Panel1 = new QFrame(centralWidget());
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setFixedHeight(123);
  Panel9 = new QWidget(Panel1);
  Panel8 = new QWidget(Panel1);
  Panel8->setFixedWidth(287);
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);
  row->addWidget(Panel9, 1);
  row->addWidget(Panel8);
  CreateStartColumn();
  CreateSearchInputs();
  // The documents option is one more under the design's five: the row grows to hold it whole.
  const int frame = Panel1->frameWidth() + row->contentsMargins().bottom();
  Panel1->setFixedHeight(
      std::max(Panel1->minimumHeight(), cbSearchDocuments->geometry().bottom() + 1 + 2 * frame));
}

// Panel8: the start button, the file kind and pattern options, the info label.
void TFormMain::CreateStartColumn() {
  Button1 = new QPushButton("&Suche starten", Panel8);
  Button1->setToolTip("nach Suchtext suchen (Abbruch mit Esc)");
  Place(Button1, 50, 18, 170, 25);
  cbScanTxtFile =
      OptionBox(Panel8, "in &Textdateien suchen", "Suchtext in Textdateien suchen", 50, 60, true);
  cbScanBinFile = OptionBox(Panel8, "in &Binärdateien (*) suchen",
                            "Suchtext in Binärdateien suchen (z.B. Word, Excel)", 50, 80, false);
  cbRegEx = OptionBox(Panel8, "reguläre &Ausdrücke",
                      "Suchtexte als reguläre Ausdrücke lesen (z.B. fehler\\d+)", 50, 100, false);
  Label14 = new QLabel("info", Panel8);
  QFont linkFont = PixelFont("Verdana", 11);
  linkFont.setUnderline(true);
  Label14->setFont(linkFont);
  QPalette linkColours = Label14->palette();
  linkColours.setColor(QPalette::WindowText, Qt::blue);
  Label14->setPalette(linkColours);
  Place(Label14, 251, 104);
}

// Panel9: the search texts, the location, the view history buttons and the search options.
void TFormMain::CreateSearchInputs() {
  ComboBox1 = HistoryBox(Panel9, "primärer Suchtext", 115, 28, 290);
  ComboBox2 = HistoryBox(Panel9, "nachfolgender Suchtext", 420, 28, 160);
  ComboBox3 = HistoryBox(Panel9, "Startverzeichnis für die Suche", 115, 65, 487);
  Label1 = Caption(Panel9, "Su&chtext(e):", "Suchtext: Textvorkommen in Dateien oder Dateinamen",
                   19, 31, ComboBox1);
  Label2 =
      Caption(Panel9, "Suche &in:", "Suche in: Suche in diesem Verzeichnis oder diesen Dateien", 19,
              68, ComboBox3);
  BitBtn4 = ImageButton(Panel9, QStyle::SP_ArrowBack, "zeige vorheriges Ergebnis", 590, 27, 25, 25);
  BitBtn5 =
      ImageButton(Panel9, QStyle::SP_ArrowForward, "zeige nächstes Ergebnis", 622, 27, 25, 25);
  BitBtn1 = ImageButton(Panel9, QStyle::SP_DirOpenIcon, "Verzeichnis wählen", 614, 65, 33, 25);

  cbScanSubDir = OptionBox(Panel9, "in &Unterverzeichnissen suchen",
                           "Unterverzeichnisse berücksichtigen", 690, 12, true);
  cbMatchCase = OptionBox(Panel9, "G&roß/Kleinschreibung", "Groß/Kleinschreibung berücksichtigen",
                          690, 32, false);
  cbWholeWord =
      OptionBox(Panel9, "gan&zes Wort", "nur exakte Treffer (ganzes Wort) finden", 690, 52, false);
  cbLargeFiles = OptionBox(Panel9, "in Dateien größer 25MB suchen",
                           "große Dateien sind normalerweise Binärdateien", 690, 72, false);
  cbIgnoreZip = OptionBox(Panel9, "zip, pdf und docx/xlsx/pptx ignorieren",
                          "diese Dateien enthalten keinen Klartext => ignorieren", 690, 92, true);
  cbSearchDocuments = OptionBox(
      Panel9, "in Archiven und &Dokumenten suchen",
      "Text in Archiven (zip, 7z, tar, gz ...) und Dokumenten (docx, xlsx, pptx, odt, epub, "
      "pdf) suchen",
      690, 112, false);
}
