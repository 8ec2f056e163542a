#pragma once
// The columns of the XER tables TASK (one row per activity) and TASKPRED (one
// per relationship), in the order of their field lines, and the activity date
// columns that TASKRSRC lists too.
//
// Dates follow P6's day: starts at 08:00, finishes at 17:00. A Finish
// Milestone or Finish Flag stands at the end of its day, so most of its dates
// are finish dates.

#include "xer/xerprojectcolumns.h"

namespace prj_convert::xer {

// 41 columns, or 42 with rsrc_id when the schedule's own library holds a resource.
const Columns& taskColumns(bool withResource);
const Columns& relationshipColumns();

const Column& taskIdColumn();
// act_start_date, act_end_date, restart_date, reend_date, target_start_date,
// target_end_date, rem_late_start_date and rem_late_end_date of the row's
// activity on the row's calendar.
const Columns& assignmentDateColumns();

// The physical percent complete as P6 writes it: "100", "0" or two decimals.
std::string xerPercentComplete(double fraction);

}  // namespace prj_convert::xer
