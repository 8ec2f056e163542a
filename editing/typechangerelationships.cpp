#include "typechangerelationships.h"

#include "relationshiprules.h"

#include <vector>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::Relationship;

namespace {

// Re-adding relationships that were taken out, between the same two
// activities in the same direction, gives back a network that existed
// before: they cannot close a loop, so they need no search through the
// schedule, and a type the activity types do not allow was there before too.
// Added together, as an activity's thousands would otherwise each look
// through its whole list for a duplicate.
void addKnown(ActivityManager& schedule, const std::vector<Relationship>& relationships) {
  schedule.addRelationships(relationships, false, ActivityManager::AddReport::Quiet);
}

}  // namespace

void TypeChangeRelationships::clear() {
  removed_.clear();
  retyped_.clear();
  waiting_.clear();
}

void TypeChangeRelationships::takeOut(ActivityManager& schedule, const Activity& activity, std::int32_t newType) {
  clear();
  const auto typeOf = [&](const Activity* end) { return end == &activity ? newType : end->getType(); };
  // Deleted together: one at a time, each deletion would walk the activity's
  // whole list again.
  std::vector<Relationship> doomed;
  for (const Relationship& relationship : schedule.getRelationshipsOf(&activity)) {
    const std::int32_t type = schedule::coerceRelationshipType(
        typeOf(relationship.getPredecessor()), typeOf(relationship.getSuccessor()), relationship.getType());
    if (type == relationship.getType()) continue;
    doomed.push_back(relationship);
    if (type == Relationship::None) {
      removed_.emplace_back(relationship);
      continue;
    }
    Relationship retyped(relationship);
    retyped.setType(type);
    // Named by the ID the activity has now, as undo finds it once renamed back.
    retyped_.emplace_back(RelationshipSpec(relationship), RelationshipSpec(retyped));
    waiting_.push_back(retyped);
  }
  schedule.deleteRelationships(doomed);
}

void TypeChangeRelationships::addRetyped(ActivityManager& schedule) {
  // The two may already be joined by the new type: then the relationship is
  // gone rather than retyped, and undo must leave that one alone.
  const std::vector<schedule::RelationshipStatus> statuses =
      schedule.addRelationships(waiting_, false, ActivityManager::AddReport::Quiet);
  std::vector<std::pair<RelationshipSpec, RelationshipSpec>> retyped;
  for (std::size_t at = 0; at < waiting_.size(); ++at) {
    if (statuses[at] == schedule::RelationshipStatus::RelationshipExists) {
      removed_.push_back(std::move(retyped_[at].first));
    } else {
      retyped.push_back(std::move(retyped_[at]));
    }
  }
  retyped_ = std::move(retyped);
  // A command keeps its record as long as it stays in the history.
  waiting_ = {};
}

std::vector<Relationship> TypeChangeRelationships::removedIn(const ActivityManager& schedule) const {
  std::vector<Relationship> relationships;
  relationships.reserve(removed_.size() + retyped_.size());
  for (const RelationshipSpec& spec : removed_) relationships.push_back(spec.toRelationship(schedule));
  return relationships;
}

void TypeChangeRelationships::cancel(ActivityManager& schedule) {
  std::vector<Relationship> back = removedIn(schedule);
  for (const auto& [was, became] : retyped_) back.push_back(was.toRelationship(schedule));
  addKnown(schedule, back);
  clear();
}

void TypeChangeRelationships::putBack(ActivityManager& schedule) const {
  addKnown(schedule, removedIn(schedule));
  // No form a relationship became equals one it was, as the new form is of a
  // type the old one was not allowed: all can leave before any comes back.
  std::vector<Relationship> became;
  std::vector<Relationship> back;
  became.reserve(retyped_.size());
  back.reserve(retyped_.size());
  for (const auto& [was, form] : retyped_) {
    became.push_back(form.toRelationship(schedule));
    back.push_back(was.toRelationship(schedule));
  }
  schedule.deleteRelationships(became);
  addKnown(schedule, back);
}

}  // namespace editing
