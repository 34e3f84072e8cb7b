// The settings file: registry type rules, shared and atomic writes, damaged and inaccessible files.
#include "platform/settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Goes to DefaultSettingsLocation and becomes part of the file name, so the name checked in
// defaultFileIsPerVersionInConfigFolder must change along with it.
const QString kVersion = QStringLiteral("1.5");

// The message of the SettingsError that call throws; a null text when it throws none.
template <typename Call>
QString ErrorOf(Call call) {
  // Only SettingsError is caught; another exception type passes through and fails the test.
  // Callers tell "no error" by isNull on the result.
  try {
    call();
  } catch (const SettingsError& error) {
    // The messages are UTF-8 and contain umlauts, as in "für", so a Latin-1 conversion would break
    // the comparisons.
    return QString::fromUtf8(error.what());
  }
  return {};
}

// Comparing parsed objects ignores key order and white space, so tests don't depend on how the
// store formats its output. Text that does not parse yields an empty object, the same as "{}".
QJsonObject ParseObject(const QByteArray& json) {
  return QJsonDocument::fromJson(json).object();
}

// Checks the effective user, since that is the identity file permissions are checked against.
bool IsRoot() {
  return geteuid() == 0;
}

}  // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which surround every test and
// every data row, and the _data slots, which fill the table for the slot of the same name. Each
// run gets its own temporary folder, so no settings, lock or backup carries over. Most tests put
// bytes on disk with WriteFile, act through one or more SettingsStore objects on path_, then look
// at the raw file and the folder listing instead of trusting the store's own reads.
class SettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void firstOpenCreatesKeyAndSubkeys();
  void readFollowsTypeRules_data();
  void readFollowsTypeRules();
  void writesKeepTypesNestingAndOtherValues();
  void valueWhereKeyBelongsGivesWay();
  void damagedFileCountsAsMissingAndIsReplaced_data();
  void damagedFileCountsAsMissingAndIsReplaced();
  void damagedFileThatCannotBeKeptStays();
  void noBackupUnlessDamaged_data();
  void noBackupUnlessDamaged();
  void largeValidFileKeepsItsValuesAcrossWrites();
  void writePastTheSizeLimitFailsAndKeepsTheFile();
  void twoInstancesKeepEachOthersWrites();
  void changeByOtherInstanceIsSeenDespiteSameSizeAndTime();
  void crashedWriterLeavesNothingInTheWay();
  void writeWaitsForALockHeldElsewhereWhileEventsRun();
  void lockThatCannotBeMadeFailsWithoutWaiting_data();
  void lockThatCannotBeMadeFailsWithoutWaiting();
  void failedWriteThrowsAndKeepsOldFile_data();
  void failedWriteThrowsAndKeepsOldFile();
  void inaccessibleFileRefusesOpenAndWrites_data();
  void inaccessibleFileRefusesOpenAndWrites();
  void closedStoreReadsNothingAndRefusesWrites();
  void defaultFileIsPerVersionInConfigFolder();

 private:
  void WriteFile(const QByteArray& bytes) const;
  QByteArray FileBytes() const;
  // The damaged file kept beside the settings file; empty when there is none.
  QByteArray BackupBytes() const;
  QStringList FolderFiles() const;

  // Owns the folder on disk; resetting it deletes the folder with everything in it.
  std::unique_ptr<QTemporaryDir> dir_;
  QString path_;
};

void SettingsStoreTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // Only the temporary folder exists at this point, not "config". A test that opens a store
  // without calling WriteFile first therefore also needs the store to create the folder.
  path_ = dir_->filePath(QStringLiteral("config/Glimmerdex 1.5.json"));
}

