// The nine search options and the viewer's font size, read from the settings key at the first
// activation and written back at close, and the three history lists filled into their boxes.
#include <QCheckBox>
#include <QComboBox>
#include <array>
#include <utility>

#include "engine/settings/history_list.h"
#include "platform/settings_store.h"
#include "widgets/history_box.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

// The viewer's design font, in pixels like every font size here.
constexpr qint32 kDefaultFontSize = 13;
constexpr qint32 kSmallestFontSize = 1;
constexpr qint32 kLargestFontSize = 30;

// The option values in the order they are read and written, each with its check box.
std::array<std::pair<QString, QCheckBox*>, 9> OptionBoxes(const TFormMain& form) {
  return {{{"ScanSubDir", form.cbScanSubDir},
           {"MatchCase", form.cbMatchCase},
           {"WholeWord", form.cbWholeWord},
           {"LargeFiles", form.cbLargeFiles},
           {"IgnoreZip", form.cbIgnoreZip},
           {"ScanTxtFile", form.cbScanTxtFile},
           {"ScanBinFile", form.cbScanBinFile},
           {"SearchDocuments", form.cbSearchDocuments},
           {"RegEx", form.cbRegEx}}};
}

qint32 ReadFontSize(const SettingsStore& store) {
  try {
    const qint32 size = store.ReadInteger("FontSize");
    return size < kSmallestFontSize || size > kLargestFontSize ? kDefaultFontSize : size;
  } catch (const SettingsError&) {
    return kDefaultFontSize;
  }
}

}  // namespace

// A history value that is not a text is not caught here: it ends the loading with the store's
// message, and the entries and lists after it stay unread.
void TFormMain::LoadSettings() {
  SettingsStore store(SettingsLocation);
  qint32 fontSize = kDefaultFontSize;
  if (store.OpenKey(QString())) {
    for (const auto& [name, box] : OptionBoxes(*this)) {
      try {
        box->setChecked(store.ReadBool(name));
      } catch (const SettingsError&) {
        // A missing or mistyped value leaves the box as designed.
      }
    }
    fontSize = ReadFontSize(store);
  }
  RichEdit3->SetFontSize(fontSize);
  store.CloseKey();

  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3}) {
    if (!store.OpenKey(HistorySection(box))) {
      continue;
    }
    // Entries are shown as they are read: a mistyped one later on leaves those before it listed.
    std::vector<std::string> items;
    for (std::size_t n = 0; n < kHistoryCapacity; ++n) {
      const QString entry = store.ReadString(QString::fromStdString(HistoryValueName(n)));
      if (!entry.isEmpty()) {
        items.push_back(entry.toStdString());
        ShowHistoryItems(box, items);
      }
    }
    store.CloseKey();
  }
}

// Nothing is written when the key cannot be opened; a refused write is not caught here. The
// window's place is kept beside the options.
void TFormMain::SaveSettings() {
  SettingsStore store(SettingsLocation);
  if (store.OpenKey(QString())) {
    for (const auto& [name, box] : OptionBoxes(*this)) {
      store.WriteBool(name, box->isChecked());
    }
    store.WriteInteger("FontSize", RichEdit3->FontSize());
  }
  store.CloseKey();
  SavePlacement();
}
