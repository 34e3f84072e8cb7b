// The history lists of the three input boxes: entries added by a search start, removed by the
// Delete key, kept in their settings subkeys at once; Esc in the location box.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <utility>

#include "form_test_support.h"
#include "window/form_main.h"

namespace {

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
  return items;
}

// A subkey's ten values as texts, "-" for a missing one.
QStringList Entries(const QJsonObject& settings, const QString& section) {
  const QJsonObject key = settings.value(section).toObject();
  QStringList entries;
  for (int n = 0; n < 10; ++n) {
    const QJsonValue value = key.value("Entry" + QString::number(n));
    entries.append(value.isUndefined() ? "-" : value.toString());
  }
  return entries;
}

// A subkey holding texts from Entry0 on, the rest empty.
QByteArray Section(const QString& name, const QStringList& texts) {
  QJsonObject key;
  for (int n = 0; n < 10; ++n) key.insert("Entry" + QString::number(n), texts.value(n));
  return "\"" + name.toUtf8() + "\": " + QJsonDocument(key).toJson(QJsonDocument::Compact);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Texts(const QString& prefix, int count) {
  QStringList texts;
  for (int i = 0; i < count; ++i) texts.append(prefix + QString::number(i));
  return texts;
}

QStringList Padded(QStringList texts) {
  while (texts.size() < 10) texts.append("");
  return texts;
}

}  // namespace

class HistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void searchAddsTheThreeTexts();
  void eleventhEntryDropsTheOldest();
  void repeatedTextKeepsItsPlace();
  void comparesWithCaseAndKeepsLocationsAsTyped();
  void emptyTextIsNotAdded();
  void deleteRemovesTheShownEntry_data();
  void deleteRemovesTheShownEntry();
  void deleteOfUnlistedTextChangesNothing_data();
  void deleteOfUnlistedTextChangesNothing();
  void removalAfterGapShiftsFromListPosition();
  void listChangesWithoutStore();
  void mistypedValueIsReportedAndListChanges();
  void escapeRestoresLocation();

 private:
  void StartWindow(const QByteArray& settings = "{}");

  std::unique_ptr<ScratchSettings> settings_;
  std::unique_ptr<MessageBoxCatcher> catcher_;
  QTemporaryDir tree_;
  TFormMain* form_ = nullptr;
};

// The lists are read when the window is first shown: each test writes its settings first.
void HistoryTest::init() {
  QVERIFY(tree_.isValid());
  settings_ = std::make_unique<ScratchSettings>();
  catcher_ = std::make_unique<MessageBoxCatcher>();
}

void HistoryTest::cleanup() {
  delete form_;
  form_ = nullptr;
  catcher_.reset();
  settings_.reset();
}

void HistoryTest::StartWindow(const QByteArray& settings) {
  QVERIFY(settings_->Write(settings));
  form_ = new TFormMain({}, SystemFileSystem(), settings_->Path());
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_));
  QVERIFY(catcher_->Boxes.isEmpty());
}

void HistoryTest::searchAddsTheThreeTexts() {
  StartWindow();
  const QString location = tree_.filePath("Daten");
  QVERIFY(MakeDirectory(location));
  for (const auto& [box, text] :
       {std::pair{form_->ComboBox1, QString("Alpha")}, std::pair{form_->ComboBox2, QString("beta")},
        std::pair{form_->ComboBox3, location}}) {
    box->clearEditText();
    QTest::keyClicks(box, text);
  }

  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QTRY_COMPARE(form_->Button1->text(), QString(kStartCaption));

  QCOMPARE(Items(form_->ComboBox1), QStringList({"Alpha"}));
  QCOMPARE(Items(form_->ComboBox2), QStringList({"beta"}));
  QCOMPARE(Items(form_->ComboBox3), QStringList({location}));
  QCOMPARE(form_->ComboBox3->currentText(), location);
  const QJsonObject stored = settings_->Read();
  QCOMPARE(Entries(stored, "Search1"), Padded({"Alpha"}));
  QCOMPARE(Entries(stored, "Search2"), Padded({"beta"}));
  QCOMPARE(Entries(stored, "Search3"), Padded({location}));
}

void HistoryTest::eleventhEntryDropsTheOldest() {
  const QStringList old = Texts("alt", 10);
  StartWindow("{" + Section("Search1", old) + "}");
  form_->ComboBox1->setEditText("getippt");

  form_->AddHistoryEntry(form_->ComboBox1, "neu");

  const QStringList expected = QStringList({"neu"}) + old.mid(0, 9);
  QCOMPARE(Items(form_->ComboBox1), expected);
  QCOMPARE(Entries(settings_->Read(), "Search1"), expected);
  QCOMPARE(form_->ComboBox1->currentText(), QString("getippt"));
}

void HistoryTest::repeatedTextKeepsItsPlace() {
  const QStringList old = Texts("alt", 7);
  StartWindow("{" + Section("Search2", old) + "}");
  const QByteArray before = FileBytes(settings_->Path());

  form_->AddHistoryEntry(form_->ComboBox2, "alt5");

  QCOMPARE(Items(form_->ComboBox2), old);
  QCOMPARE(FileBytes(settings_->Path()), before);
}

void HistoryTest::comparesWithCaseAndKeepsLocationsAsTyped() {
  StartWindow();

  form_->AddHistoryEntry(form_->ComboBox1, "text");
  form_->AddHistoryEntry(form_->ComboBox1, "Text");
  form_->AddHistoryEntry(form_->ComboBox3, "/srv/Daten");
  form_->AddHistoryEntry(form_->ComboBox3, "/srv/daten");
  form_->AddHistoryEntry(form_->ComboBox3, "/srv/Daten");

  QCOMPARE(Items(form_->ComboBox1), QStringList({"Text", "text"}));
  QCOMPARE(Items(form_->ComboBox3), QStringList({"/srv/daten", "/srv/Daten"}));
  QCOMPARE(Entries(settings_->Read(), "Search3"), Padded({"/srv/daten", "/srv/Daten"}));
}

