// Construction and handlers of the directory chooser.
#include "dialogs/form_sel_dir.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/virtual_file_systems.h"
#include "widgets/form_widgets.h"
#include "widgets/label_text.h"

std::string ChooserDirectory;

namespace {

constexpr int kItemHeight = 16;
constexpr int kIndent = 10;
constexpr int kPathRole = Qt::UserRole;       // the entry's full path, as bytes
constexpr int kLevelRole = Qt::UserRole + 1;  // its depth in the directory list

// Rows of one height, each indented by its depth: the directory list shows the path from the
// root down as a staircase, the subdirectories one step further in.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->rect.setLeft(option->rect.left() + Indent(index));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width() + Indent(index), kItemHeight};
  }

 private:
  static int Indent(const QModelIndex& index) { return index.data(kLevelRole).toInt() * kIndent; }
};

QListWidget* MakeList(QWidget* parent, int left, int top, int width, int height) {
  auto* list = new QListWidget(parent);
  list->setGeometry(left, top, width, height);
  list->setItemDelegate(new RowDelegate(list));
  list->setUniformItemSizes(true);
  list->setIconSize(QSize(kItemHeight - 2, kItemHeight - 2));
  return list;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int left, int top) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(left, top, 75, 25);
  // Neither button is the window's default: Enter in a list must not close the window.
  button->setAutoDefault(false);
  return button;
}

QListWidgetItem* AddEntry(QListWidget* list, const std::string& path, std::string_view name,
                          QStyle::StandardPixmap icon, int level) {
  auto* item = new QListWidgetItem(list->style()->standardIcon(icon), LabelText(name), list);
  item->setData(kPathRole, QByteArray::fromStdString(path));
  item->setData(kLevelRole, level);
  return item;
}

std::string PathOf(const QVariant& data) {
  return data.toByteArray().toStdString();
}

// root holds path: it is path itself or one of its parents.
bool Holds(const std::string& root, const std::string& path) {
  if (!path.starts_with(root)) return false;
  return root.size() == path.size() || root.back() == kPathSeparator ||
         path[root.size()] == kPathSeparator;
}

// A relative path names a place below the working directory, as it does for the search.
std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path.front() == kPathSeparator) return path;
  std::error_code error;
  return std::filesystem::current_path(error).native() + kPathSeparator + path;
}

// The names between the separators, without empty and "." parts.
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= path.size()) {
    auto cut = path.find(kPathSeparator, from);
    if (cut == std::string::npos) cut = path.size();
    std::string part = path.substr(from, cut - from);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    from = cut + 1;
  }
  return parts;
}

}  // namespace

TFormSelDir::TFormSelDir(QWidget* parent, FileSystem& files)
    : QDialog(parent, Qt::Tool), files_(files) {
  setWindowTitle("Verzeichnis auswählen");
  setFont(PixelFont("Verdana", 11));
  setFixedSize(572, 357);

  Label4 = MakeLabel(this, "Verzeichnisname:", 16, 9);
  Label5 = new QLabel(this);
  Label5->setGeometry(16, 30, 540, QFontMetrics(font()).height());
  Label3 = MakeLabel(this, "&Verzeichnisse:", 16, 68);
  DirectoryListBox1 = MakeList(this, 16, 87, 281, 212);
  Label3->setBuddy(DirectoryListBox1);
  Label2 = MakeLabel(this, "&Dateien: (*.*)", 312, 68);
  FileListBox1 = MakeList(this, 312, 87, 241, 164);
  Label2->setBuddy(FileListBox1);
  Label1 = MakeLabel(this, "&Laufwerke:", 312, 260);
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setGeometry(312, 278, 241, std::max(19, DriveComboBox1->sizeHint().height()));
  Label1->setBuddy(DriveComboBox1);
  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(8, 310, 554, 2);
  Button1 = MakeButton(this, "&ok", 391, 322);
  Button2 = MakeButton(this, "a&bbrechen", 479, 322);

  connect(Button1, &QPushButton::clicked, this, &TFormSelDir::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormSelDir::Button2Click);
  connect(DriveComboBox1, &QComboBox::activated, this, &TFormSelDir::DriveComboBox1Change);
  connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this,
          &TFormSelDir::DirectoryListBox1Open);
  for (QWidget* control : std::initializer_list<QWidget*>{Button1, Button2, DriveComboBox1,
                                                          FileListBox1, DirectoryListBox1}) {
    control->installEventFilter(this);
  }

  FillDrives();
  FormCreate();
  DirectoryListBox1->setFocus();
}

void TFormSelDir::FormCreate() {
  SetDirectory(ChooserDirectory);
}

