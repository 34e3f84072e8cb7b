// The left side of the main area: the names pane above, the contents pane below, each under its
// caption bar, with Splitter1 between them and Splitter2 towards the viewer side.
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "widgets/form_widgets.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

QSplitter* BevelledSplitter(Qt::Orientation orientation, QWidget* parent) {
  auto* splitter = new QSplitter(orientation, parent);
  splitter->setHandleWidth(3);
  splitter->setChildrenCollapsible(false);
  return splitter;
}

// A caption bar 24 pixels high whose label focuses the pane below it.
QWidget* CaptionBar(QWidget* parent, const QString& caption, QWidget* pane, QLabel*& label) {
  auto* bar = new QWidget(parent);
  bar->setFixedHeight(24);
  label = new QLabel(caption, bar);
  label->setBuddy(pane);
  Place(label, 12, 6);
  return bar;
}

TextPane* ResultPane(QWidget* parent) {
  auto* pane = new TextPane(parent);
  pane->setFont(PixelFont("Verdana", 11));
  return pane;
}

}  // namespace

void TFormMain::CreateMainArea() {
  Splitter2 = BevelledSplitter(Qt::Horizontal, centralWidget());
  Panel4 = new QWidget(Splitter2);
  Splitter1 = BevelledSplitter(Qt::Vertical, Panel4);
  auto* leftColumn = new QVBoxLayout(Panel4);
  leftColumn->setContentsMargins(0, 0, 0, 0);
  leftColumn->addWidget(Splitter1);

  Panel11 = new QWidget(Splitter1);
  RichEdit1 = ResultPane(Panel11);
  Panel5 = CaptionBar(Panel11, "gefu&nden in Dateinamen / Verzeichnisnamen:", RichEdit1, Label3);
  auto* namesColumn = new QVBoxLayout(Panel11);
  namesColumn->setContentsMargins(0, 0, 0, 0);
  namesColumn->setSpacing(0);
  namesColumn->addWidget(Panel5);
  auto* namesRow = new QHBoxLayout;
  namesRow->setContentsMargins(12, 0, 12, 5);
  namesRow->addWidget(RichEdit1);
  namesColumn->addLayout(namesRow, 1);

  Panel12 = new QWidget(Splitter1);
  RichEdit2 = ResultPane(Panel12);
  Panel10 = CaptionBar(Panel12, "ge&funden in Dateien:", RichEdit2, Label4);
  Panel2 = new QWidget(Panel12);
  Panel2->setFixedWidth(12);
  Panel3 = new QWidget(Panel12);
  Panel3->setFixedWidth(12);
  auto* contentsColumn = new QVBoxLayout(Panel12);
  contentsColumn->setContentsMargins(0, 0, 0, 0);
  contentsColumn->setSpacing(0);
  contentsColumn->addWidget(Panel10);
  auto* contentsRow = new QHBoxLayout;
  contentsRow->setSpacing(0);
  contentsRow->addWidget(Panel2);
  contentsRow->addWidget(RichEdit2, 1);
  contentsRow->addWidget(Panel3);
  contentsColumn->addLayout(contentsRow, 1);

  // Growing the window grows the contents pane; the names pane keeps its height.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({290, 290});
}
