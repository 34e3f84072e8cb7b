// The options, the viewer's font size and the history lists as the main window reads them at its
// first activation and writes them at close; damaged, mistyped and unreachable settings.
#include <unistd.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window/status/status_panels.h"

namespace {

// The nine options in the order of the settings, ticked or not.
using OptionStates = QList<bool>;

OptionStates Options(const TFormMain& form) {
  return {form.cbScanSubDir->isChecked(),  form.cbMatchCase->isChecked(),
          form.cbWholeWord->isChecked(),   form.cbLargeFiles->isChecked(),
          form.cbIgnoreZip->isChecked(),   form.cbScanTxtFile->isChecked(),
          form.cbScanBinFile->isChecked(), form.cbSearchDocuments->isChecked(),
          form.cbRegEx->isChecked()};
}

const OptionStates kDesignOptions = {true, false, false, false, true, true, false, false, false};

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
  return items;
}

int ViewerFontSize(const TFormMain& form) {
  return form.RichEdit3->FontSize();
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void firstStartTakesDesignStateAndCreatesKey();
  void readsOptions_data();
  void readsOptions();
  void readsFontSize_data();
  void readsFontSize();
  void fillsHistoryListsSkippingGaps();
  void mistypedHistoryValueEndsActivation();
  void optionsAndFontSizeComeBackAfterClosing();
  void unusableFileGivesDefaults_data();
  void unusableFileGivesDefaults();
  void lockHeldElsewhereIsWaitedForWhileTheWindowRuns();
  void lockThatCannotBeMadeIsReportedAtOnce();

 private:
  void StartWindow(const QStringList& parameters = {});

  std::unique_ptr<ScratchSettings> settings_;
  std::unique_ptr<MessageBoxCatcher> catcher_;
  TFormMain* form_ = nullptr;
};

// The window reads its settings when first shown, so each test prepares the file and then starts
// the window; the catcher closes a message box shown during the activation.
void SettingsTest::init() {
  settings_ = std::make_unique<ScratchSettings>();
  catcher_ = std::make_unique<MessageBoxCatcher>();
}

void SettingsTest::cleanup() {
  delete form_;
  form_ = nullptr;
  catcher_.reset();
  settings_.reset();
}

void SettingsTest::StartWindow(const QStringList& parameters) {
  delete form_;
  form_ = new TFormMain(parameters, SystemFileSystem(), settings_->Path());
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_));
}

void SettingsTest::firstStartTakesDesignStateAndCreatesKey() {
  StartWindow();

  QCOMPARE(Options(*form_), kDesignOptions);
  QCOMPARE(ViewerFontSize(*form_), 13);
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::FontSize)->text(), QString("13px"));
  for (QComboBox* box : {form_->ComboBox1, form_->ComboBox2, form_->ComboBox3}) {
    QCOMPARE(box->count(), 0);
  }
  QCOMPARE(settings_->Read(), QJsonDocument::fromJson(R"({"Search1": {}, "Search2": {},
                                                          "Search3": {}})")
                                  .object());
  QVERIFY(catcher_->Boxes.isEmpty());
}

void SettingsTest::readsOptions_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<OptionStates>("options");
  QTest::newRow("all reversed") << QByteArray(R"({"ScanSubDir": 0, "MatchCase": 1,
      "WholeWord": 1, "LargeFiles": 1, "IgnoreZip": 0, "ScanTxtFile": 0, "ScanBinFile": 1,
      "SearchDocuments": 1, "RegEx": 1})")
                                << OptionStates{false, true, true, true, false,
                                                false, true, true, true};
  QTest::newRow("any non-zero ticks")
      << QByteArray(R"({"MatchCase": 2, "WholeWord": -1})")
      << OptionStates{true, true, true, false, true, true, false, false, false};
  QTest::newRow("mistyped value stands alone")
      << QByteArray(R"({"ScanSubDir": "0", "MatchCase": 1, "IgnoreZip": 0, "ScanBinFile": 1})")
      << OptionStates{true, true, false, false, false, true, true, false, false};
  QTest::newRow("other kinds of value") << QByteArray(R"({"ScanSubDir": [0], "MatchCase": true,
      "IgnoreZip": 0.5, "ScanTxtFile": null, "ScanBinFile": 4294967296})")
                                        << kDesignOptions;
}

void SettingsTest::readsOptions() {
  QFETCH(QByteArray, json);
  QFETCH(OptionStates, options);
  QVERIFY(settings_->Write(json));

  StartWindow();

  QCOMPARE(Options(*form_), options);
  QVERIFY(catcher_->Boxes.isEmpty());
}

