#pragma once
// What the predecessor pane benchmarks share: a generated, scheduled project
// of a given size, and in it two tasks in the middle of the schedule with a
// given number of predecessor relationships each, from activities spread over
// the schedule (the generator gives about 1.5 per activity; these get more,
// up to four types from one activity when the schedule is small).

#include "activity.h"
#include "activitymanager.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "relationship.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct PredSuccBenchProject {
  std::unique_ptr<schedule::ProjectManager> project;
  // Two tasks with `relationships` predecessors each.
  std::array<const schedule::Activity*, 2> shown{};
};

inline void relateUpTo(schedule::ActivityManager& schedule, const std::vector<schedule::Activity*>& all,
                       schedule::Activity* shown, std::size_t count) {
  constexpr std::int32_t kTypes[] = {schedule::Relationship::FS, schedule::Relationship::SS, schedule::Relationship::FF,
                                     schedule::Relationship::SF};
  const std::size_t step = std::max<std::size_t>(1, all.size() / (count + 1));
  for (std::int32_t type : kTypes) {
    for (std::size_t k = 0; k < all.size() && shown->getPredecessors().size() < count; k += step) {
      schedule::Activity* other = all[k];
      if (other == shown || other->getType() != schedule::Activity::Task) continue;
      schedule::Relationship r(other, shown);
      r.setType(type);
      r.setLag(schedule::BaseSpan(static_cast<std::int32_t>(k % 3), schedule::BaseUnit::Days));
      // No loop check: the rows are timed, not a scheduling run.
      schedule.addRelationship(r, false);
    }
  }
}

inline PredSuccBenchProject predSuccBenchProject(std::int32_t activities, std::size_t relationships) {
  PredSuccBenchProject made;
  made.project = generateComparedProject(activities);
  schedule::ActivityManager& schedule = *made.project->getActiveActivityManager();
  std::vector<schedule::Activity*> all(schedule.activitiesBegin(), schedule.activitiesEnd());
  std::size_t found = 0;
  for (std::size_t k = all.size() / 2; k < all.size() && found < 2; ++k) {
    if (all[k]->getType() != schedule::Activity::Task) continue;
    relateUpTo(schedule, all, all[k], relationships);
    made.shown[found++] = all[k];
  }
  return made;
}