void SettingsStoreTest::cleanup() {
  // Permission cases leave folders that the temporary directory could not remove.
  QFile::setPermissions(QFileInfo(path_).absolutePath(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Must come after the permissions are restored, because deleting files needs write access to the
  // folder that holds them.
  dir_.reset();
}

// Writes straight to the file, bypassing the store and its lock, as a foreign program would. A
// failing QVERIFY or QCOMPARE here returns from this helper only; the failure is recorded, but the
// calling test runs on.
void SettingsStoreTest::WriteFile(const QByteArray& bytes) const {
  QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
  QFile file(path_);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// A missing, unreadable or empty file all give empty bytes, so a test that must tell them apart
// needs another check.
QByteArray SettingsStoreTest::FileBytes() const {
  QFile file(path_);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray SettingsStoreTest::BackupBytes() const {
  QFile file(path_ + QStringLiteral(".bak"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Directories are listed too, so a folder sitting at the backup's path shows up. QDir sorts by
// name by default, which puts the settings file before the same name with ".bak" added;
// comparisons with a fixed list rely on that.
QStringList SettingsStoreTest::FolderFiles() const {
  return QDir(QFileInfo(path_).absolutePath())
      .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// Starts with no file at all. An empty key name opens the top level, and once the three sections
// have been opened, the file must hold them as empty objects although nothing was written.
void SettingsStoreTest::firstOpenCreatesKeyAndSubkeys() {
  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  // A missing number or boolean is an error that names the value, while a missing text, read
  // further down, is just an empty string.
  QCOMPARE(ErrorOf([&] { store.ReadBool(QStringLiteral("ScanSubDir")); }),
           QStringLiteral("Fehler beim Lesen der Daten für 'ScanSubDir'"));
  store.CloseKey();
  for (const char* section : {"Search1", "Search2", "Search3"}) {
    QVERIFY(store.OpenKey(QString::fromLatin1(section)));
    QCOMPARE(store.ReadString(QStringLiteral("Entry0")), QString());
    store.CloseKey();
  }
  QCOMPARE(ParseObject(FileBytes()),
           ParseObject(R"({"Search1": {}, "Search2": {}, "Search3": {}})"));
}

// A null error column means the read must succeed and give the value in the next column; otherwise
// that value is a filler and is not compared.
void SettingsStoreTest::readFollowsTypeRules_data() {
  QTest::addColumn<QByteArray>("json");  // the stored value; empty when there is none
  QTest::addColumn<QString>("integerError");
  QTest::addColumn<int>("integer");
  QTest::addColumn<QString>("textError");
  QTest::addColumn<QString>("text");

  const QString wrongType = QStringLiteral("Ungültiger Datentyp für 'Value'");
  const QString missing = QStringLiteral("Fehler beim Lesen der Daten für 'Value'");
  // The one row where the two error columns differ for lack of a value: the integer read throws,
  // the text read returns empty.
  QTest::newRow("missing") << QByteArray() << missing << 0 << QString() << QString();
  QTest::newRow("two") << QByteArray("2") << QString() << 2 << wrongType << QString();
  QTest::newRow("zero") << QByteArray("0") << QString() << 0 << wrongType << QString();
  QTest::newRow("lowest 32-bit") << QByteArray("-2147483648") << QString() << INT_MIN << wrongType
                                 << QString();
  // 2147483648 is one more than the largest 32-bit integer, 2147483647. It must be refused as a
  // wrong type, not wrapped to -2147483648.
  QTest::newRow("beyond 32 bits") << QByteArray("2147483648") << wrongType << 0 << wrongType
                                  << QString();
  QTest::newRow("fraction") << QByteArray("1.5") << wrongType << 0 << wrongType << QString();
  // No conversion between types: "12" in quotes is text, so reading it as an integer fails even
  // though the digits would parse.
  QTest::newRow("digits as text") << QByteArray(R"("12")") << wrongType << 0 << QString()
                                  << QStringLiteral("12");
  // The stored value is the two quote characters, so the json column is not empty and this row
  // stays distinct from "missing".
  QTest::newRow("empty text") << QByteArray(R"("")") << wrongType << 0 << QString() << QString();
  QTest::newRow("umlauts") << QByteArray(R"("Größe")") << wrongType << 0 << QString()
                           << QStringLiteral("Größe");
  QTest::newRow("json boolean") << QByteArray("true") << wrongType << 0 << wrongType << QString();
  QTest::newRow("null") << QByteArray("null") << wrongType << 0 << wrongType << QString();
  QTest::newRow("array") << QByteArray("[1]") << wrongType << 0 << wrongType << QString();
  QTest::newRow("subkey") << QByteArray(R"({"Entry0": "x"})") << wrongType << 0 << wrongType
                          << QString();
}

void SettingsStoreTest::readFollowsTypeRules() {
  QFETCH(QByteArray, json);
  QFETCH(QString, integerError);
  QFETCH(int, integer);
  QFETCH(QString, textError);
  QFETCH(QString, text);
  // The row "two" becomes {"Value": 2}, while an empty column leaves an object without the value.
  WriteFile(json.isEmpty() ? QByteArray("{}") : "{\"Value\": " + json + "}");

  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  const QString name = QStringLiteral("Value");
  QCOMPARE(ErrorOf([&] { store.ReadInteger(name); }), integerError);
  // Booleans are stored as integers, so reading one must fail with the same messages as reading an
  // integer.
  QCOMPARE(ErrorOf([&] { store.ReadBool(name); }), integerError);
  if (integerError.isNull()) {
    QCOMPARE(store.ReadInteger(name), integer);
    // Any integer other than 0 counts as true: the row "two" reads as true, "zero" as false.
    QCOMPARE(store.ReadBool(name), integer != 0);
  }
  QCOMPARE(ErrorOf([&] { store.ReadString(name); }), textError);
  if (textError.isNull()) QCOMPARE(store.ReadString(name), text);
}

void SettingsStoreTest::writesKeepTypesNestingAndOtherValues() {
  // The start file holds an array under an unfamiliar name, a text where an integer will be
  // written, and an entry that no write below touches.
  WriteFile(R"({"Unknown": [1, 2], "FontSize": "x", "Search1": {"Entry5": "old"}})");
  {
    SettingsStore store(path_);
    QVERIFY(store.OpenKey(QString()));
    // Booleans go to the file as 1 and 0, not as JSON true and false, which the type rules would
    // refuse on reading.
    store.WriteBool(QStringLiteral("ScanSubDir"), true);
    store.WriteBool(QStringLiteral("MatchCase"), false);
    // Replaces the text "x", so a write sets the type as well as the value.
    store.WriteInteger(QStringLiteral("FontSize"), -7);
    // Text made of digits must stay text in the file; the integer read of "Name" further down
    // depends on it.
    store.WriteString(QStringLiteral("Name"), QStringLiteral("12"));
    store.CloseKey();
    QVERIFY(store.OpenKey(QStringLiteral("Search1")));
    // Sets two entries in one call. "Entry5" is not in the list and must survive, so this merges
    // into the key instead of replacing it.
    store.WriteStrings({{QStringLiteral("Entry0"), QStringLiteral("Größe \"1\"")},
                        {QStringLiteral("Entry1"), QString()}});
  }
  QCOMPARE(ParseObject(FileBytes()), ParseObject(R"({
      "Unknown": [1, 2], "ScanSubDir": 1, "MatchCase": 0, "FontSize": -7, "Name": "12",
      "Search1": {"Entry0": "Größe \"1\"", "Entry1": "", "Entry5": "old"}})"));

  // A fresh store, made after the first one is gone, can only know what reached the file.
  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  QCOMPARE(store.ReadBool(QStringLiteral("ScanSubDir")), true);
  QCOMPARE(store.ReadInteger(QStringLiteral("FontSize")), -7);
  QVERIFY_THROWS_EXCEPTION(SettingsError, store.ReadInteger(QStringLiteral("Name")));
  // "Entry0" exists only inside "Search1", so a read at the top level must not find it.
  QCOMPARE(store.ReadString(QStringLiteral("Entry0")), QString());
  // Opened without CloseKey in between: opening another key while one is open moves the store to
  // it.
  QVERIFY(store.OpenKey(QStringLiteral("Search1")));
  QCOMPARE(store.ReadString(QStringLiteral("Entry0")), QStringLiteral("Größe \"1\""));
}

void SettingsStoreTest::valueWhereKeyBelongsGivesWay() {
  // "Search1" holds a text where the store needs an object. The text gives way to a key, and the
  // unrelated "FontSize" stays.
  WriteFile(R"({"Search1": "not a key", "FontSize": 12})");
  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QStringLiteral("Search1")));
  store.WriteString(QStringLiteral("Entry0"), QStringLiteral("foo"));
  QCOMPARE(ParseObject(FileBytes()),
           ParseObject(R"({"Search1": {"Entry0": "foo"}, "FontSize": 12})"));
}

void SettingsStoreTest::damagedFileCountsAsMissingAndIsReplaced_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<qint64>("size");  // grown to this with zero bytes; 0 leaves it as written
  QTest::addColumn<QByteArray>("earlierBackup");  // from an earlier damage; null when none
  QTest::addColumn<bool>("kept");                 // whether the damaged file becomes the backup

  // A null array, not just an empty one: the test uses isNull to decide whether to create an
  // earlier backup.
  const QByteArray none;
  // Cut off inside a name. The leading "ScanSubDir" is still legible, but the test expects it not
  // to be salvaged.
  const QByteArray truncated = R"({"ScanSubDir": 1, "Search1": {"Ent)";
  // The length is given because the first byte is zero, which would otherwise end the string at
  // once. It must equal the number of bytes in the literal.
  QTest::newRow("garbage") << QByteArray("\x00\xff\xfe{\"ScanSubDir\x01", 16) << qint64(0) << none
                           << true;
  QTest::newRow("truncated") << truncated << qint64(0) << none << true;
  QTest::newRow("not an object") << QByteArray(R"([{"ScanSubDir": 1}])") << qint64(0) << none
                                 << true;
  // Begins with a complete object, then grows with zero bytes to 17 MiB, or 17825792 bytes.
  QTest::newRow("huge binary") << QByteArray(R"({"ScanSubDir": 1})") << qint64(17 << 20) << none
                               << true;
  QTest::newRow("over an earlier backup")
      << truncated << qint64(0) << QByteArray(R"({"Search1": {"Entry0")") << true;
  // Nothing in it to recover: the backup of an earlier damage stays.
  QTest::newRow("empty") << QByteArray("") << qint64(0) << QByteArray(R"({"Search1": )") << false;
}

void SettingsStoreTest::damagedFileCountsAsMissingAndIsReplaced() {
  QFETCH(QByteArray, bytes);
  QFETCH(qint64, size);
  QFETCH(QByteArray, earlierBackup);
  QFETCH(bool, kept);
  WriteFile(bytes);
  if (size > 0) QVERIFY(QFile::resize(path_, size));
  // Read back after the resize, so that the comparison with the backup covers the added zero bytes
  // too.
  const QByteArray damaged = FileBytes();
  if (!earlierBackup.isNull()) {
    QFile backup(path_ + QStringLiteral(".bak"));
    QVERIFY(backup.open(QIODevice::WriteOnly));
    QCOMPARE(backup.write(earlierBackup), earlierBackup.size());
  }

  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  // Several rows contain "ScanSubDir", yet the read must fail as for a missing value: nothing is
  // taken from a damaged file.
  QVERIFY_THROWS_EXCEPTION(SettingsError, store.ReadBool(QStringLiteral("ScanSubDir")));
  store.WriteInteger(QStringLiteral("FontSize"), 12);
  QCOMPARE(ParseObject(FileBytes()), ParseObject(R"({"FontSize": 12})"));
  // When the damaged file is kept, its backup is byte for byte the same and replaces an earlier
  // one. For the empty file the earlier backup must be unchanged.
  QCOMPARE(BackupBytes(), kept ? damaged : earlierBackup);
}

// A directory where the backup belongs: the damaged file is neither kept nor overwritten.
void SettingsStoreTest::damagedFileThatCannotBeKeptStays() {
  const QByteArray damaged = R"({"Search1": {"Entry0": "foo",)";
  WriteFile(damaged);
  QVERIFY(QDir().mkpath(path_ + QStringLiteral(".bak")));

  SettingsStore store(path_);
  // The open itself already fails, so a caller learns of the trouble before it tries to write.
  QVERIFY(!store.OpenKey(QString()));
  QCOMPARE(FileBytes(), damaged);
  QCOMPARE(FolderFiles(), (QStringList{QFileInfo(path_).fileName(),
                                       QFileInfo(path_).fileName() + QStringLiteral(".bak")}));
}

void SettingsStoreTest::noBackupUnlessDamaged_data() {
  QTest::addColumn<QByteArray>("bytes");  // null: no file
  QTest::addColumn<QByteArray>("written");

  // A null array makes the test skip WriteFile, so there is no file at all, which is different
  // from an empty one.
  QTest::newRow("missing") << QByteArray() << QByteArray(R"({"FontSize": 12})");
  QTest::newRow("valid") << QByteArray(R"({"MatchCase": 1})")
                         << QByteArray(R"({"MatchCase": 1, "FontSize": 12})");
  // Parses as an object, so it is not damaged, however odd its values. Only the value written
  // changes; "MatchCase" and "Search1" keep their wrong types.
  QTest::newRow("values of wrong types")
      << QByteArray(R"({"FontSize": "x", "MatchCase": [1], "Search1": 3})")
      << QByteArray(R"({"FontSize": 12, "MatchCase": [1], "Search1": 3})");
}

void SettingsStoreTest::noBackupUnlessDamaged() {
  QFETCH(QByteArray, bytes);
  QFETCH(QByteArray, written);
  if (!bytes.isNull()) WriteFile(bytes);

  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  store.WriteInteger(QStringLiteral("FontSize"), 12);
  QCOMPARE(ParseObject(FileBytes()), ParseObject(written));
  // The store is still alive here, so this also shows that it leaves no lock or temporary file
  // between writes.
  QCOMPARE(FolderFiles(), QStringList{QFileInfo(path_).fileName()});
}

// Valid settings far larger than the program's own (a history kept long by another tool): what a
// write leaves behind must read back as settings at the next write, not as a damaged file.
void SettingsStoreTest::largeValidFileKeepsItsValuesAcrossWrites() {
  // Gives about 15.8 million bytes, some 1 million short of 16 MiB. That is less than two spare
  // bytes per entry, so a rewrite that added a line break and indentation to each one would pass
  // 16 MiB.
  constexpr int kEntries = 500000;
  QByteArray json = R"({"FontSize":12,"Search1":{)";
  for (int n = 0; n < kEntries; ++n) {
    if (n > 0) json += ',';
    json += "\"Entry" + QByteArray::number(n) + "\":\"Suchtext " + QByteArray::number(n) + '"';
  }
  json += "}}";
  // Guards the premise of the test: if the entry text or count changes, the input must stay large
  // yet under 16 MiB.
  QVERIFY(json.size() > 12'000'000 && json.size() < (16 << 20));
  WriteFile(json);

  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QStringLiteral("Search1")));
  store.WriteStrings({{QStringLiteral("Entry0"), QStringLiteral("neu")},
                      {QStringLiteral("Entry1"), QStringLiteral("Suchtext 0")}});
  // This second write has to start from what the first one left in the file, which is where an
  // oversized rewrite would be taken for damage.
  store.WriteString(QStringLiteral("Entry2"), QStringLiteral("zwei"));
  QCOMPARE(store.ReadString(QStringLiteral("Entry0")), QStringLiteral("neu"));
  QCOMPARE(store.ReadString(QStringLiteral("Entry1")), QStringLiteral("Suchtext 0"));
  QCOMPARE(store.ReadString(QStringLiteral("Entry2")), QStringLiteral("zwei"));
  // The last entry shows that the long tail of the history survived both writes.
  QCOMPARE(store.ReadString(QStringLiteral("Entry499999")), QStringLiteral("Suchtext 499999"));
  QVERIFY(store.OpenKey(QString()));
  QCOMPARE(store.ReadInteger(QStringLiteral("FontSize")), 12);
  QCOMPARE(FolderFiles(), QStringList{QFileInfo(path_).fileName()});
}

// A write that would make the file too large to be read back is refused; the file stays as it was
// and smaller writes still go through.
void SettingsStoreTest::writePastTheSizeLimitFailsAndKeepsTheFile() {
  // With the 10 bytes around it, the padding makes a file 90 bytes short of 16 MiB. Adding 1000
  // characters passes that size, while a short integer entry still fits.
  const QByteArray padding((16 << 20) - 100, 'x');
  const QByteArray old = R"({"Pad":")" + padding + R"("})";
  WriteFile(old);
  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  QCOMPARE(
      ErrorOf([&] { store.WriteString(QStringLiteral("Name"), QString(1000, QLatin1Char('y'))); }),
      QStringLiteral("Fehler beim Setzen der Daten für 'Name'"));
  QCOMPARE(FileBytes(), old);
  // The refused "Name" must not linger in the store: if it did, this small write would be too
  // large as well.
  store.WriteInteger(QStringLiteral("FontSize"), 14);
  QCOMPARE(store.ReadInteger(QStringLiteral("FontSize")), 14);
  QCOMPARE(store.ReadString(QStringLiteral("Pad")).size(), padding.size());
  QCOMPARE(FolderFiles(), QStringList{QFileInfo(path_).fileName()});
}

void SettingsStoreTest::twoInstancesKeepEachOthersWrites() {
  // All three stores are open before the first write, so each one's view of the file is outdated
  // as soon as another writes.
  SettingsStore first(path_);
  SettingsStore second(path_);
  SettingsStore third(path_);
  QVERIFY(first.OpenKey(QStringLiteral("Search1")));
  QVERIFY(second.OpenKey(QStringLiteral("Search1")));
  QVERIFY(third.OpenKey(QStringLiteral("Search3")));

  first.WriteString(QStringLiteral("Entry0"), QStringLiteral("foo"));
  // Reads must pick up another instance's write without the key being opened again.
  QCOMPARE(second.ReadString(QStringLiteral("Entry0")), QStringLiteral("foo"));
  second.WriteStrings({{QStringLiteral("Entry0"), QStringLiteral("bar")},
                       {QStringLiteral("Entry1"), QStringLiteral("foo")}});
  third.WriteString(QStringLiteral("Entry0"), QStringLiteral("/tmp"));
  // The first store last wrote "Entry0" as "foo", but the second has since made it "bar". Writing
  // back an old copy would undo that and drop "Entry1" and the third store's entry.
  first.WriteString(QStringLiteral("Entry2"), QStringLiteral("baz"));

  QCOMPARE(ParseObject(FileBytes()), ParseObject(R"({
      "Search1": {"Entry0": "bar", "Entry1": "foo", "Entry2": "baz"},
      "Search3": {"Entry0": "/tmp"}})"));
}

// A file system with coarse time stamps can show another instance's rewrite with the old size and
// the old time; a store that trusted size and time would miss it and write it away.
void SettingsStoreTest::changeByOtherInstanceIsSeenDespiteSameSizeAndTime() {
  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QStringLiteral("Search1")));
  store.WriteString(QStringLiteral("Entry0"), QStringLiteral("abc"));
  // Makes the store read the value once, so that anything it might remember is in place before the
  // file changes behind it.
  QCOMPARE(store.ReadString(QStringLiteral("Entry0")), QStringLiteral("abc"));
  const QDateTime written = QFileInfo(path_).lastModified();

  QByteArray bytes = FileBytes();
  // The replacement has the same length, so the file size does not change.
  bytes.replace("abc", "xyz");
  WriteFile(bytes);
  {
    QFile file(path_);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Must follow the rewrite, which sets a new time of its own. The block then closes the file
    // before the store reads it.
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
  }

  QCOMPARE(store.ReadString(QStringLiteral("Entry0")), QStringLiteral("xyz"));
  // The write must build on the foreign "xyz" too, not only the read.
  store.WriteString(QStringLiteral("Entry1"), QStringLiteral("new"));
  QCOMPARE(ParseObject(FileBytes()),
           ParseObject(R"({"Search1": {"Entry0": "xyz", "Entry1": "new"}})"));
}

