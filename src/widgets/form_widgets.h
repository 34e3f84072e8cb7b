// Small helpers for building and placing the main window's controls: fonts by pixel height and
// the left/width assignments the layout arithmetic is written in.
#pragma once

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QWidget>

inline QFont PixelFont(const QString& family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// A caption in bold marks the pane that has the focus; the caption grows with its text.
inline void SetBold(QLabel* label, bool bold) {
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  label->adjustSize();
}

inline void SetLeft(QWidget* widget, int left) {
  widget->move(left, widget->y());
}

inline void SetWidth(QWidget* widget, int width) {
  widget->resize(width, widget->height());
}

// Puts a control at a fixed place inside its panel, keeping the height it asks for.
inline void Place(QWidget* widget, int left, int top, int width = -1, int height = -1) {
  const QSize hint = widget->sizeHint();
  widget->setGeometry(left, top, width < 0 ? hint.width() : width,
                      height < 0 ? hint.height() : height);
}

// A picture button with its hint; the pictures come from the desktop style.
inline QPushButton* ImageButton(QWidget* parent, QStyle::StandardPixmap picture,
                                const QString& hint, int left, int top, int width, int height) {
  auto* button = new QPushButton(QApplication::style()->standardIcon(picture), QString(), parent);
  button->setToolTip(hint);
  button->setGeometry(left, top, width, height);
  return button;
}
