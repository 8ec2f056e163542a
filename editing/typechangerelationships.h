#pragma once
// The relationships of one activity that a change of its type forbids, taken
// out while the activity has its old type and given their new forms once it
// has the new one, so that the schedule meets each relationship only between
// activity types that allow it; undone in the mirror order.
//
//   TypeChangeRelationships relationships;
//   relationships.takeOut(schedule, *stored, edited.getType());
//   schedule.setActivity(edited);
//   relationships.addRetyped(schedule);
//   ...
//   schedule.setActivity(before);   // undo: the old type first
//   relationships.putBack(schedule);
//
// A relationship gets the nearest type the two activity types allow, or is
// removed when none is, or when the two are already joined by that type.

#include "relationshipspec.h"

#include "activity.h"
#include "activitymanager.h"
#include "relationship.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace editing {

class TypeChangeRelationships {
 public:
  // Forgets what an earlier change recorded, then deletes the relationships
  // of `activity` that `newType` does not allow, recording them.
  void takeOut(schedule::ActivityManager& schedule, const schedule::Activity& activity, std::int32_t newType);
  // Once the activity has its new type: adds the retyped forms.
  void addRetyped(schedule::ActivityManager& schedule);
  // The activity could not take its new type: puts back what takeOut deleted.
  void cancel(schedule::ActivityManager& schedule);
  // Once the activity has its old type again: deletes the retyped forms and
  // puts back the relationships as they were.
  void putBack(schedule::ActivityManager& schedule) const;

  void clear();
  // Whether the change removed or retyped no relationship.
  bool empty() const { return removed_.empty() && retyped_.empty(); }

 private:
  // The removed relationships between the activities that now hold their IDs.
  std::vector<schedule::Relationship> removedIn(const schedule::ActivityManager& schedule) const;

  std::vector<RelationshipSpec> removed_;
  // (as it was, as it became)
  std::vector<std::pair<RelationshipSpec, RelationshipSpec>> retyped_;
  // The retyped forms between takeOut and addRetyped, in the order of retyped_.
  std::vector<schedule::Relationship> waiting_;
};

}  // namespace editing
