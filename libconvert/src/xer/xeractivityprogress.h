#pragma once
// The second half of a TASK row's import: once its identity, calendar, type
// and early and actual dates are read (xeractivities.h), the row gets its
// current dates, durations, progress, late dates, floats and constraint,
// enters the schedule with its WBS code values and calendar, and is recorded
// in the task-id maps.
//
// Durations and floats come as hours and become whole days of the row's
// calendar; the total float is measured on that calendar from the current
// finish to P6's late finish rather than taken from total_float_hr_cnt, so
// that it agrees with the dates the schedule holds.

#include "xer/xeractivityrow.h"

namespace prj_convert {

// Runs the row's remaining steps and reports the row's progress. The current
// start and finish fall back to restart_date and reend_date, and the
// constraint reads cstr_date, without a guard: an unreadable date there
// throws, as parseXerDate does. A finish constraint's date names the working
// day a finish at cstr_date ends; a start constraint's the day a start there
// begins. An unfinished activity (not a hammock) whose remaining duration
// comes to zero and whose current finish lies before the data date is placed
// at the data date: its current finish, and its current start when it has
// not started, become the data date. A row without any calendar keeps its default
// duration at completion and total float (and its original duration when
// target_drtn_hr_cnt fails).
void completeXerActivityRow(XerActivityRow& row);

// P6's constraint texts, compared exactly ("CS_MSO" is Must start on, "cs_mso"
// no constraint); `dated` says whether the type carries cstr_date.
struct XerConstraint {
  schedule::ConstraintType type = schedule::ConstraintType::AsSoonAsPossible;
  bool dated = false;
};
XerConstraint xerConstraint(std::string_view constraintType);

}  // namespace prj_convert