// A writer killed mid-write leaves its temporary file and its lock behind; neither may block
// or spoil the next program's settings.
void SettingsStoreTest::crashedWriterLeavesNothingInTheWay() {
  WriteFile(R"({"FontSize": 12})");
  QFile temporary(path_ + QStringLiteral(".Xq3ZpA"));
  QVERIFY(temporary.open(QIODevice::WriteOnly));
  // Half an object with another font size: had it been taken for the settings, the 12 expected
  // below would be missing.
  temporary.write(R"({"FontSize": 3)");
  temporary.close();

  QProcess dead;
  dead.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
  QVERIFY(dead.waitForStarted());
  // Taken before waitForFinished, because QProcess no longer reports the process id once the
  // process has ended.
  const qint64 deadPid = dead.processId();
  QVERIFY(dead.waitForFinished());
  const QString lockPath = path_ + QStringLiteral(".lock");
  QByteArray lockInfo;
  {
    // Takes a real lock only to copy its contents, so the forged one has exactly the format
    // QLockFile expects. Leaving the block unlocks it and removes the file.
    QLockFile lock(lockPath);
    QVERIFY(lock.tryLock(0));
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    lockInfo = file.readAll();
  }
  // Only the process id is swapped. QLockFile treats a lock as stale when the process named in it
  // no longer runs on this machine.
  lockInfo.replace(QByteArray::number(QCoreApplication::applicationPid()),
                   QByteArray::number(deadPid));
  QFile staleLock(lockPath);
  QVERIFY(staleLock.open(QIODevice::WriteOnly));
  staleLock.write(lockInfo);
  staleLock.close();

  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  QCOMPARE(store.ReadInteger(QStringLiteral("FontSize")), 12);
  // Has to get past the stale lock; the result must hold the old value and the new one.
  store.WriteBool(QStringLiteral("MatchCase"), true);
  QCOMPARE(ParseObject(FileBytes()), ParseObject(R"({"FontSize": 12, "MatchCase": 1})"));
}

