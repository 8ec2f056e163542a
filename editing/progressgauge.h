#pragma once
// Counts the steps of a long edit and passes them on to a progress panel
// only when the gauge gains a thousandth of its range, and at its last step:
// a gauge of a few hundred pixels shows no finer step, and each report
// repaints the panel at once, which would cost a large edit more than its work.
//
//   ProgressGauge gauge(panel);                  // panel may be null
//   gauge.start("Cutting (activities)", 3 * rows);
//   for (...) gauge.advance();
//   gauge.setStep("Cutting (relationships)");    // shown now, the value stays
//   gauge.finish();                              // hides the panel
//
// The panel is hidden when the gauge goes, if finish() was not called.

#include "commandprogress.h"

#include <cstdint>
#include <string>

namespace editing {

class ProgressGauge {
 public:
  explicit ProgressGauge(CommandProgress* panel) : panel_(panel) {}
  ~ProgressGauge() { finish(); }
  ProgressGauge(const ProgressGauge&) = delete;
  ProgressGauge& operator=(const ProgressGauge&) = delete;

  // Shows the panel at 0 of `range` (a negative range counts as 0).
  void start(const std::string& step, std::int32_t range);
  // Shows the step's caption now; the value stays.
  void setStep(const std::string& step);
  // `steps` further, never past the range; told to the panel when the gauge
  // gains a thousandth or reaches its range.
  void advance(std::int32_t steps = 1);
  void finish();

  std::int32_t getValue() const { return value_; }
  std::int32_t getRange() const { return range_; }

 private:
  void tell();

  CommandProgress* panel_;
  std::string step_;
  std::int32_t range_ = 0;
  std::int32_t value_ = 0;
  // The thousandths the panel shows.
  std::int64_t shown_ = 0;
  bool started_ = false;
};

}  // namespace editing
