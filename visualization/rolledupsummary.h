#pragma once
// What a rolled-up heading shows for one storepoint: the union of its group's
// bars and the places of its milestones and flags, as work masks from the
// first activity found. Built once per heading, storepoint and painted dates;
// the chart keeps it until the next organize or clearCaches.
//
//   RolledUpSummary summary = summarizeGroup(project, layout, storepoint, ids, firstShown, lastShown, unit);
//   summary.masks[RolledUpSummary::Critical]   // the critical Tasks and Hammocks, gaps filled
//
// Every mask is in the project's base unit, whatever units the activities
// use, so masks of one group always combine.

#include "timebase.h"
#include "uuid.h"
#include "workmask.h"

#include <array>
#include <cstddef>
#include <vector>

namespace schedule {
class Layout;
class ProjectManager;
}  // namespace schedule

namespace visualization {

struct RolledUpSummary {
  enum Mask : std::size_t {
    All,
    Completed,
    Critical,
    StartMilestones,
    CriticalStartMilestones,
    FinishMilestones,
    CriticalFinishMilestones,
    StartFlags,
    CriticalStartFlags,
    FinishFlags,
    CriticalFinishFlags,
    MaskCount
  };

  explicit RolledUpSummary(schedule::BaseUnit unit);

  // Each mask starts at the current start of the first activity found; no
  // activity found leaves them all empty at not-a-date-time.
  std::array<schedule::WorkMask, MaskCount> masks;
  // How many activities the group lists, found or not.
  std::size_t listed = 0;
};

// Looks each activity up by its uuid in the storepoint and leaves out those the
// storepoint lacks, those with an unset current start or finish and those
// wholly outside [firstShown, lastShown]. An activity whose mask cannot be
// built (dates beyond the calendar's years) is logged at ERROR and left out.
RolledUpSummary summarizeGroup(schedule::ProjectManager& project, const schedule::Layout& layout,
                               const schedule::Uuid& storepoint, const std::vector<schedule::Uuid>& activities,
                               const schedule::Instant& firstShown, const schedule::Instant& lastShown,
                               schedule::BaseUnit unit);

}  // namespace visualization
