// The background count of a search's tree for the progress display. It runs on a thread of its
// own and touches no control: each report is queued to the window thread, which applies them in
// the order they were made.
#pragma once

#include <QThread>
#include <string>

#include "engine/search/tree_count.h"

class TFormMain;

class TScanThread : public QThread, private CountReporter {
  Q_OBJECT

 public:
  // Not running until Start(); the start directory and the recursive decision are handed over
  // before that. state: the run's, whose stop requests the count heeds and where it leaves its
  // result.
  TScanThread(TFormMain& form, FileSystem& files, SearchRunState& state);
  ~TScanThread() override;

  // Starts the count one step above normal priority. Where no thread can be made (a process
  // limit, say), the count does not run and its failure report is queued instead, as for an error
  // inside the count; waiting for the thread then returns at once.
  void Start();

  // How Start() starts the thread; a test puts a stand-in here that makes the start fail.
  static inline void (*StartThread)(QThread& thread, QThread::Priority priority) =
      [](QThread& thread, QThread::Priority priority) { thread.start(priority); };

  // Applies on the window thread the reports the count has queued and that have not run yet.
  void ApplyOutstandingReports();

  std::string StartDirectory;
  bool Recursive = false;

 protected:
  void run() override;

 private:
  void StartReport() override;
  void InterimTotalReport(const std::string& text) override;
  void EndReport(CountStatus result, std::int32_t dirs, std::int32_t files) override;
  void FailureReport(const std::string& text) override;

  TFormMain& form_;
  FileSystem& files_;
  SearchRunState& state_;
};