// Another instance holds the lock; it lets go in an event that runs while the write waits for
// it, which only a wait that lets events run can see.
void SettingsStoreTest::writeWaitsForALockHeldElsewhereWhileEventsRun() {
  WriteFile(R"({"FontSize": 12})");
  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  QLockFile held(path_ + QStringLiteral(".lock"));
  // QLockFile locks per object, so this keeps the store out although both live in the same
  // process.
  QVERIFY(held.tryLock(0));
  bool releasedDuringWrite = false;
  // A zero timer fires only when this thread processes events. If the write blocked without doing
  // so, the lock would never be released and the write would fail.
  QTimer::singleShot(0, [&] {
    releasedDuringWrite = true;
    held.unlock();
  });

  QCOMPARE(ErrorOf([&] { store.WriteInteger(QStringLiteral("FontSize"), 14); }), QString());
  QVERIFY(releasedDuringWrite);
  QCOMPARE(ParseObject(FileBytes()), ParseObject(R"({"FontSize": 14})"));
  // The write removes its own lock when it is done.
  QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".lock")));
}

void SettingsStoreTest::lockThatCannotBeMadeFailsWithoutWaiting_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("directory") << QStringLiteral("directory");
  QTest::newRow("link to nowhere") << QStringLiteral("dangling link");
  QTest::newRow("link to a file") << QStringLiteral("link to a file");
  QTest::newRow("pipe") << QStringLiteral("pipe");
}

