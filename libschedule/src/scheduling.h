#pragma once
// The graph-based scheduler: the activities and relationships become a
// directed graph, sorted topologically once, then swept forward once for the
// early dates and backward once for the late dates and floats.
//
//   scheduleByGraph(manager, options, dataDate);
//
// Compared with ActivityManager::schedule it has no separate treatment of
// hammocks, retained logic, as-late-as-possible constraints or path float.

#include "scheduleoptions.h"
#include "timebase.h"

namespace schedule {

class ActivityManager;

// Computes the schedule. A relationship loop is logged ("Loop detected while
// scheduling") and changes no activity.
void scheduleByGraph(ActivityManager& manager, const ScheduleOptions& options, const Instant& dataDate);

// The same, answering false when a loop (or a date out of the calendar's
// range) stopped the run; ActivityManager::schedule uses it on the graph path.
bool scheduleByGraphChecked(ActivityManager& manager, const ScheduleOptions& options, const Instant& dataDate);

}  // namespace schedule
