// Small programs that stand in for web browsers and the desktop's opener: the test makes them the
// only programs on PATH, and each records the arguments it was started with, so that a test sees
// exactly what would be started without starting anything real.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class StandInPrograms {
 public:
  enum class Kind {
    Recording,      // records its arguments, each ended by a NUL byte, in "<program>.args"
    Unstartable,    // executable, but its interpreter does not exist
    NotExecutable,  // the recording script without the permission to run it
  };

  // Nothing else is on PATH while this lives: a browser of the machine must not be found.
  StandInPrograms() : savedPath_(qgetenv("PATH")) { qputenv("PATH", folder_.path().toUtf8()); }
  ~StandInPrograms() { qputenv("PATH", savedPath_); }
  StandInPrograms(const StandInPrograms&) = delete;
  StandInPrograms& operator=(const StandInPrograms&) = delete;

  void Add(const QString& name, Kind kind = Kind::Recording) {
    QFile program(folder_.filePath(name));
    if (!program.open(QIODevice::WriteOnly)) return;
    // Only absolute paths inside: the script sees the same PATH as the window.
    program.write(kind == Kind::Unstartable ? "#!/nonexistent/sh\n"
                                            : "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\" && "
                                              "exec /bin/mv \"$0.part\" \"$0.args\"\n");
    program.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (kind != Kind::NotExecutable) permissions |= QFile::ExeOwner;
    program.setPermissions(permissions);
  }

  // What the program was started with; empty while it has not run.
  QByteArray Record(const QString& name) const {
    QFile record(folder_.filePath(name + ".args"));
    return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
  }

 private:
  QTemporaryDir folder_;
  QByteArray savedPath_;
};