void SettingsTest::readsFontSize_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<int>("size");
  QTest::newRow("1") << QByteArray(R"({"FontSize": 1})") << 1;
  QTest::newRow("30") << QByteArray(R"({"FontSize": 30})") << 30;
  QTest::newRow("31") << QByteArray(R"({"FontSize": 31})") << 13;
  QTest::newRow("0") << QByteArray(R"({"FontSize": 0})") << 13;
  QTest::newRow("negative") << QByteArray(R"({"FontSize": -12})") << 13;
  QTest::newRow("text") << QByteArray(R"({"FontSize": "12"})") << 13;
  QTest::newRow("fraction") << QByteArray(R"({"FontSize": 12.5})") << 13;
}

void SettingsTest::readsFontSize() {
  QFETCH(QByteArray, json);
  QFETCH(int, size);
  QVERIFY(settings_->Write(json));

  StartWindow();

  QCOMPARE(ViewerFontSize(*form_), size);
  QCOMPARE(form_->StatusPanelLabel(StatusPanel::FontSize)->text(), QString::number(size) + "px");
}

// Only an outside edit makes gaps and doubles; they are listed as they stand, and the boxes'
// edit fields keep their texts.
void SettingsTest::fillsHistoryListsSkippingGaps() {
  QVERIFY(settings_->Write(R"({
      "Search1": {"Entry0": "eins", "Entry2": "drei", "Entry3": "", "Entry9": "zehn"},
      "Search2": {"Entry0": "doppelt", "Entry1": "doppelt"},
      "Search3": {"Entry4": "/Srv/Daten", "Entry10": "/nicht/gelesen"}})"));

  StartWindow({"/start"});

  QCOMPARE(Items(form_->ComboBox1), QStringList({"eins", "drei", "zehn"}));
  QCOMPARE(Items(form_->ComboBox2), QStringList({"doppelt", "doppelt"}));
  QCOMPARE(Items(form_->ComboBox3), QStringList({"/Srv/Daten"}));
  QCOMPARE(form_->ComboBox1->maxVisibleItems(), 3);
  QCOMPARE(form_->ComboBox1->currentText(), QString());
  QCOMPARE(form_->ComboBox3->currentText(), QString("/start"));
}

// The store's message is shown as any uncaught error is; the lists after the value stay unread
// and the rest of the activation does not happen.
void SettingsTest::mistypedHistoryValueEndsActivation() {
  QVERIFY(settings_->Write(R"({"FontSize": 14,
      "Search1": {"Entry0": "eins"},
      "Search2": {"Entry0": "vorher", "Entry1": 7, "Entry2": "nachher"},
      "Search3": {"Entry0": "/srv"}})"));

  StartWindow();

  QCOMPARE(catcher_->Boxes.size(), 1);
  QCOMPARE(catcher_->Boxes[0].Title, QCoreApplication::applicationName());
  QCOMPARE(catcher_->Boxes[0].Text, QString("Ungültiger Datentyp für 'Entry1'"));
  QCOMPARE(catcher_->Boxes[0].Icon, QMessageBox::Critical);
  QCOMPARE(ViewerFontSize(*form_), 14);
  QCOMPARE(Items(form_->ComboBox1), QStringList({"eins"}));
  QCOMPARE(Items(form_->ComboBox2), QStringList({"vorher"}));
  QCOMPARE(form_->ComboBox3->count(), 0);
  QVERIFY(form_->StatusPanelLabel(StatusPanel::FontSize)->text() != "14px");
  QVERIFY(form_->ActionOpen->isEnabled());
  QVERIFY(form_->ActionPrevRes->shortcut() != QKeySequence(Qt::ALT | Qt::Key_Left));
}

void SettingsTest::optionsAndFontSizeComeBackAfterClosing() {
  StartWindow();
  const OptionStates reversed = {false, true, true, true, false, false, true, true, true};
  QList<QCheckBox*> boxes = {form_->cbScanSubDir,  form_->cbMatchCase,       form_->cbWholeWord,
                             form_->cbLargeFiles,  form_->cbIgnoreZip,       form_->cbScanTxtFile,
                             form_->cbScanBinFile, form_->cbSearchDocuments, form_->cbRegEx};
  for (QCheckBox* box : boxes) box->click();
  form_->RichEdit3->SetFontSize(17);

  QVERIFY(form_->close());
  const QJsonObject saved = settings_->Read();
  QCOMPARE(saved.value("ScanSubDir"), QJsonValue(0));
  QCOMPARE(saved.value("ScanBinFile"), QJsonValue(1));
  QCOMPARE(saved.value("RegEx"), QJsonValue(1));
  QCOMPARE(saved.value("FontSize"), QJsonValue(17));
  StartWindow();

  QCOMPARE(Options(*form_), reversed);
  QCOMPARE(ViewerFontSize(*form_), 17);
  QVERIFY(catcher_->Boxes.isEmpty());
}

