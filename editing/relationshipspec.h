#pragma once
// Relationships as the commands keep them between calls, and the rules they
// apply before they ask the schedule to add one.
//
// A RelationshipSpec names its ends by ID text, so that it outlives the
// activities it joins: built again in the schedule active at the time, it
// finds whatever activities hold those IDs then.
//
//   RelationshipSpec spec(relationship);                 // taken before the change
//   schedule.deleteRelationship(spec.toRelationship(schedule));
//
//   if (RelationshipRule rule = checkRelationship(r); rule != RelationshipRule::Allowed)
//     show(relationshipRuleMessage(rule, r, true));

#include "activitymanager.h"
#include "relationship.h"
#include "timebase.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace editing {

struct RelationshipSpec {
  // 0 SS, 1 SF, 2 FS, 3 FF.
  std::int32_t type = schedule::Relationship::FS;
  std::string predecessorId;
  std::string successorId;
  schedule::BaseSpan lag{0, schedule::BaseUnit::Days};

  RelationshipSpec() = default;
  RelationshipSpec(std::int32_t specType, std::string predecessor, std::string successor,
                   schedule::BaseSpan specLag = {0, schedule::BaseUnit::Days})
      : type(specType), predecessorId(std::move(predecessor)), successorId(std::move(successor)), lag(specLag) {}
  // The type, the lag and the ID texts of the ends; an empty end gives an
  // empty ID.
  explicit RelationshipSpec(const schedule::Relationship& relationship);

  // The relationship between the activities that hold the two IDs in
  // `schedule`. A missing one is logged ("could not retreive predecessor to
  // create direct relationship (<ID>)", likewise for the successor) and left
  // empty: the schedule refuses such a relationship, logged.
  schedule::Relationship toRelationship(const schedule::ActivityManager& schedule) const;

  friend bool operator==(const RelationshipSpec&, const RelationshipSpec&) = default;
};

std::vector<RelationshipSpec> specsOf(const std::vector<schedule::Relationship>& relationships);

// The first of the rules between activity types that refuses a relationship,
// in the order they are tested; Allowed when none does.
enum class RelationshipRule {
  Allowed = 0,
  // The predecessor is a flag.
  FlagPredecessor = 1,
  // A Start Milestone predecessor with FF or FS.
  StartMilestonePredecessor = 2,
  // A Start Milestone successor with FF or SF.
  StartMilestoneSuccessor = 3,
  // A Finish Milestone predecessor with SS or SF.
  FinishMilestonePredecessor = 4,
  // A Finish Milestone successor with SS or FS.
  FinishMilestoneSuccessor = 5,
  // A Start Flag successor with FF or SF.
  StartFlagSuccessor = 6,
  // A Finish Flag successor with SS or FS.
  FinishFlagSuccessor = 7,
};

RelationshipRule checkRelationship(std::int32_t predecessorType, std::int32_t successorType, std::int32_t type);
// Both ends must be there.
RelationshipRule checkRelationship(const schedule::Relationship& relationship);
// "Activity <ID> is a Start Milestone and may not have its finish relate to
// anything." and the rest, naming the end the rule is about. The flag rule's
// sentence ends in a full stop only when `flagFullStop`.
std::string relationshipRuleMessage(RelationshipRule rule, const schedule::Relationship& relationship,
                                    bool flagFullStop);

// What the planner is told when the schedule refused a relationship: empty for
// an added one and for a missing end or unknown type (the schedule logged it).
std::string relationshipStatusMessage(schedule::RelationshipStatus status);

// A hammock spans its neighbours, so it is always the successor: a
// relationship from a hammock turns around, SF becoming FS and FS SF. With
// `dropLag` the lag becomes 0 in the hammock's unit, as for a new
// relationship; otherwise it stays, as the schedule keeps it. Others come
// back as they are.
schedule::Relationship hammockAsSuccessor(const schedule::Relationship& relationship, bool dropLag);

// Adds the relationships to `schedule` and answers, for each, what the schedule
// answered, as adding them one by one with the loop check gives. They go in as
// one batch with one loop search afterwards over what their successors reach,
// which costs no search per relationship; only when that search finds a loop
// are they taken out again and added one by one with the check.
std::vector<schedule::RelationshipStatus> addRelationships(schedule::ActivityManager& schedule,
                                                           const std::vector<schedule::Relationship>& relationships);
// The same for relationships whose every end is one of `count` activities
// that held no relationship before: `ends[k]` numbers the predecessor and the
// successor of relationships[k] among them. A loop can then only run through
// these relationships, so the search walks their numbers, not the schedule.
std::vector<schedule::RelationshipStatus> addRelationshipsAmongNew(
    schedule::ActivityManager& schedule, const std::vector<schedule::Relationship>& relationships,
    const std::vector<std::pair<std::size_t, std::size_t>>& ends, std::size_t count);
// The same for relationships kept between calls, each built again in
// `schedule` as it is now.
std::vector<schedule::RelationshipStatus> addRelationships(schedule::ActivityManager& schedule,
                                                           const std::vector<RelationshipSpec>& relationships);

}  // namespace editing