// Nothing but a plain file is a lock another instance holds: in place of any other, the write
// fails at once, and an event queued before it has not run when the write returns. The file and
// the thing in the lock's place stay as they were; a key that would have to be created is not.
void SettingsStoreTest::lockThatCannotBeMadeFailsWithoutWaiting() {
  QFETCH(QString, kind);
  const QByteArray old = R"({"FontSize": 12})";
  WriteFile(old);
  const QString lockPath = path_ + QStringLiteral(".lock");
  if (kind == QStringLiteral("directory")) {
    QVERIFY(QDir().mkpath(lockPath));
  } else if (kind == QStringLiteral("dangling link")) {
    // The target does not exist, so following the link would find nothing, although the name
    // itself is taken.
    QVERIFY(QFile::link(dir_->filePath(QStringLiteral("nowhere")), lockPath));
  } else if (kind == QStringLiteral("link to a file")) {
    const QString target = dir_->filePath(QStringLiteral("target"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The target is an ordinary file, so a check that follows links would mistake this for a real
    // lock.
    QVERIFY(QFile::link(target, lockPath));
  } else {
    // Opening a pipe for reading normally blocks until a writer appears, so code that simply
    // opened it could hang here.
    QCOMPARE(mkfifo(QFile::encodeName(lockPath).constData(), 0600), 0);
  }
  const QFileInfo before(lockPath);
  SettingsStore store(path_);
  // Opening the top level of an existing file must succeed although no lock can be made, since
  // nothing has to be created.
  QVERIFY(store.OpenKey(QString()));
  bool eventRan = false;
  QTimer::singleShot(0, [&] { eventRan = true; });

  QCOMPARE(ErrorOf([&] { store.WriteInteger(QStringLiteral("FontSize"), 14); }),
           QStringLiteral("Fehler beim Setzen der Daten für 'FontSize'"));
  // "Search1" is not in the file, so opening it would mean writing it, which needs the lock.
  QVERIFY(!store.OpenKey(QStringLiteral("Search1")));
  // The timer was due at once, so its not having run shows that neither call above processed
  // events while waiting.
  QVERIFY(!eventRan);
  QCOMPARE(FileBytes(), old);
  const QFileInfo after(lockPath);
  QCOMPARE(after.isSymLink(), before.isSymLink());
  QCOMPARE(after.isDir(), before.isDir());
  QCOMPARE(after.isFile(), before.isFile());
}

void SettingsStoreTest::failedWriteThrowsAndKeepsOldFile_data() {
  QTest::addColumn<QByteArray>("old");
  QTest::newRow("valid") << QByteArray(R"({"FontSize": 12})");
  // The comma at the end followed by no name and no closing brace makes this invalid JSON.
  QTest::newRow("damaged") << QByteArray(R"({"FontSize": 12,)");
}

// The disk filling up mid-write (here: a file size limit) must leave the old file as it was,
// also one damaged since the key was opened.
void SettingsStoreTest::failedWriteThrowsAndKeepsOldFile() {
  QFETCH(QByteArray, old);
  WriteFile(R"({"FontSize": 12})");
  SettingsStore store(path_);
  QVERIFY(store.OpenKey(QString()));
  // Replaces the file after the key was opened, so in the "damaged" row the store first meets the
  // damage during the write.
  WriteFile(old);

  rlimit saved{};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
  // into an ordinary write error that the store can report.
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. The 10000
  // characters written below do not fit in 4096 bytes.
  limited.rlim_cur = 4096;
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The message is kept and compared later: a failing check returns from the test at once and
  // would leave the limit in force for the tests that follow.
  const QString error =
      ErrorOf([&] { store.WriteString(QStringLiteral("Name"), QString(10000, QLatin1Char('x'))); });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  QCOMPARE(error, QStringLiteral("Fehler beim Setzen der Daten für 'Name'"));
  QCOMPARE(FileBytes(), old);
  // Checked before the next write, since a successful write over a damaged file would rightly
  // leave a backup beside it.
  QCOMPARE(FolderFiles(), QStringList{QFileInfo(path_).fileName()});
  // The same store must work again once there is room, without reopening the key.
  store.WriteInteger(QStringLiteral("FontSize"), 14);
  QCOMPARE(store.ReadInteger(QStringLiteral("FontSize")), 14);
}

void SettingsStoreTest::inaccessibleFileRefusesOpenAndWrites_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("needsPermissions");

  QTest::newRow("directory in place of the file") << QStringLiteral("directory") << false;
  QTest::newRow("folder path runs through a file") << QStringLiteral("through file") << false;
  QTest::newRow("unreadable file") << QStringLiteral("unreadable") << true;
  QTest::newRow("read-only file") << QStringLiteral("read-only file") << true;
  QTest::newRow("read-only folder") << QStringLiteral("read-only folder") << true;
}

void SettingsStoreTest::inaccessibleFileRefusesOpenAndWrites() {
  QFETCH(QString, kind);
  QFETCH(bool, needsPermissions);
  // The superuser can read and write whatever the permission bits say, so those rows could not
  // fail as expected.
  if (needsPermissions && IsRoot()) QSKIP("file permissions do not bind the superuser");

  const QByteArray old = R"({"FontSize": 12, "Search1": {}})";
  WriteFile(old);
  // Opened while all is well, so its write meets a file that became inaccessible later. The store
  // created further down meets the trouble on opening.
  SettingsStore opened(path_);
  QVERIFY(opened.OpenKey(QStringLiteral("Search1")));
  const QString folder = QFileInfo(path_).absolutePath();
  if (kind == QStringLiteral("directory")) {
    QVERIFY(QFile::remove(path_));
    QVERIFY(QDir().mkpath(path_));
  } else if (kind == QStringLiteral("through file")) {
    // Puts a plain file where the folder was, so the settings path has a file as its parent and
    // cannot be created.
    QVERIFY(QDir(folder).removeRecursively());
    QFile plain(folder);
    QVERIFY(plain.open(QIODevice::WriteOnly));
  } else if (kind == QStringLiteral("unreadable")) {
    QVERIFY(QFile::setPermissions(path_, QFile::WriteOwner));
  } else if (kind == QStringLiteral("read-only file")) {
    // The folder stays writable, so replacing the file by renaming another over it would still
    // succeed. The refusal has to come from looking at the file's own permissions.
    QVERIFY(QFile::setPermissions(path_, QFile::ReadOwner));
  } else {
    // Files inside can still be reached and read, but no new one can be created next to them.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  }

  QVERIFY_THROWS_EXCEPTION(SettingsError,
                           opened.WriteString(QStringLiteral("Entry0"), QStringLiteral("foo")));
  SettingsStore store(path_);
  // Refused even where the contents are readable, as in the read-only rows: opening requires that
  // writing is possible too.
  QVERIFY(!store.OpenKey(QString()));
  QVERIFY(!store.OpenKey(QStringLiteral("Search1")));
  QVERIFY_THROWS_EXCEPTION(SettingsError, store.WriteInteger(QStringLiteral("FontSize"), 10));
  // In the other rows the file is gone or cannot be read, so there is nothing to compare.
  if (kind == QStringLiteral("read-only file") || kind == QStringLiteral("read-only folder"))
    QCOMPARE(FileBytes(), old);
}

void SettingsStoreTest::closedStoreReadsNothingAndRefusesWrites() {
  WriteFile(R"({"FontSize": 12, "Name": "x"})");
  SettingsStore store(path_);
  // Before any OpenKey the values count as missing even though the file holds them: integers throw
  // and texts read as empty.
  QVERIFY_THROWS_EXCEPTION(SettingsError, store.ReadInteger(QStringLiteral("FontSize")));
  QCOMPARE(store.ReadString(QStringLiteral("Name")), QString());
  QVERIFY(store.OpenKey(QString()));
  QCOMPARE(store.ReadInteger(QStringLiteral("FontSize")), 12);
  store.CloseKey();
  QVERIFY_THROWS_EXCEPTION(SettingsError, store.WriteInteger(QStringLiteral("FontSize"), 10));
  // CloseKey returns the store to the same state as before the first open.
  QVERIFY_THROWS_EXCEPTION(SettingsError, store.ReadInteger(QStringLiteral("FontSize")));
}

void SettingsStoreTest::defaultFileIsPerVersionInConfigFolder() {
  // Redirects the standard locations to test folders, so the user's real settings are neither read
  // nor deleted below.
  QStandardPaths::setTestModeEnabled(true);
  const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/Glimmerdex"));
  // Clears what an aborted earlier run may have left, since this folder lies outside the temporary
  // one.
  QDir(folder).removeRecursively();
  {
    SettingsStore store(DefaultSettingsLocation(kVersion));
    QVERIFY(store.OpenKey(QString()));
    store.WriteInteger(QStringLiteral("FontSize"), 30);
  }
  // Results are only recorded here and checked at the end, so a failure cannot skip the removal of
  // the folder or leave test mode switched on.
  const bool written = folder.exists(QStringLiteral("Glimmerdex 1.5.json"));
  SettingsStore other(DefaultSettingsLocation(QStringLiteral("1.6")));
  QVERIFY(other.OpenKey(QString()));
  // Version 1.6 must not find the font size saved under 1.5, so the read has to throw.
  const QString otherError = ErrorOf([&] { other.ReadInteger(QStringLiteral("FontSize")); });
  QDir(folder).removeRecursively();
  QStandardPaths::setTestModeEnabled(false);

  QVERIFY(written);
  QVERIFY(!otherError.isNull());
}

// Creates a QCoreApplication without a user interface; the zero timers and the process id lookup
// in the tests above rely on it.
QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
