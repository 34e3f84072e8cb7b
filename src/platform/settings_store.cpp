#include "platform/settings_store.h"

#include <cmath>
#include <limits>
#include <string>

#ifdef Q_OS_WIN
#include <QSettings>
#else
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <optional>
#endif

// A stored value reduced to the distinctions the registry's type rules make.
struct SettingsStore::StoredValue {
  enum class Kind { Missing, Integer, Text, Other };
  Kind kind = Kind::Missing;
  qint32 integer = 0;
  QString text;
};

namespace {

// The registry classes' messages.
constexpr char kReadFailed[] = "Fehler beim Lesen der Daten für '%1'";
constexpr char kInvalidType[] = "Ungültiger Datentyp für '%1'";
constexpr char kWriteFailed[] = "Fehler beim Setzen der Daten für '%1'";

std::string Message(const char* pattern, const QString& name) {
  return QString::fromUtf8(pattern).arg(name).toStdString();
}

QStringList SplitKeyPath(const QString& path) {
  return QString(path).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
}

#ifndef Q_OS_WIN
// A settings file is a few kilobytes; anything far larger is not ours and is not read into memory.
// What the program writes stays within it, so that it never takes its own file for a damaged one.
constexpr qint64 kLargestSettingsFile = 16 * 1024 * 1024;
// Another instance holds the lock for one small write; a lock held longer is stuck.
constexpr int kLockWaitMs = 5000;
// The pause between two tries to take a lock another instance holds.
constexpr int kLockRetryMs = 20;

struct SettingsFile {
  // False when the file exists but cannot be read (no permission, not a plain file): it must
  // then be neither trusted nor replaced.
  bool readable = false;
  // False when the file is missing or damaged: no key exists, not even the program's own.
  bool present = false;
  // True when the file holds bytes that are not settings: they are kept when it is replaced.
  bool damaged = false;
  QJsonObject root{};
};

SettingsFile ReadSettingsFile(const QString& filePath) {
  const QFileInfo info(filePath);
  if (!info.exists()) return {.readable = true};
  if (!info.isFile()) return {};
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // An empty file holds nothing to recover.
  const SettingsFile damaged{.readable = true, .damaged = file.size() > 0};
  if (file.size() > kLargestSettingsFile) return damaged;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return damaged;
  return {.readable = true, .present = true, .root = document.object()};
}

// rename(2) replaces an existing target in one step; QFile::rename refuses to.
bool Rename(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

std::optional<QJsonObject> FindKey(const SettingsFile& file, const QStringList& keyPath) {
  if (!file.present) return std::nullopt;
  QJsonObject key = file.root;
  for (const QString& part : keyPath) {
    const QJsonValue child = key.value(part);
    if (!child.isObject()) return std::nullopt;
    key = child.toObject();
  }
  return key;
}

// object with values set in the key at the end of the path; missing keys on the way are created,
// and a value standing where a key belongs gives way to it.
QJsonObject WithValuesSet(QJsonObject object, QStringList::const_iterator part,
                          QStringList::const_iterator end, const QJsonObject& values) {
  if (part == end) {
    for (auto value = values.begin(); value != values.end(); ++value)
      object.insert(value.key(), value.value());
    return object;
  }
  const QJsonValue child = object.value(*part);
  object.insert(*part, WithValuesSet(child.isObject() ? child.toObject() : QJsonObject(), part + 1,
                                     end, values));
  return object;
}

// Lock files are plain files, made and removed by QLockFile: whatever else stands in the lock's
// place (a directory, a link, a pipe) no instance holds, and no waiting removes it.
bool CanBeLock(const QString& lockPath) {
  const QFileInfo info(lockPath);
  return !info.isSymLink() && (!info.exists() || info.isFile());
}

// The window's thread serves its events meanwhile, so that the window goes on painting and
// answering the window manager; input waits until the write is over, as it does during any write.
void PauseBeforeRetry() {
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread()) {
    QThread::msleep(kLockRetryMs);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(kLockRetryMs, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// A lock that cannot be made (no lock file in its place, folder not writable) fails at once; one
// held by another instance is waited for, up to kLockWaitMs.
bool TakeLock(QLockFile& lock, const QString& lockPath) {
  if (!CanBeLock(lockPath)) return false;
  QElapsedTimer waited;
  waited.start();
  while (!lock.tryLock(0)) {
    if (lock.error() != QLockFile::LockFailedError || waited.hasExpired(kLockWaitMs)) return false;
    PauseBeforeRetry();
  }
  return true;
}

// Every write re-reads the file under the lock, so that what another instance wrote since our
// last read survives, and replaces it by a rename, so that a crash leaves the old file whole.
bool WriteSettingsFile(const QString& filePath, const QStringList& keyPath,
                       const QJsonObject& values) {
  if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) return false;
  const QString lockPath = filePath + QStringLiteral(".lock");
  QLockFile lock(lockPath);
  if (!TakeLock(lock, lockPath)) return false;
  const SettingsFile current = ReadSettingsFile(filePath);
  if (!current.readable) return false;
  // Compact: indenting a large file written by another tool could carry it past the limit.
  const QByteArray bytes =
      QJsonDocument(WithValuesSet(current.root, keyPath.cbegin(), keyPath.cend(), values))
          .toJson(QJsonDocument::Compact);
  if (bytes.size() > kLargestSettingsFile) return false;
  // Unbuffered, because a buffered QSaveFile loses a short write (disk full) and commits a
  // truncated file; an uncommitted QSaveFile removes its temporary file.
  QSaveFile file(filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size())
    return false;
  if (!current.damaged) return file.commit();
  // A damaged file may still hold histories worth recovering by hand, so it moves aside rather
  // than being overwritten; the newest damage replaces an older backup, as it holds the newer
  // histories. Until the commit there is no file, which reads as the damaged one did: no key at
  // all. A damaged file that cannot be kept is not replaced either, and one whose replacement
  // fails is put back.
  const QString backupPath = filePath + QStringLiteral(".bak");
  if (!Rename(filePath, backupPath)) return false;
  if (file.commit()) return true;
  Rename(backupPath, filePath);
  return false;
}

// Whether the writes' rename can replace the file: QSaveFile wants both writable.
bool CanReplace(const QString& filePath) {
  const QFileInfo info(filePath);
  return info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}
#endif

}  // namespace

bool SettingsStore::ReadBool(const QString& name) const {
  return ReadInteger(name) != 0;
}

qint32 SettingsStore::ReadInteger(const QString& name) const {
  const StoredValue value = ReadValue(name);
  if (value.kind == StoredValue::Kind::Missing) throw SettingsError(Message(kReadFailed, name));
  if (value.kind != StoredValue::Kind::Integer) throw SettingsError(Message(kInvalidType, name));
  return value.integer;
}

QString SettingsStore::ReadString(const QString& name) const {
  const StoredValue value = ReadValue(name);
  if (value.kind == StoredValue::Kind::Missing) return {};
  if (value.kind != StoredValue::Kind::Text) throw SettingsError(Message(kInvalidType, name));
  return value.text;
}

void SettingsStore::WriteBool(const QString& name, bool value) {
  WriteInteger(name, value ? 1 : 0);
}

void SettingsStore::WriteInteger(const QString& name, qint32 value) {
  WriteValues({{name, QVariant(value)}});
}

void SettingsStore::WriteString(const QString& name, const QString& value) {
  WriteValues({{name, QVariant(value)}});
}

void SettingsStore::WriteStrings(const std::vector<std::pair<QString, QString>>& values) {
  NamedValues named;
  for (const auto& [name, text] : values) named.emplace_back(name, QVariant(text));
  WriteValues(named);
}

#ifdef Q_OS_WIN

QString DefaultSettingsLocation(const QString& appVersion) {
  return QStringLiteral("HKEY_CURRENT_USER\\Software\\Glimmerdex ") + appVersion;
}

SettingsStore::SettingsStore(QString location) : rootKey_(std::move(location)) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::OpenKey(const QString& path) {
  CloseKey();
  QString keyPath = rootKey_;
  for (const QString& part : SplitKeyPath(path)) {
    keyPath += u'\\';
    keyPath += part;
  }
  auto key = std::make_unique<QSettings>(keyPath, QSettings::NativeFormat);
  // isWritable() opens the key for writing, creating it when missing.
  if (key->status() != QSettings::NoError || !key->isWritable()) return false;
  key_ = std::move(key);
  return true;
}

void SettingsStore::CloseKey() {
  key_.reset();
}

SettingsStore::StoredValue SettingsStore::ReadValue(const QString& name) const {
  if (!key_ || !key_->contains(name)) return {};
  const QVariant value = key_->value(name);
  // QSettings gives a REG_DWORD as int and REG_SZ / REG_EXPAND_SZ as QString.
  switch (value.typeId()) {
    case QMetaType::Int:
      return {StoredValue::Kind::Integer, value.toInt(), {}};
    case QMetaType::QString:
      return {StoredValue::Kind::Text, 0, value.toString()};
    default:
      return {StoredValue::Kind::Other, 0, {}};
  }
}

void SettingsStore::WriteValues(const NamedValues& values) {
  if (values.empty()) return;
  if (!key_) throw SettingsError(Message(kWriteFailed, values.front().first));
  for (const auto& [name, value] : values) key_->setValue(name, value);
  key_->sync();
  if (key_->status() != QSettings::NoError)
    throw SettingsError(Message(kWriteFailed, values.front().first));
}

#else

QString DefaultSettingsLocation(const QString& appVersion) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Glimmerdex/Glimmerdex ") + appVersion + QStringLiteral(".json");
}

SettingsStore::SettingsStore(QString location) : filePath_(std::move(location)) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::OpenKey(const QString& path) {
  CloseKey();
  const QStringList keyPath = SplitKeyPath(path);
  const SettingsFile file = ReadSettingsFile(filePath_);
  if (!file.readable) return false;
  const bool usable =
      FindKey(file, keyPath) ? CanReplace(filePath_) : WriteSettingsFile(filePath_, keyPath, {});
  if (!usable) return false;
  keyPath_ = keyPath;
  open_ = true;
  return true;
}

void SettingsStore::CloseKey() {
  open_ = false;
  keyPath_.clear();
}

SettingsStore::StoredValue SettingsStore::ReadValue(const QString& name) const {
  if (!open_) return {};
  const std::optional<QJsonObject> key = FindKey(ReadSettingsFile(filePath_), keyPath_);
  if (!key) return {};
  const QJsonValue value = key->value(name);
  if (value.isUndefined()) return {};
  if (value.isString()) return {StoredValue::Kind::Text, 0, value.toString()};
  if (value.isDouble()) {
    const double number = value.toDouble();
    if (number == std::trunc(number) && number >= std::numeric_limits<qint32>::min() &&
        number <= std::numeric_limits<qint32>::max())
      return {StoredValue::Kind::Integer, static_cast<qint32>(number), {}};
  }
  return {StoredValue::Kind::Other, 0, {}};
}

void SettingsStore::WriteValues(const NamedValues& values) {
  if (values.empty()) return;
  QJsonObject json;
  for (const auto& [name, value] : values) json.insert(name, QJsonValue::fromVariant(value));
  if (!open_ || !WriteSettingsFile(filePath_, keyPath_, json))
    throw SettingsError(Message(kWriteFailed, values.front().first));
}

#endif