void HistoryTest::emptyTextIsNotAdded() {
  StartWindow();

  form_->AddHistoryEntry(form_->ComboBox2, "");

  QCOMPARE(form_->ComboBox2->count(), 0);
  QCOMPARE(Entries(settings_->Read(), "Search2"), QStringList(10, "-"));
}

// Chosen from the list, the entry goes from list and store whatever the shift keys; the key still
// reaches the edit field, which deletes the character after the caret.
void HistoryTest::deleteRemovesTheShownEntry_data() {
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("Delete") << Qt::KeyboardModifiers(Qt::NoModifier);
  QTest::newRow("Shift+Delete") << Qt::KeyboardModifiers(Qt::ShiftModifier);
  QTest::newRow("Ctrl+Delete") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void HistoryTest::deleteRemovesTheShownEntry() {
  QFETCH(Qt::KeyboardModifiers, modifiers);
  const QStringList old = Texts("eintrag", 7);
  StartWindow("{" + Section("Search2", old) + "}");
  QComboBox* box = form_->ComboBox2;
  box->setFocus();
  box->setCurrentIndex(3);
  box->lineEdit()->setCursorPosition(0);

  QTest::keyClick(box, Qt::Key_Delete, modifiers);

  QStringList remaining = old;
  remaining.removeAt(3);
  QCOMPARE(Items(box), remaining);
  QCOMPARE(Entries(settings_->Read(), "Search2"), Padded(remaining));
  if (modifiers == Qt::NoModifier) QCOMPARE(box->currentText(), QString("intrag3"));
}

void HistoryTest::deleteOfUnlistedTextChangesNothing_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty box") << "";
  QTest::newRow("other text") << "eintrag";
  QTest::newRow("other case") << "EINTRAG1";
}

void HistoryTest::deleteOfUnlistedTextChangesNothing() {
  QFETCH(QString, text);
  const QStringList old = Texts("eintrag", 4);
  StartWindow("{" + Section("Search1", old) + "}");
  const QJsonObject before = settings_->Read();
  QComboBox* box = form_->ComboBox1;
  box->setFocus();
  box->setEditText(text);
  box->lineEdit()->setCursorPosition(0);

  QTest::keyClick(box, Qt::Key_Delete);

  QCOMPARE(Items(box), old);
  QCOMPARE(settings_->Read(), before);
}

// A gap that an outside edit left: the list position of the removed entry, not its value name,
// decides where the store's shift begins.
void HistoryTest::removalAfterGapShiftsFromListPosition() {
  StartWindow(R"({"Search1": {"Entry0": "a", "Entry2": "b", "Entry3": "c"}})");
  QCOMPARE(Items(form_->ComboBox1), QStringList({"a", "b", "c"}));

  form_->RemoveHistoryEntry(form_->ComboBox1, "b");

  QCOMPARE(Items(form_->ComboBox1), QStringList({"a", "c"}));
  QCOMPARE(Entries(settings_->Read(), "Search1"), Padded({"a", "b", "c"}));
}

// The store became unusable while the window runs: the lists still change, silently.
void HistoryTest::listChangesWithoutStore() {
  StartWindow(R"({"Search1": {"Entry0": "a", "Entry1": "b"}})");
  QVERIFY(QFile::remove(settings_->Path()));
  QVERIFY(MakeDirectory(settings_->Path()));

  form_->AddHistoryEntry(form_->ComboBox1, "neu");
  form_->RemoveHistoryEntry(form_->ComboBox1, "a");

  QCOMPARE(Items(form_->ComboBox1), QStringList({"neu", "b"}));
  QVERIFY(catcher_->Boxes.isEmpty());
  QVERIFY(QFileInfo(settings_->Path()).isDir());
}

// A value that is not a text, read during the shift, is reported with the store's message; the
// list has changed and the store has not.
void HistoryTest::mistypedValueIsReportedAndListChanges() {
  StartWindow(R"({"Search3": {"Entry0": "/a"}})");
  QVERIFY(settings_->Write(R"({"Search3": {"Entry0": "/a", "Entry1": 5}})"));

  form_->AddHistoryEntry(form_->ComboBox3, "/b");

  QCOMPARE(Items(form_->ComboBox3), QStringList({"/b", "/a"}));
  QCOMPARE(catcher_->Boxes.size(), 1);
  QCOMPARE(catcher_->Boxes[0].Text, QString("Ungültiger Datentyp für 'Entry1'"));
  QCOMPARE(catcher_->Boxes[0].Icon, QMessageBox::Critical);
  QCOMPARE(settings_->Read().value("Search3").toObject().value("Entry1"), QJsonValue(5));
}

// Esc asks for a cancel as it goes down and puts back the location the box had when it got the
// focus as it comes up.
void HistoryTest::escapeRestoresLocation() {
  StartWindow();
  QComboBox* box = form_->ComboBox3;
  box->setEditText("/srv/start");
  box->setFocus();
  QTest::keyClicks(box, "/weiter");
  box->lineEdit()->setSelection(2, 3);

  QTest::keyClick(box, Qt::Key_Escape);

  QVERIFY(form_->RunState().CancelRequested);
  QCOMPARE(box->currentText(), QString("/srv/start"));
  QCOMPARE(box->lineEdit()->cursorPosition(), 10);
  QVERIFY(!box->lineEdit()->hasSelectedText());
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
