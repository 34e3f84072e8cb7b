// Writes a folder of PDFs with a text layer for the PDF benchmark: COUNT files of PAGES pages of
// prose each; every tenth file holds the word "Zielwort" on its last page.
// Usage: make_pdf_tree DIR [COUNT] [PAGES]
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_pdf_tree DIR [COUNT] [PAGES]\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const int count = argc > 2 ? std::atoi(argv[2]) : 500;
  const int pages = argc > 3 ? std::atoi(argv[3]) : 4;
  QDir().mkpath(dir);
  const QString line = "Bericht über das Quartal, Umsätze und Kosten der Abteilung %1, Zeile %2.";
  for (int f = 0; f < count; ++f) {
    QPdfWriter writer(QString("%1/bericht-%2.pdf").arg(dir).arg(f, 4, 10, QChar('0')));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    painter.setFont(font);
    for (int p = 0; p < pages; ++p) {
      if (p > 0) writer.newPage();
      for (int l = 0; l < 50; ++l) painter.drawText(30, 30 + 14 * l, line.arg(f).arg(p * 50 + l));
      if (p == pages - 1 && f % 10 == 0) painter.drawText(30, 760, "Hier steht das Zielwort.");
    }
  }
  return 0;
}
