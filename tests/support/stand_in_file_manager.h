// The freedesktop file manager, answered in this process on a bus connection of its own, so the
// window's call travels over the bus as it would to a real file manager. It is registered while
// it lives.
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class StandInFileManager : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

 public:
  explicit StandInFileManager(const QString& busAddress)
      : connection_(QDBusConnection::connectToBus(busAddress, kConnectionName)) {
    registered_ = connection_.registerService(kService) &&
                  connection_.registerObject(kPath, this, QDBusConnection::ExportAllSlots);
  }
  ~StandInFileManager() override {
    connection_.unregisterObject(kPath);
    connection_.unregisterService(kService);
    QDBusConnection::disconnectFromBus(kConnectionName);
  }
  StandInFileManager(const StandInFileManager&) = delete;
  StandInFileManager& operator=(const StandInFileManager&) = delete;

  // The service and its object were taken on the bus.
  bool Registered() const { return registered_; }

  QList<QStringList> Calls;

 public slots:
  void ShowItems(const QStringList& uris, const QString& startupId) {
    Calls << (QStringList(uris) << startupId);
  }

 private:
  static constexpr const char* kConnectionName = "file-manager";
  static constexpr const char* kService = "org.freedesktop.FileManager1";
  static constexpr const char* kPath = "/org/freedesktop/FileManager1";

  QDBusConnection connection_;
  bool registered_ = false;
};
