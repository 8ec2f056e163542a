#include "typechangerelationships.h"

#include "relationshiprules.h"

#include <vector>

namespace editing {

using schedule::Activity;
using schedule::ActivityManager;
using schedule::Relationship;

namespace {

// Re-adding a relationship that was taken out, between the same two
// activities in the same direction, gives back a network that existed
// before: it cannot close a loop, so it needs no search through the schedule.
void addKnown(ActivityManager& schedule, const RelationshipSpec& spec) {
  schedule.addRelationship(spec.toRelationship(schedule), false);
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
  std::vector<std::pair<RelationshipSpec, RelationshipSpec>> retyped;
  for (std::size_t at = 0; at < waiting_.size(); ++at) {
    const Relationship& form = waiting_[at];
    // The two may already be joined by the new type: then the relationship
    // is gone rather than retyped, and undo must leave that one alone.
    if (schedule.hasRelationship(form.getPredecessor(), form.getSuccessor(), form.getType())) {
      removed_.push_back(std::move(retyped_[at].first));
      continue;
    }
    schedule.addRelationship(form, false);
    retyped.push_back(std::move(retyped_[at]));
  }
  retyped_ = std::move(retyped);
  // A command keeps its record as long as it stays in the history.
  waiting_ = {};
}

void TypeChangeRelationships::cancel(ActivityManager& schedule) {
  for (const RelationshipSpec& spec : removed_) addKnown(schedule, spec);
  for (const auto& [was, became] : retyped_) addKnown(schedule, was);
  clear();
}

void TypeChangeRelationships::putBack(ActivityManager& schedule) const {
  for (const RelationshipSpec& spec : removed_) addKnown(schedule, spec);
  // No form a relationship became equals one it was, as the new form is of a
  // type the old one was not allowed: all can leave before any comes back.
  std::vector<Relationship> became;
  became.reserve(retyped_.size());
  for (const auto& pair : retyped_) became.push_back(pair.second.toRelationship(schedule));
  schedule.deleteRelationships(became);
  for (const auto& pair : retyped_) addKnown(schedule, pair.first);
}

}  // namespace editing
