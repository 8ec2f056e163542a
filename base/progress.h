#pragma once
// How long work tells its observer where it stands, and how the observer
// asks it to stop.
//
// The work (the scheduling passes, the native file reader, the importers)
// takes a `const base::Progress&` and reports at its own steps; the observer
// (a status bar, a progress window, a test) derives from Progress and
// receives each report on the working thread, before the work goes on:
//
//   void readSections(const base::Progress& progress) {
//     for (std::int32_t k = 1; k <= 7; ++k) {
//       progress.stopIfRequested();                       // a safe place to stop
//       progress.reportSteps(sectionText[k], k, 7);       // "Loading Layouts", 2 of 7
//       ...
//     }
//   }
//
//   readSections(base::silentProgress());                 // a caller that wants no reports
//
// Work counts its steps (done of total) or measures a fraction of the whole;
// every report carries both forms, so that an observer reads the one it
// shows. The callables the callers used to pass are adapters onto this
// interface (progressfunctions.h).
//
// Stopping: the observer answers stopRequested(). Work that can stop without
// leaving anything half made asks at its step boundaries and throws
// operation_cancelled, dropping what it was building; other work (the
// scheduling passes) runs to its end whatever the answer.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace base {

// One report: the step the work is in and how far it has come.
struct ProgressReport {
  // The step's text as the user reads it ("Loading Layouts").
  const std::string& text;
  // Steps done of the steps the work counts. Work that measures a fraction
  // reports it as thousandths: done = fraction x 1000, rounded, of 1000.
  // Counted work may pass its total when it counted on fewer steps.
  std::int32_t done;
  std::int32_t total;
  // Of the whole: as the work measured it, or done / total (0 while the total
  // is 0).
  double fraction;
};

// Work that stopped because its observer asked it to. Nothing the work was
// making is left: an import drops its project, a read what it read. Not a
// failure of the file (failures.h), so callers tell the user nothing.
class operation_cancelled : public std::runtime_error {
 public:
  operation_cancelled() : std::runtime_error("The operation was cancelled.") {}
};

// The observer of long work. Reports and the stop question come on the
// working thread, in the order the work makes them.
class Progress {
 public:
  virtual ~Progress() = default;

  // The thousandths that fraction reports count in.
  static constexpr std::int32_t kFractionSteps = 1000;

  // The work is at `done` of `total` steps, in the step named `text`.
  void reportSteps(const std::string& text, std::int32_t done, std::int32_t total) const;
  // The work is `fraction` (0 to 1) of the way, in the step named `text`.
  void reportFraction(const std::string& text, double fraction) const;

  // Whether the observer asks the work to stop; never, unless it says so.
  virtual bool stopRequested() const { return false; }
  // Throws operation_cancelled when the observer asks to stop.
  void stopIfRequested() const;

 protected:
  Progress() = default;
  Progress(const Progress&) = default;
  Progress& operator=(const Progress&) = default;

  // Each report of the work, as it comes. What an observer does here takes
  // the work's time: keep it small, or skip reports (work may report once per
  // row of a file).
  virtual void receive(const ProgressReport& report) const = 0;
};

// An observer that takes no notice and never asks to stop.
class SilentProgress final : public Progress {
 private:
  void receive(const ProgressReport&) const override {}
};

// One SilentProgress for every caller that wants no reports.
const Progress& silentProgress();

}  // namespace base
