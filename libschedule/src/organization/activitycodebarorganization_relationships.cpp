// The bar chart's relationship lines: one per relationship of the key
// storepoint whose two ends are visible activity rows.
#include "organization/activitycodebarorganization.h"

#include "activitymanager.h"
#include "projectmanager.h"
#include "relationship.h"

#include <cmath>

namespace schedule {

namespace {

// The visible activity row of the activity, or null.
const OrganizedBarActivity* visibleRow(const Organization& organization, const Activity* activity) {
  // An activity that was filtered out has no item. One under a rolled-up heading still has its row
  // in the tree, so only the hidden flag set by layoutRows keeps lines away from it.
  const OrganizedItem* item = organization.findItem(activity);
  if (item == nullptr || item->kind() != OrganizedItem::BarActivity) return nullptr;
  const auto* row = static_cast<const OrganizedBarActivity*>(item);
  return row->hidden ? nullptr : row;
}

}  // namespace

void ActivityCodeBarOrganization::buildRelationships(const std::vector<Relationship>& relationships,
                                                     const std::vector<Relationship>& retained,
                                                     ProjectManager& project) {
  const ActivityManager& schedule = *project.getActiveActivityManager();
  // The remembered row belongs to the previous organize and is gone by now. Without this reset, a
  // first relationship with the same predecessor would match and use the dead row.
  lastPredecessor_ = nullptr;
  lastPredecessorRow_ = nullptr;
  for (const Relationship& relationship : relationships) {
    if (auto line = makeRelationship(relationship, schedule)) {
      line->ignoredByRetainedLogic = schedule.isIgnoredByRetainedLogic(relationship);
      items.push_back(std::move(line));
    }
  }
  for (const Relationship& relationship : retained) {
    if (auto line = makeRelationship(relationship, schedule)) {
      // Only this list gets the retainedLogic mark, and only the one above is asked about being
      // ignored, so a line's flags tell which list it came from.
      line->retainedLogic = true;
      items.push_back(std::move(line));
    }
  }
}

std::unique_ptr<OrganizedBarRelationship> ActivityCodeBarOrganization::makeRelationship(
    const Relationship& relationship, const ActivityManager& schedule) {
  // The relationships come by predecessor: one look-up serves a run of them.
  if (relationship.getPredecessor() != lastPredecessor_) {
    lastPredecessor_ = relationship.getPredecessor();
    // A null result is remembered too, so a run of relationships from a hidden predecessor costs
    // one look-up and yields no lines.
    lastPredecessorRow_ = visibleRow(*this, lastPredecessor_);
  }
  const OrganizedBarActivity* predecessor = lastPredecessorRow_;
  if (predecessor == nullptr) return nullptr;
  const OrganizedBarActivity* successor = visibleRow(*this, relationship.getSuccessor());
  if (successor == nullptr) return nullptr;

  auto line = std::make_unique<OrganizedBarRelationship>(relationship);
  // The line keeps copies of the places, so layoutRows must have run before; a row top of 40.0 and
  // height of 12.5 become 40 and 12.
  line->predecessorTop = std::trunc(predecessor->top);
  line->predecessorHeight = std::trunc(predecessor->height);
  line->successorTop = std::trunc(successor->top);
  line->successorHeight = std::trunc(successor->height);
  line->successorDrawingInfo = successor->getDrawingInfo();
  line->driving = schedule.isDrivingRelationship(relationship);
  return line;
}

}  // namespace schedule
