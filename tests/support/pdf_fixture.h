// PDFs written by the toolkit for tests: one page per text, with a text layer, or with the text
// only as a picture, so that the PDF has no text layer.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <string>

inline std::string PdfOf(const QStringList& pages, bool pictures = false) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  QPainter painter(&writer);
  QFont font("DejaVu Sans");
  font.setPixelSize(14);
  painter.setFont(font);
  for (qsizetype i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    if (pictures) {
      QImage image(400, 40, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter imagePainter(&image);
      imagePainter.setFont(font);
      imagePainter.drawText(10, 25, pages[i]);
      imagePainter.end();
      painter.drawImage(QPoint(40, 40), image);
    } else {
      painter.drawText(40, 60, pages[i]);
    }
  }
  painter.end();
  return buffer.data().toStdString();
}
