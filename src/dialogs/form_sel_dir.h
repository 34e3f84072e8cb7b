// The directory chooser: the mounted volumes, the path from the root down to the current
// directory with its subdirectories, and the current directory's files, linked as a file
// manager's panes are. It knows nothing of the main window: a directory goes in and comes back
// through ChooserDirectory.
#pragma once

#include <QDialog>
#include <string>

#include "engine/io/file_system.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The directory the chooser starts in, and after it closed the choice: the directory, or empty
// when the user cancelled.
extern std::string ChooserDirectory;

class TFormSelDir : public QDialog {
  Q_OBJECT

 public:
  // files: where the lists are read from; tests put a failing one here.
  explicit TFormSelDir(QWidget* parent = nullptr, FileSystem& files = SystemFileSystem());

  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label3;
  QListWidget* DirectoryListBox1;
  QLabel* Label2;
  QListWidget* FileListBox1;
  QLabel* Label1;
  QComboBox* DriveComboBox1;
  QFrame* Bevel1;
  QPushButton* Button1;
  QPushButton* Button2;

  // The directory list's current directory, without a separator at the end unless it is the
  // root.
  const std::string& Directory() const { return directory_; }
  // Makes directory the current one: lists, label and drive box follow. A relative directory is
  // taken from the working directory.
  void SetDirectory(const std::string& directory);

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void procEscKey(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillDrives();
  void SelectDriveOfDirectory();
  void DriveComboBox1Change(int index);
  void DirectoryListBox1Open(const QListWidgetItem* item);
  void ShowDirectoryLabel();

  FileSystem& files_;
  std::string directory_;
};
