#pragma once
// Schedules shaped like real ones, for the benchmarks: one start milestone
// and a few other open starts, 1.5 relationships per activity between near
// neighbours (80 % FS, the rest SS, FF and SF; a lag on every fifth; those
// out of the start milestone take the nearest type it allows), three
// calendars with holidays, and a tenth of the activities in progress against
// the data date.

#include "activitymanager.h"
#include "layout/layout.h"
#include "organization/activitycodebarorganization.h"
#include "projectmanager.h"
#include "quietbenchmarks.h"
#include "storepoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GeneratedSchedule {
  std::unique_ptr<schedule::ActivityManager> manager;
  schedule::Instant dataDate;
};

// `openStarts` activities besides the start milestone have no predecessor.
GeneratedSchedule generateSchedule(std::int32_t activities, std::int32_t openStarts = 5);

// A generated schedule of that size, scheduled with the default options at its
// data date, as the storepoint `name` of that data date, created then: what
// views and exports work on.
std::unique_ptr<schedule::Storepoint> generateScheduledStorepoint(std::int32_t activities, const std::string& name);

// Adds `codes` activity codes of `values` values each ("Code 0", "V0", ...) and
// assigns them (the first code has `firstCodeValues` values instead when that
// is not 0): every seventh activity has no value for the second code, and
// every eleventh the first code's "<none>" value. Answers the codes' options,
// all shown, for a layout to group by.
std::vector<schedule::CodeOption> assignGroupingCodes(schedule::ActivityManager& manager, int codes, int values,
                                                      int firstCodeValues = 0);

// A project of two generated, scheduled storepoints of that size: "Current",
// grouped by two shown activity codes of `codeValues` values each, the first
// one of `firstCodeValues` when that is not 0 (assignGroupingCodes), shown by the active layout "Compared", which
// compares it with "Baseline" and matches activities by ID. "Baseline" was
// created before "Current", which the layout tracks as the newest: written
// and read back, the project is the same.
std::unique_ptr<schedule::ProjectManager> generateComparedProject(std::int32_t activities, int codeValues = 50,
                                                                  int firstCodeValues = 0);

// A project of one generated, scheduled storepoint "Current" of that size, as
// the export benchmarks write it: two activity codes of 50 values
// (assignGroupingCodes), shown by the default layout, and a crew assigned to
// every tenth activity. Built once per size and kept while the program runs,
// so that each run times the export alone.
schedule::ProjectManager& exportedProject(std::int32_t activities);

// Organizes the project's chart, rolls up a tenth of the headings in the
// active layout and organizes again. Rolled up are the first heading of the
// first grouping level, which holds a third of the activities when the first
// code has 3 values, and after it one heading of the second level every tenth
// heading. Answers how many were rolled up.
std::size_t organizeWithTenthRolledUp(schedule::ProjectManager& project,
                                      schedule::ActivityCodeBarOrganization& organization,
                                      const schedule::MeasureText& measureText);
