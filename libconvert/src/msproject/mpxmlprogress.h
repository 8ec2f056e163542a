#pragma once
// How the Microsoft Project import reports its steps: to a base::Progress, as
// the current step of the total, through a counter that the steps advance one
// report at a time.
//
//   MsImportStepCounter steps(progress, 8 + calendars + 2 * tasks + extraFields);
//   steps.report("File Information");   // step 1 of total, "File Information"; stops if asked
//
// The form the import's callers have always given, a callable taking (current
// step, total steps, step text), is the adapter MsImportProgress; it must hold
// a callable, or its first report throws std::bad_function_call.

#include "progress.h"
#include "progressfunctions.h"

#include <cstdint>
#include <string>

namespace prj_convert {

using MsImportProgress = base::StepCountProgress;

class MsImportStepCounter {
 public:
  MsImportStepCounter(const base::Progress& progress, std::int32_t total) : progress_(progress), total_(total) {}

  // One step more, reported with its text; then the observer may stop the
  // import (base::operation_cancelled), which drops the project being made.
  void report(const std::string& text) {
    progress_.reportSteps(text, ++step_, total_);
    progress_.stopIfRequested();
  }
  // The last report: the total, whatever steps were counted.
  void finish(const std::string& text) { progress_.reportSteps(text, total_, total_); }
  // Throws base::operation_cancelled when the observer asks to stop.
  void stopIfRequested() const { progress_.stopIfRequested(); }
  std::int32_t total() const { return total_; }

 private:
  const base::Progress& progress_;
  std::int32_t step_ = 0;
  std::int32_t total_;
};

}  // namespace prj_convert