// A file that cannot be read or parsed never stops the start and is never reported: the window
// starts as on a first start. What cannot be read is left alone and nothing is saved into it; a
// damaged file is replaced by the key the start creates, and the next close saves into that.
void SettingsTest::unusableFileGivesDefaults_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("saved");
  QTest::newRow("unreadable") << "unreadable" << false;
  QTest::newRow("directory") << "directory" << false;
  QTest::newRow("binary") << "binary" << true;
  QTest::newRow("huge") << "huge" << true;
  QTest::newRow("truncated") << "truncated" << true;
  QTest::newRow("array") << "array" << true;
}

void SettingsTest::unusableFileGivesDefaults() {
  QFETCH(QString, kind);
  QFETCH(bool, saved);
  const QString path = settings_->Path();
  if (kind == "unreadable") {
    if (geteuid() == 0) QSKIP("file permissions do not bind root");
    QVERIFY(settings_->Write(R"({"MatchCase": 1, "FontSize": 20})"));
    QVERIFY(QFile::setPermissions(path, {}));
  } else if (kind == "directory") {
    QVERIFY(MakeDirectory(path));
  } else if (kind == "binary") {
    QVERIFY(settings_->Write(QByteArray("\x00\xff\xfe{\"MatchCase\": 1}\x01", 20)));
  } else if (kind == "huge") {
    QVERIFY(settings_->Write(R"({"MatchCase": 1, "Pad": ")" + QByteArray(17 * 1024 * 1024, 'x') +
                             R"("})"));
  } else if (kind == "truncated") {
    QVERIFY(settings_->Write(R"({"MatchCase": 1, "FontSize": 2)"));
  } else {
    QVERIFY(settings_->Write(R"([{"MatchCase": 1}])"));
  }

  StartWindow();
  QCOMPARE(Options(*form_), kDesignOptions);
  QCOMPARE(ViewerFontSize(*form_), 13);
  form_->cbMatchCase->setChecked(true);
  QVERIFY(form_->close());
  StartWindow();

  QCOMPARE(form_->cbMatchCase->isChecked(), saved);
  QVERIFY(catcher_->Boxes.isEmpty());
  if (kind == "directory") QVERIFY(QFileInfo(path).isDir());
  if (kind == "unreadable") QCOMPARE(QFileInfo(path).permissions(), QFile::Permissions());
}

// Another window holds the lock at the close; it lets go in an event that runs while the close
// waits for it, and the options are saved without a word.
void SettingsTest::lockHeldElsewhereIsWaitedForWhileTheWindowRuns() {
  StartWindow();
  form_->cbMatchCase->setChecked(true);
  QLockFile held(settings_->Path() + ".lock");
  QVERIFY(held.tryLock(0));
  bool releasedDuringClose = false;
  QTimer::singleShot(0, form_, [&] {
    releasedDuringClose = form_->isVisible();
    held.unlock();
  });

  QVERIFY(form_->close());

  QVERIFY(releasedDuringClose);
  QCOMPARE(settings_->Read().value("MatchCase"), QJsonValue(1));
  QVERIFY(catcher_->Boxes.isEmpty());
}

// A directory where the lock belongs: every write fails with the store's message, the search
// start's history entries and the close's options alike, and nothing is claimed written.
void SettingsTest::lockThatCannotBeMadeIsReportedAtOnce() {
  const QByteArray old = R"({"FontSize": 14, "Search1": {}, "Search2": {}, "Search3": {}})";
  QVERIFY(settings_->Write(old));
  QVERIFY(MakeDirectory(settings_->Path() + ".lock"));
  StartWindow();
  QVERIFY(catcher_->Boxes.isEmpty());
  QTemporaryDir tree;
  form_->ComboBox1->setEditText("absent");
  form_->ComboBox3->setEditText(tree.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  QCOMPARE(form_->Button1->text(), QString("&Suche starten"));
  QCOMPARE(Items(form_->ComboBox1), QStringList({"absent"}));
  form_->cbMatchCase->setChecked(true);
  QVERIFY(form_->close());

  QStringList shown;
  for (const auto& box : catcher_->Boxes) shown << box.Text;
  QCOMPARE(shown, QStringList({"Fehler beim Setzen der Daten für 'Entry0'",
                               "Fehler beim Setzen der Daten für 'Entry0'",
                               "Fehler beim Setzen der Daten für 'ScanSubDir'"}));
  QCOMPARE(settings_->Read(), QJsonDocument::fromJson(old).object());
  QVERIFY(QFileInfo(settings_->Path() + ".lock").isDir());
}

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
