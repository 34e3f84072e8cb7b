// The window's search against glimmerdex-cli's, side by side in one run: the real window
// (offscreen unless told otherwise) is driven from the click on the start button until the click
// returns with the panes up to date, the CLI is started as a process; the two alternate, and
// their panes must hold the same bytes.
//
//   window_vs_cli_bench CLI [RUNS] [TEXT LOCATION]...
// Without pairs, the searches of the table the window was first measured with.
#include <sys/resource.h>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "widgets/text_pane.h"
#include "window/form_main.h"

namespace {

struct Row {
  QString Text;
  QString Location;
};

// What the CLI prints for the two panes: a CR inside a line starts a new line there too.
QByteArray PanesAsCliPrintsThem(const TFormMain& form) {
  QByteArray out;
  auto add = [&out](const std::string& line) {
    for (char c : line) out.append(c == '\r' ? '\n' : c);
    out.append('\n');
  };
  add("gefunden in Dateinamen / Verzeichnisnamen:");
  for (int i = 0; i < form.RichEdit1->LineCount(); ++i) add(form.RichEdit1->Line(i));
  add("gefunden in Dateien:");
  for (int i = 0; i < form.RichEdit2->LineCount(); ++i) add(form.RichEdit2->Line(i));
  return out;
}

// Processor time (user and system) of this process, or of its ended children, in ms.
double CpuMs(int who) {
  rusage usage{};
  getrusage(who, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Times {
  double WallMs = 0;
  double CpuMs = 0;
};

Times WindowSearch(TFormMain& form, const Row& row) {
  form.ComboBox1->setEditText(row.Text);
  form.ComboBox3->setEditText(row.Location);
  const double cpu = CpuMs(RUSAGE_SELF);
  QElapsedTimer timer;
  timer.start();
  form.Button1->click();
  QCoreApplication::processEvents();
  return {static_cast<double>(timer.nsecsElapsed()) / 1e6, CpuMs(RUSAGE_SELF) - cpu};
}

Times CliSearch(const QString& cli, const Row& row, QByteArray* output) {
  const double cpu = CpuMs(RUSAGE_CHILDREN);
  QProcess process;
  QElapsedTimer timer;
  timer.start();
  process.start(cli, {row.Text, row.Location});
  process.waitForFinished(-1);
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (output) *output = process.readAllStandardOutput();
  return {ms, CpuMs(RUSAGE_CHILDREN) - cpu};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: window_vs_cli_bench CLI [RUNS] [TEXT LOCATION]...\n");
    return 2;
  }
  const QString cli = args[1];
  const int runs = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
  std::vector<Row> rows;
  for (int i = 3; i + 1 < args.size(); i += 2) rows.push_back({args[i], args[i + 1]});
  if (rows.empty()) {
    rows = {{"zqxjvkw", "/usr/share"},
            {"the", "/usr/share/doc"},
            {"the", "/usr/share"},
            {"e", "/usr/share"}};
  }

  // The window's settings stay out of the user's.
  QTemporaryDir settings;
  TFormMain form({}, SystemFileSystem(), settings.filePath("settings.json"));
  form.show();
  QCoreApplication::processEvents();

  // Medians of wall time, and of processor time over all threads (steadier on a busy machine).
  std::printf("%-10s %-16s %9s %9s %6s %9s %9s %6s  %s\n", "text", "location", "window ms",
              "cli ms", "ratio", "win cpu", "cli cpu", "ratio", "panes");
  int status = 0;
  for (const Row& row : rows) {
    QByteArray cliOut;
    CliSearch(cli, row, &cliOut);  // warms the cache
    WindowSearch(form, row);
    const bool same = PanesAsCliPrintsThem(form) == cliOut;
    if (!same) status = 1;
    std::vector<double> window, command, windowCpu, commandCpu;
    for (int run = 0; run < runs; ++run) {
      const Times w = WindowSearch(form, row);
      const Times c = CliSearch(cli, row, nullptr);
      window.push_back(w.WallMs);
      windowCpu.push_back(w.CpuMs);
      command.push_back(c.WallMs);
      commandCpu.push_back(c.CpuMs);
    }
    const double w = Median(window), c = Median(command);
    const double wc = Median(windowCpu), cc = Median(commandCpu);
    std::printf("%-10s %-16s %9.0f %9.0f %6.2f %9.0f %9.0f %6.2f  %s\n", qPrintable(row.Text),
                qPrintable(row.Location), w, c, w / c, wc, cc, wc / cc,
                same ? "same" : "DIFFERENT");
    std::fflush(stdout);
  }
  return status;
}
