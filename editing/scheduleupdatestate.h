#pragma once
// What a project view makes of a schedule update in progress (the planner
// statusing the schedule between Begin Update and End or Cancel Update): the
// scheduler runs at the update's new data date, the chart shows the data date
// line, and the Schedule menu offers only what fits (viewmenustates.h).
//
//   if (showUpdateInProgress(project)) applyUpdateMenus(updateMenuStates(true));   // on opening
//   const bool before = getUpdateMode(project);                                    // Begin Update
//   setUpdateMode(project, true);
//   keepUpdateWork(project);      // End Update: the statused schedule stays
//   discardUpdateWork(project);   // Cancel Update: the schedule as it was at Begin Update comes back
//
// The data date line is a flag of the active layout's sightlines that follows
// the update, not a choice of the planner: writing it here never marks the
// layout modified.

#include "projectmanager.h"
#include "timebase.h"

namespace editing {

// Whether the project has an update in progress.
bool isUpdateInProgress(const schedule::ProjectManager& project);

// The date the schedule is computed at: the active storepoint's data date, or
// during an update its proposed data date. Unset without an active storepoint.
schedule::Instant schedulingDate(const schedule::ProjectManager& project);

// Whether the active layout shows the data date line; false without an
// active layout.
bool getUpdateMode(const schedule::ProjectManager& project);
// Shows or hides the active layout's data date line, leaving its modified
// flag as it was; false, changing nothing, without an active layout.
bool setUpdateMode(schedule::ProjectManager& project, bool shown);

// The project's own calls are named the other way round: its cancelUpdate
// keeps the work and its endUpdate discards it. Call these instead.
void keepUpdateWork(schedule::ProjectManager& project);
void discardUpdateWork(schedule::ProjectManager& project);

// For a view made on an opened project: during an update, shows the data date
// line (as setUpdateMode) and answers true, so that the view puts its Schedule
// menu in the in-update state; otherwise changes nothing and answers false.
bool showUpdateInProgress(schedule::ProjectManager& project);

}  // namespace editing
