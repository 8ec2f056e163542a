#pragma once
// The work the P3 import runs behind its progress window (dialogseam.h), and
// what the work tells the window: one row per project name.
//
//   P3ImportProgressRun run{names, [](P3ProgressReport& report) { ...; report.setFinished(); }};
//   dialogSeam().runP3ImportProgress({frame, {}, {}}, run);   // returns once the work has returned

#include <functional>
#include <string>
#include <vector>

namespace orvanto {

// Each call may come from any thread; the window takes them on the GUI
// thread, in the order made.
class P3ProgressReport {
 public:
  virtual ~P3ProgressReport() = default;
  // The rounded percentage in the row's gauge and the step as its state.
  virtual void setProgress(const std::string& name, const std::string& step, double percent) = 0;
  virtual void setSuccess(const std::string& name) = 0;
  virtual void setFailure(const std::string& name, const std::string& message) = 0;
  // Every row is settled: OK can end the window.
  virtual void setFinished() = 0;
};

struct P3ImportProgressRun {
  // UTF-8, one row each, in order.
  std::vector<std::string> names;
  // Runs on a worker thread of its own while the window shows; it must end
  // with setFinished, for only then can the window end.
  std::function<void(P3ProgressReport& report)> work;
};

}  // namespace orvanto
