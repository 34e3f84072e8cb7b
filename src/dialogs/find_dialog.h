// The in-file find dialog: modeless, with the controls of the platform's German find dialog. It
// keeps its text and direction between openings and only reports: shown, find, closed.
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFindDialog(QWidget* parent);

  QString FindText() const;
  bool Down() const;  // direction "Nach unten"
  // The dialog's match-case and whole-word boxes: shown greyed when off, as the main window's own
  // options decide the count.
  void SetOptionBoxesEnabled(bool enabled);
  // Opens the dialog with its frame inside `area` (screen coordinates, as the keepClear
  // rectangles), at the first of the area's corners, top right, bottom right, top left, bottom
  // left, where the frame covers none of keepClear, and on the screen; an open dialog is only
  // brought to the front.
  void Execute(const QRect& area, const QList<QRect>& keepClear);
  // Moves the open dialog by the same rule once its frame covers one of keepClear.
  void KeepClear(const QRect& area, const QList<QRect>& keepClear);

  QLineEdit* Edit;
  QRadioButton* UpButton;
  QRadioButton* DownButton;
  QCheckBox* WholeWordBox;
  QCheckBox* MatchCaseBox;
  QPushButton* FindNextButton;
  QPushButton* CancelButton;

 signals:
  void Shown();
  void Find();
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QRect FramePlace(const QRect& area, const QList<QRect>& keepClear, const QSize& frame) const;
};
