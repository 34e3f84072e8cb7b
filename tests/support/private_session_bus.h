// A session bus of a test's own, which activates nothing: no file manager of the machine may
// answer or start. Without dbus-daemon the address names no bus.
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

class PrivateSessionBus {
 public:
  PrivateSessionBus() = default;
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  ~PrivateSessionBus() { Stop(); }

  // Points the process's session bus at this one; false when dbus-daemon gave no address.
  bool Start() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty()) return true;
    QFile conf(config_.filePath("bus.conf"));
    if (!conf.open(QIODevice::WriteOnly) ||
        conf.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                   "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                   "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                   "</busconfig>") < 0) {
      return false;
    }
    conf.close();
    bus_.start(daemon, {"--config-file=" + conf.fileName(), "--nofork", "--print-address=1"});
    if (!bus_.waitForReadyRead(10000)) return false;
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    return true;
  }

  void Stop() {
    if (bus_.state() == QProcess::NotRunning) return;
    bus_.kill();
    bus_.waitForFinished();
  }

  // Empty when there is no bus.
  const QString& Address() const { return address_; }

 private:
  QTemporaryDir config_;
  QProcess bus_;
  QString address_;
};
