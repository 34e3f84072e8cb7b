// The program's settings key, HKCU "Software\Glimmerdex <version>", used like a registry object:
// open a key, read and write single values, close. On Windows it is that registry key; elsewhere a
// JSON file in the user's configuration folder in which 32-bit integers are JSON numbers, texts
// JSON strings and subkeys nested objects:
//   {"FontSize": 10, "ScanSubDir": 1, "Search1": {"Entry0": "foo", "Entry1": ""}}
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <memory>

class QSettings;
#endif

// A read or write refused as the registry refuses it; what() is the German message (UTF-8) that
// the window shows, e.g. "Ungültiger Datentyp für 'ScanSubDir'".
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program's settings of this version: on Windows its registry key, elsewhere
// "Glimmerdex/Glimmerdex <version>.json" in QStandardPaths::GenericConfigLocation (so
// QStandardPaths::setTestModeEnabled moves it too).
QString DefaultSettingsLocation(const QString& appVersion);

// One object per operation (load, save, one history change): open a key, use it, close it. Only
// the window's thread uses it.
//
// Where the settings lie is the store's location: on Windows the registry key's path, elsewhere
// the file's path. The program's own is DefaultSettingsLocation; tests hand in a scratch one.
//
// Every read reads the file afresh. Every write takes a lock file next to it ("<file>.lock"),
// reads it again, changes only the values written and replaces the file by an atomic rename:
// another running instance's writes in between are kept, and a crash or a full disk mid-write
// leaves the previous file whole. A lock another instance holds is waited for up to 5 s, the
// window's thread serving its events other than input meanwhile (the window keeps painting);
// a lock that cannot be made (a directory or anything but a plain file in its place, a folder
// not writable) fails the write at once. A file that cannot be parsed (or is over 16 MiB) counts as
// holding no key at all and is replaced at the next write (OpenKey creating a key is one); unless
// it is empty, it is first renamed to "<file>.bak", replacing an older one, so that its histories
// can be recovered by hand. A write that cannot keep it fails and leaves it in place. Writes are
// compact JSON, and one that would make the file larger than 16 MiB fails: the file the program
// writes is never one it would take for damaged.
//
// Messages: "Fehler beim Lesen der Daten für '<name>'" (value missing), "Ungültiger Datentyp für
// '<name>'" (wrong type), "Fehler beim Setzen der Daten für '<name>'" (write failed).
class SettingsStore {
 public:
  explicit SettingsStore(QString location);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens the key at path, relative to the program's key ("" is that key itself, "Search1" a
  // subkey; parts are separated by '\' or '/'), for reading and writing, creating it and its
  // parents when missing. False when the settings cannot be both read and written (file
  // unreadable or read-only, a directory in its place, folder not writable): then no key is open.
  bool OpenKey(const QString& path);
  void CloseKey();

  // A 32-bit integer value, non-zero meaning true. Throws SettingsError when no key is open, the
  // value is missing or is anything but a 32-bit integer.
  bool ReadBool(const QString& name) const;
  qint32 ReadInteger(const QString& name) const;

  // A text value; "" when no key is open or the value is missing. Throws SettingsError when the
  // value is anything but a text.
  QString ReadString(const QString& name) const;

  // Write one value (a boolean as the integer 1 or 0). Throws SettingsError when no key is open
  // or the write fails (lock not made, or not obtained within 5 s; file or folder not writable);
  // the file then keeps its previous content.
  void WriteBool(const QString& name, bool value);
  void WriteInteger(const QString& name, qint32 value);
  void WriteString(const QString& name, const QString& value);

  // Writes several text values as one change (one file replacement): another instance sees all
  // of them or none. Meant for a history shift, which changes Entry0..Entry9 at once. Throws as
  // the single writes do.
  void WriteStrings(const std::vector<std::pair<QString, QString>>& values);

 private:
  struct StoredValue;
  using NamedValues = std::vector<std::pair<QString, QVariant>>;

  StoredValue ReadValue(const QString& name) const;
  void WriteValues(const NamedValues& values);

#ifdef Q_OS_WIN
  QString rootKey_;
  std::unique_ptr<QSettings> key_;
#else
  QString filePath_;
  QStringList keyPath_;
  bool open_ = false;
#endif
};
