// Shared by the main window's tests: message boxes closed and recorded as they appear, and small
// directory trees to search.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "window/form_main.h"
#include "window/status/status_panels.h"

Q_DECLARE_METATYPE(StatusPanel)

// Message boxes are modal and would wait for a person; this accepts each one as soon as the
// event loop runs (also inside a running search), keeping its title, text and icon.
class MessageBoxCatcher : public QObject {
 public:
  struct Box {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon;
  };

  MessageBoxCatcher() {
    poll_.setInterval(0);
    connect(&poll_, &QTimer::timeout, this, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Boxes.append({box->windowTitle(), box->text(), box->icon()});
        box->accept();
      }
    });
    poll_.start();
  }

  QList<Box> Boxes;

 private:
  QTimer poll_;
};

// Text typed into an input box as a person would, over what it held.
inline void TypeInto(QComboBox* box, const QString& text) {
  box->clearEditText();
  QTest::keyClicks(box, text);
}

// The window's boxes answered in their place: each asked as "title: text" into asked, each
// answered Yes.
inline TFormMain::UserAnswers RecordAndAnswerYes(QStringList& asked) {
  return [&asked](QMessageBox::Icon, const QString& title, const QString& text,
                  QMessageBox::StandardButtons) {
    asked.append(title + ": " + text);
    return QMessageBox::Yes;
  };
}

// Rows (panel, text) of the status texts set at activation and at each search start. The
// action panel is left out where the search's own texts follow at once.
inline void AddPanelResetRows(bool withActionPanel) {
  QTest::addColumn<StatusPanel>("panel");
  QTest::addColumn<QString>("text");
  QTest::newRow("caret") << StatusPanel::Caret << "  0: 0";
  QTest::newRow("font size") << StatusPanel::FontSize << "13px";
  QTest::newRow("encoding") << StatusPanel::Encoding << "";
  QTest::newRow("totals") << StatusPanel::Totals << "Gesamt: 0 (Dir) / 0 (Dat)";
  QTest::newRow("left to check") << StatusPanel::ToCheck << "zu prüfen: 0 (Dir) / 0 (Dat)";
  QTest::newRow("found") << StatusPanel::Found << "Gefunden: 0 (Nam) / 0 (Dat)";
  if (withActionPanel) QTest::newRow("action") << StatusPanel::Action << "";
  QTest::newRow("large file") << StatusPanel::LargeFile << "";
}

inline bool MakeDirectory(const QString& path) {
  return QDir().mkpath(path);
}

inline bool WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A settings file in a fresh temporary folder, for a window that starts from no settings at all
// and leaves the user's own alone.
class ScratchSettings {
 public:
  ScratchSettings() = default;
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  QString Path() const { return folder_.filePath("settings.json"); }

  bool Write(const QByteArray& json) const { return WriteFile(Path(), json); }

  // The whole file as a JSON object; empty when it is missing or not an object.
  QJsonObject Read() const {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }

 private:
  QTemporaryDir folder_;
};
