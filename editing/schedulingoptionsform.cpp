/*
 * Converts scheduling options to dialog control states and back, field by field and without
 * keeping any state. Going through the form normalizes values: a useDataDate of 2 leaves the
 * ignore box clear and comes back as 1.
 */
#include "schedulingoptionsform.h"

namespace editing {

using schedule::ScheduleOptions;

SchedulingOptionsForm schedulingOptionsForm(const ScheduleOptions& options) {
  SchedulingOptionsForm form;
  form.statusOnCurrent = options.statusMode != ScheduleOptions::StatusOnMaster;
  form.progressOverride = options.outOfSequenceLogic == ScheduleOptions::ProgressOverride;
  form.ignoreDataDate = options.useDataDate == 0;
  form.ignoreActuals = options.useActuals == 0;
  form.ignoreConstraints = options.useConstraints == 0;
  // Any mode other than Contiguous selects button 1, whereas the way back turns any choice other
  // than 1, such as -1 for no button, into Contiguous.
  form.durationChoice = options.durationMode == ScheduleOptions::Contiguous ? 0 : 1;
  return form;
}

ScheduleOptions scheduleOptionsOf(const SchedulingOptionsForm& form, const ScheduleOptions& shown) {
  ScheduleOptions options;
  options.statusMode = form.statusOnCurrent ? ScheduleOptions::StatusOnCurrent : ScheduleOptions::StatusOnMaster;
  options.outOfSequenceLogic =
      form.progressOverride ? ScheduleOptions::ProgressOverride : ScheduleOptions::RetainedLogic;
  // Read whatever the status: under status on current the boxes keep the
  // flags for a later switch to status on master.
  options.useDataDate = form.ignoreDataDate ? 0 : 1;
  options.useActuals = form.ignoreActuals ? 0 : 1;
  options.useConstraints = form.ignoreConstraints ? 0 : 1;
  options.durationMode = form.durationChoice == 1 ? ScheduleOptions::Interruptible : ScheduleOptions::Contiguous;
  // Without this copy, confirming the dialog would reset the flag to the default of a new
  // ScheduleOptions.
  options.useGraphScheduler = shown.useGraphScheduler;
  return options;
}

}  // namespace editing
