#pragma once
// A layout's scheduling options as the scheduling options dialog shows them,
// control by control, and back. The dialog only moves these values in and out
// of its controls:
//
//   SchedulingOptionsForm form = schedulingOptionsForm(layout.getScheduleOptions());
//   ... the planner changes the controls, read back into `form` ...
//   layout.getScheduleOptions() = scheduleOptionsOf(form, layout.getScheduleOptions());
//
// The two status choices and the two logic choices are each one exclusive
// pair, so a value outside a pair's two shows as the pair's first choice.

#include "scheduleoptions.h"

namespace editing {

struct SchedulingOptionsForm {
  // "Status on Current" is on; otherwise "Status on Master".
  bool statusOnCurrent = true;
  // "Progress Override" is on; otherwise "Retained Logic".
  bool progressOverride = false;
  // Each ignore box is the negation of its "use" flag.
  bool ignoreDataDate = false;
  bool ignoreActuals = false;
  bool ignoreConstraints = false;
  // The "Durations" radio box: 0 contiguous, 1 interruptible.
  int durationChoice = 0;

  // The logic choices matter only under status on current, the ignore boxes
  // only under status on master; the others are disabled, keeping their
  // state.
  bool logicEnabled() const { return statusOnCurrent; }
  bool ignoreBoxesEnabled() const { return !statusOnCurrent; }

  friend bool operator==(const SchedulingOptionsForm&, const SchedulingOptionsForm&) = default;
};

SchedulingOptionsForm schedulingOptionsForm(const schedule::ScheduleOptions& options);

// The options the form shows. The graph-scheduler flag has no control: it is
// taken unchanged from `shown`, the options the form was made from.
schedule::ScheduleOptions scheduleOptionsOf(const SchedulingOptionsForm& form, const schedule::ScheduleOptions& shown);

}  // namespace editing
