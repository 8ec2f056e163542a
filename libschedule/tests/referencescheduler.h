#pragma once
// A slow scheduler kept beside the engine to check it: the same rules, computed
// the way the first engine did, by label correction. Early dates flow forward
// from the activities without predecessors over a first-in first-out queue,
// late dates backward from the activities nothing follows; an activity whose
// dates change puts its neighbours back on the queue, and every time an
// activity is taken from the queue its dates are derived afresh from all the
// relationships evaluated so far, never folded into what it held before. So
// the answer is the same whatever order the queue meets the activities in,
// and an engine that visits each activity once must reach it too.
//
//   ActivityManager reference(engineCopy);       // a deep copy
//   const auto run = scheduleByReference(reference, dataDate, options);
//   // compare reference's activities with the engine's, by ID
//
// It works on the activities through the public API only and never calls a
// pass of the engine. It handles networks without loops only.

#include "activitymanager.h"
#include "scheduleoptions.h"
#include "timebase.h"

#include <optional>
#include <string>
#include <vector>

namespace scheduletest {

// What a run computes beside the activities' own fields.
struct ReferenceRun {
  // Over the activities that are not hammocks: the early ones after the
  // forward pass, the late ones after the as-late-as-possible pass.
  schedule::Instant earliestEarlyStart;
  schedule::Instant latestEarlyFinish;
  schedule::Instant earliestLateStart;
  schedule::Instant latestLateFinish;
  // The retained-logic replacements, each once, as "A1000 FS +2 days A1030"
  // (predecessor ID, type, lag, successor ID), sorted.
  std::vector<std::string> replacements;
};

// Schedules `manager` in place: early, late, scratch and current periods, free,
// total and path float with its invalid flag, duration at completion, actual
// duration, and a hammock's original duration. Nothing (and no activity
// changed) when an activity has no calendar or the network has a loop; nothing
// when a date leaves the calendar's range (the activities then hold whatever
// the run had reached).
std::optional<ReferenceRun> scheduleByReference(schedule::ActivityManager& manager, const schedule::Instant& dataDate,
                                                const schedule::ScheduleOptions& options);

// The text a replacement is listed under in ReferenceRun::replacements.
std::string replacementText(const schedule::Relationship& replacement);

}  // namespace scheduletest