void TFormSelDir::SetDirectory(const std::string& directory) {
  const std::vector<std::string> parts = PathParts(AbsolutePath(directory));
  directory_ = std::string(1, kPathSeparator);
  for (std::size_t at = 0; at < parts.size(); ++at) {
    if (at > 0) directory_ += kPathSeparator;
    directory_ += parts[at];
  }

  // An unreadable or vanished directory lists as empty.
  const DirListing listing = files_.ListDirectory(directory_);

  DirectoryListBox1->clear();
  std::string path(1, kPathSeparator);
  QListWidgetItem* current = AddEntry(DirectoryListBox1, path, path, QStyle::SP_DirOpenIcon, 0);
  for (std::size_t at = 0; at < parts.size(); ++at) {
    if (at > 0) path += kPathSeparator;
    path += parts[at];
    current = AddEntry(DirectoryListBox1, path, parts[at], QStyle::SP_DirOpenIcon,
                       static_cast<int>(at) + 1);
  }
  FileListBox1->clear();
  const std::string prefix = directory_.size() == 1 ? directory_ : directory_ + kPathSeparator;
  for (const DirEntry& entry : listing.Entries) {
    if (entry.Kind == EntryKind::Directory) {
      AddEntry(DirectoryListBox1, prefix + entry.Name, entry.Name, QStyle::SP_DirClosedIcon,
               static_cast<int>(parts.size()) + 1);
    } else if (entry.Kind == EntryKind::File) {
      AddEntry(FileListBox1, prefix + entry.Name, entry.Name, QStyle::SP_FileIcon, 0);
    }
  }
  DirectoryListBox1->setCurrentItem(current);
  DirectoryListBox1->scrollToItem(current);

  ShowDirectoryLabel();
  SelectDriveOfDirectory();
}

// A long path keeps its beginning and its end.
void TFormSelDir::ShowDirectoryLabel() {
  Label5->setText(
      Label5->fontMetrics().elidedText(LabelText(directory_), Qt::ElideMiddle, Label5->width()));
}

// The mounted volumes but those of the kernel's virtual file systems and those whose root is no
// directory (a file mounted on a file, as in containers), each root once, in byte order.
void TFormSelDir::FillDrives() {
  std::vector<std::pair<std::string, QString>> drives;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() ||
        IsVirtualFileSystemType(volume.fileSystemType().toStdString()))
      continue;
    const std::string root = QFile::encodeName(volume.rootPath()).toStdString();
    if (!files_.IsDirectory(root)) continue;
    QString text = LabelText(root);
    if (!volume.name().isEmpty()) text += " [" + volume.name() + "]";
    drives.emplace_back(root, text);
  }
  std::sort(drives.begin(), drives.end());
  drives.erase(std::unique(drives.begin(), drives.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               drives.end());
  for (const auto& [root, text] : drives) {
    DriveComboBox1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), text,
                            QByteArray::fromStdString(root));
  }
}

// The volume that holds the current directory is the one with the longest root above it.
void TFormSelDir::SelectDriveOfDirectory() {
  int best = -1;
  std::size_t bestLength = 0;
  for (int index = 0; index < DriveComboBox1->count(); ++index) {
    const std::string root = PathOf(DriveComboBox1->itemData(index));
    if (Holds(root, directory_) && (best < 0 || root.size() > bestLength)) {
      best = index;
      bestLength = root.size();
    }
  }
  DriveComboBox1->setCurrentIndex(best);
}

// A volume that went away while the window was open is dropped from the box; the lists stay.
void TFormSelDir::DriveComboBox1Change(int index) {
  const std::string root = PathOf(DriveComboBox1->itemData(index));
  if (!files_.IsDirectory(root)) {
    DriveComboBox1->removeItem(index);
    SelectDriveOfDirectory();
    return;
  }
  SetDirectory(root);
}

// A directory that vanished since it was listed is not entered; the current one is listed anew.
void TFormSelDir::DirectoryListBox1Open(const QListWidgetItem* item) {
  if (item == nullptr) return;
  const std::string path = PathOf(item->data(kPathRole));
  SetDirectory(files_.IsDirectory(path) ? path : directory_);
}

void TFormSelDir::Button1Click() {
  ChooserDirectory = directory_;
  accept();
}

void TFormSelDir::Button2Click() {
  ChooserDirectory.clear();
  reject();
}

void TFormSelDir::procEscKey(int key) {
  if (key != Qt::Key_Escape) return;
  ChooserDirectory.clear();
  reject();
}

bool TFormSelDir::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Escape) {
    procEscKey(key);
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter works on what has the focus: it opens the selected directory or presses the button.
    if (watched == DirectoryListBox1) {
      DirectoryListBox1Open(DirectoryListBox1->currentItem());
      return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
      button->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
