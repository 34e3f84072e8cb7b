// What the last run left out, by reason: after the run a hint beside the progress bars gives the
// total; its tool tip the counts in the words and order glimmerdex-cli --stats prints them, and a
// click shows them with the paths that could not be read.
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "engine/search/skip_counts.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

QString ReportText(const SkipCounts& skipped) {
  QStringList lines;
  for (const std::string& line : SkipReportLines(skipped)) lines << QString::fromStdString(line);
  return lines.join('\n');
}

}  // namespace

void TFormMain::KeepUnreadablePath(std::string_view path) {
  UnreadablePaths.emplace_back(path);
}

void TFormMain::ShowSkipped() {
  const std::int64_t total = State.Skipped.Total();
  SkipHint->setVisible(total > 0);
  SkipHint->setText(QString("<a href=\"skipped\">übersprungen: %1</a>").arg(total));
  SkipHint->setToolTip(ReportText(State.Skipped));
}

void TFormMain::SkipHintClick() {
  QDialog window(this);
  window.setWindowTitle("Übersprungen");
  auto* text = new QPlainTextEdit(&window);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QString report = ReportText(State.Skipped);
  if (!UnreadablePaths.empty()) {
    report += "\n\nnicht lesbar:";
    for (const std::string& path : UnreadablePaths) report += '\n' + TextPane::DisplayText(path);
  }
  text->setPlainText(report);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
  connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(text);
  layout->addWidget(buttons);
  window.resize(560, 320);
  window.exec();
}
