/*
 * Collects the activity's direct neighbours into a set, filters the schedule's activities against
 * it in one pass, and sorts what is left by ID.
 */
#include "multirelatecandidates.h"

#include "activity.h"
#include "activityidorder.h"
#include "activitymanager.h"
#include "relationship.h"

#include <unordered_set>

namespace editing {

std::vector<const schedule::Activity*> multiRelateCandidates(const schedule::ActivityManager& schedule,
                                                             const schedule::Activity& activity) {
  // A set, because the lookup runs for the schedule's activities one after another; a neighbour
  // linked by several relationships takes one entry.
  std::unordered_set<const schedule::Activity*> neighbours;
  for (const schedule::Relationship& relationship : activity.getPredecessors()) {
    neighbours.insert(relationship.getPredecessor());
  }
  for (const schedule::Relationship& relationship : activity.getSuccessors()) {
    neighbours.insert(relationship.getSuccessor());
  }
  const bool hammock = activity.getType() == schedule::Activity::Hammock;
  std::vector<const schedule::Activity*> candidates;
  candidates.reserve(schedule.getActivityCount());
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) {
    const schedule::Activity* candidate = *it;
    if (candidate == &activity || neighbours.contains(candidate)) continue;
    // Bars only pairs of two hammocks: a hammock is still offered to an activity of another type,
    // and the other way round.
    if (hammock && candidate->getType() == schedule::Activity::Hammock) continue;
    candidates.push_back(candidate);
  }
  schedule::sortActivitiesById(candidates, schedule::IdTies::ByText);
  return candidates;
}

}  // namespace editing
