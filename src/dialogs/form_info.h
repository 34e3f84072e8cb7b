// The information window: product, version and release, and the maker's web site, which a click
// on either link label opens in the first of the known web browsers that starts.
#pragma once

#include <QDialog>
#include <string>

#include "engine/launch/browser_lookup.h"

class QFrame;
class QLabel;
class QPushButton;

// The maker's web-site address as a bare host name; a setting of the build
// (GLIMMERDEX_SITE_ADDRESS).
extern const std::string SiteAddress;

// The browsers' programs as the last FindBrowser found them; they live for the whole run.
extern BrowserPathList BrowserPaths;

// Looks the browsers up on this process's PATH.
void FindBrowser();

class TFormInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TFormInfo(QWidget* owner);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label5;
  QFrame* Bevel1;
  QPushButton* Button1;
  QLabel* Label4;

  void FormCreate();
  void Button1Click();
  void Label3Click();  // also Label5's click
  void Label3MouseMove();
  void FormMouseMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};
