// The window's place kept with the settings: its geometry as the toolkit saves it (the size it
// returns to from maximized, and whether it was maximized), the viewer side's share of the width
// and the names pane's height. A value that is missing, mistyped or out of reason leaves the
// designed layout; a geometry from another screen is brought onto the current one.
#include <QByteArray>
#include <QSplitter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/settings_store.h"
#include "window/form_main.h"

namespace {

// The viewer side's share of the width, in ten-thousandths, as the value keeps it.
constexpr double kShareScale = 10000.0;
constexpr int kLeastShare = 500;
constexpr int kMostShare = 9500;

std::optional<qint32> ReadInteger(const SettingsStore& store, const QString& name) {
  try {
    return store.ReadInteger(name);
  } catch (const SettingsError&) {
    return std::nullopt;
  }
}

QByteArray ReadGeometry(const SettingsStore& store) {
  try {
    return QByteArray::fromBase64(store.ReadString("WindowGeometry").toLatin1(),
                                  QByteArray::AbortOnBase64DecodingErrors);
  } catch (const SettingsError&) {
    return {};
  }
}

}  // namespace

bool TFormMain::RestorePlacement() {
  SettingsStore store(SettingsLocation);
  if (!store.OpenKey(QString())) return false;
  const QByteArray geometry = ReadGeometry(store);
  const std::optional<qint32> viewerShare = ReadInteger(store, "ViewerShare");
  const std::optional<qint32> namesHeight = ReadInteger(store, "NamesPaneHeight");
  store.CloseKey();

  const QSize designSize = size();
  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    resize(designSize);
    return false;
  }
  if (viewerShare && *viewerShare >= kLeastShare && *viewerShare <= kMostShare) {
    WidthRatio = *viewerShare / kShareScale;
    const QList<int> sizes = Splitter2->sizes();
    const int both = sizes.at(0) + sizes.at(1);
    const int right = static_cast<int>(std::lround(both * WidthRatio));
    Splitter2->setSizes({both - right, right});
  }
  const QList<int> heights = Splitter1->sizes();
  const int both = heights.at(0) + heights.at(1);
  if (namesHeight && *namesHeight > 0 && *namesHeight < both) {
    Splitter1->setSizes({*namesHeight, both - *namesHeight});
  }
  return true;
}

void TFormMain::SavePlacement() {
  SettingsStore store(SettingsLocation);
  if (!store.OpenKey(QString())) return;
  store.WriteString("WindowGeometry", QString::fromLatin1(saveGeometry().toBase64()));
  store.WriteInteger("ViewerShare", static_cast<qint32>(std::lround(WidthRatio * kShareScale)));
  store.WriteInteger("NamesPaneHeight", Splitter1->sizes().at(0));
  store.CloseKey();
}
