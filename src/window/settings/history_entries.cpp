// The history lists of the three input boxes: a search start adds the three texts, the Delete key
// removes the one a box shows. Each change goes to the box's subkey at once, as one write of the
// shifted Entry values.
//
// Locations are kept as typed: lowering them, as a case-blind file system allows, would store
// entries that name no directory here.
#include <QComboBox>
#include <functional>
#include <utility>

#include "engine/settings/history_list.h"
#include "platform/settings_store.h"
#include "widgets/history_box.h"
#include "window/form_main.h"

namespace {

// Reads the Entry values from readFirst to before readEnd (a missing one is ""), lets shift move
// them, and writes those from writeFirst to Entry9 as one change, in the settings at location.
// Without the subkey nothing happens. Throws SettingsError for a value that is not a text and for a
// refused write.
void ShiftStoredHistory(const QString& location, const QString& section, std::size_t readFirst,
                        std::size_t readEnd, std::size_t writeFirst,
                        const std::function<void(HistoryValues&)>& shift) {
  SettingsStore store(location);
  if (!store.OpenKey(section)) {
    return;
  }
  HistoryValues values;
  for (std::size_t n = readFirst; n < readEnd; ++n) {
    values[n] = store.ReadString(QString::fromStdString(HistoryValueName(n))).toStdString();
  }
  shift(values);
  std::vector<std::pair<QString, QString>> written;
  for (std::size_t n = writeFirst; n < kHistoryCapacity; ++n) {
    written.emplace_back(QString::fromStdString(HistoryValueName(n)),
                         QString::fromStdString(values[n]));
  }
  store.WriteStrings(written);
  store.CloseKey();
}

}  // namespace

QString TFormMain::HistorySection(const QComboBox* box) const {
  if (box == ComboBox1) {
    return "Search1";
  }
  return box == ComboBox2 ? "Search2" : "Search3";
}

// A store error is shown as any uncaught error is, and the search start that called goes on: it
// must not be left half prepared. The list has changed all the same.
void TFormMain::AddHistoryEntry(QComboBox* box, const QString& text) {
  const std::string entry = text.toStdString();
  std::vector<std::string> items = HistoryItems(box);
  if (!AddToHistoryList(items, entry)) {
    return;
  }
  ShowHistoryItems(box, items);
  try {
    // Entry0..Entry8 move down one place, Entry9's text is dropped; all ten are written.
    ShiftStoredHistory(
        SettingsLocation, HistorySection(box), 0, kHistoryCapacity - 1, 0,
        [&entry](HistoryValues& values) { ShiftHistoryValuesForAdd(values, entry); });
  } catch (const SettingsError& error) {
    ShowException(error);
  }
}

void TFormMain::RemoveHistoryEntry(QComboBox* box, const QString& text) {
  std::vector<std::string> items = HistoryItems(box);
  const int position = RemoveFromHistoryList(items, text.toStdString());
  if (position < 0) {
    return;
  }
  ShowHistoryItems(box, items);
  const auto index = static_cast<std::size_t>(position);
  try {
    // The values after the removed position move up one place; Entry9 becomes empty.
    ShiftStoredHistory(
        SettingsLocation, HistorySection(box), index + 1, kHistoryCapacity, index,
        [index](HistoryValues& values) { ShiftHistoryValuesForRemove(values, index); });
  } catch (const SettingsError& error) {
    ShowException(error);
  }
}
