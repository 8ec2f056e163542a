/*
 * Builds the relationship lists for linking and unlinking a selection, and changes nothing in the
 * schedule itself. Linking follows the order of the rows, while unlinking asks the schedule which
 * relationships already exist.
 */
#include "selectionrelationships.h"

namespace editing {

namespace {

bool isHammock(const schedule::Activity* activity) { return activity->getType() == schedule::Activity::Hammock; }

}  // namespace

std::vector<RelationshipSpec> chainedLinks(const std::vector<schedule::Activity*>& rows,
                                           const ActivitySelection& selection, std::int32_t type) {
  std::vector<RelationshipSpec> links;
  const schedule::Activity* previous = nullptr;
  for (const schedule::Activity* activity : rows) {
    // The null test must come first, since isHammock dereferences its argument. A skipped row
    // leaves `previous` alone, so selected rows A, hammock H, B give A to B, and an activity shown
    // on rows in succession is never linked to itself.
    if (activity == nullptr || activity == previous || !selection.contains(activity) || isHammock(activity)) continue;
    if (previous != nullptr) links.emplace_back(type, previous->getId(), activity->getId());
    previous = activity;
  }
  return links;
}

std::vector<RelationshipSpec> relationshipsAmongSelected(const schedule::ActivityManager& schedule,
                                                         const ActivitySelection& selection,
                                                         std::optional<std::int32_t> type) {
  std::vector<RelationshipSpec> found;
  for (const schedule::Relationship& relationship : schedule.getRelationshipsAmong(selection.getActivities())) {
    if (isHammock(relationship.getPredecessor()) || isHammock(relationship.getSuccessor())) continue;
    // An empty `type` lets relationships of every type through.
    if (type && relationship.getType() != *type) continue;
    found.emplace_back(relationship);
  }
  return found;
}

}  // namespace editing
