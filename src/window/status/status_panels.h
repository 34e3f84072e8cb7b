// The eight panels of the main window's status bar: their names, widths and texts. Each panel is
// at least as wide as designed and wide enough for the longest text it shows in the bar's font;
// a text longer still widens its panel when it comes. A narrow bar fits the panels to their
// current texts, and panels it has no room for are left out, never cut.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QStatusBar;

// By their place in the bar, left to right.
enum class StatusPanel {
  Caret,      // caret line and column of the pane that last took the focus
  FontSize,   // the viewer's font size
  Encoding,   // encoding of the file in the viewer
  Totals,     // totals of the background count
  ToCheck,    // what is left to check, or what was checked once the count stopped
  Found,      // hits in names and contents
  Action,     // the current action, or the elapsed time of the last search
  LargeFile,  // the large file being read and its size
};

inline constexpr int kStatusPanelCount = 8;

inline constexpr std::array<StatusPanel, kStatusPanelCount> kStatusPanels = {
    StatusPanel::Caret,   StatusPanel::FontSize, StatusPanel::Encoding, StatusPanel::Totals,
    StatusPanel::ToCheck, StatusPanel::Found,    StatusPanel::Action,   StatusPanel::LargeFile};

// Belongs to the bar it fills.
class StatusPanels : public QObject {
 public:
  // Adds the panels to the bar with their design texts, each at its least width.
  explicit StatusPanels(QStatusBar* bar);

  // Hint text by panel; an empty one shows no hint.
  std::array<QString, kStatusPanelCount> PanelHints;

  QLabel* Label(StatusPanel panel) const { return labels_[Index(panel)]; }
  void SetText(StatusPanel panel, const QString& text);
  // Places the panels in the bar's current width.
  void Fit();

 private:
  static int Index(StatusPanel panel) { return static_cast<int>(panel); }
  void Size();
  void FitChanged();

  QStatusBar* bar_;
  std::array<QLabel*, kStatusPanelCount> labels_{};
  // Each panel's width for the longest text it shows, and whether the bar is too narrow for all
  // of them at those widths.
  std::array<int, kStatusPanelCount> widths_{};
  bool compact_ = false;
  std::uint32_t changed_ = 0;  // one bit per panel whose text was not measured yet
  // The large file's whole text; its panel may show it shortened.
  QString largeFileText_;
};
