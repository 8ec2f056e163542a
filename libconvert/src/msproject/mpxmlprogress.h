#pragma once
// How the Microsoft Project import reports its steps: a callable taking the
// current step, the total number of steps and the step's text, and a counter
// that the steps advance one report at a time.
//
//   MsImportStepCounter steps(progress, 8 + calendars + 2 * tasks + extraFields);
//   steps.report("File Information");   // progress(1, total, "File Information")

#include <cstdint>
#include <functional>
#include <string>

namespace prj_convert {

using MsImportProgress = std::function<void(std::int32_t step, std::int32_t total, const std::string& text)>;

class MsImportStepCounter {
 public:
  MsImportStepCounter(const MsImportProgress& progress, std::int32_t total) : progress_(progress), total_(total) {}

  // One step more, reported with its text. An empty callable throws
  // std::bad_function_call, as the import's contract says it must be set.
  void report(const std::string& text) { progress_(++step_, total_, text); }
  // The last report: the total, whatever steps were counted.
  void finish(const std::string& text) { progress_(total_, total_, text); }
  std::int32_t total() const { return total_; }

 private:
  const MsImportProgress& progress_;
  std::int32_t step_ = 0;
  std::int32_t total_;
};

}  // namespace prj_convert
