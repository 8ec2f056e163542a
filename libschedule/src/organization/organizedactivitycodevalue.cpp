/*
 * Builds and reads the tree of headings that groups bar rows. Each heading owns its child
 * headings, sorted by value position, and its own rows in the order added. The counts and
 * collectors recurse down through the children, while collectGroups climbs the parent pointers.
 * Those pointers come from the constructor's caller; adding a child does not set them.
 */
#include "organization/organizedactivitycodevalue.h"

#include "activity.h"
#include "activitycode.h"

#include <glog/logging.h>

namespace schedule {

namespace {
// Room between the heading's text and the row's edges.
constexpr double kHeadingPadding = 8.0;
}  // namespace

OrganizedActivityCodeValue::OrganizedActivityCodeValue(const Uuid& codeUuid, const Uuid& valueUuid, double textHeight,
                                                       const ActivityCode* nextCode,
                                                       OrganizedActivityCodeValue* parentHeading)
    : OrganizedItem(ActivityCodeValue),
      parent(parentHeading),
      code(codeUuid),
      value(valueUuid),
      headingHeight(textHeight + kHeadingPadding),
      childCode(nextCode) {}

std::unique_ptr<OrganizedItem> OrganizedActivityCodeValue::clone() const {
  // The 0.0 is a placeholder: the constructor adds the padding to it, and the copied headingHeight
  // below replaces the result, so the padding is not added twice.
  auto copy = std::make_unique<OrganizedActivityCodeValue>(code, value, 0.0, childCode, nullptr);
  copy->top = top;
  copy->groupHeight = groupHeight;
  copy->headingHeight = headingHeight;
  copy->rolledUp = rolledUp;
  copy->children_.reserve(children_.size());
  for (const auto& [position, child] : children_) {
    std::unique_ptr<OrganizedItem> childCopy = child->clone();
    // The source children are visited in ascending position, so each copy belongs at the end and
    // the hint spares moving entries. The cast holds because a heading's clone is again a heading.
    copy->children_.emplace_hint(copy->children_.end(), position,
                                 static_cast<OrganizedActivityCodeValue*>(childCopy.release()));
  }
  copy->activities_.reserve(activities_.size());
  for (const auto& activity : activities_)
    copy->activities_.push_back(std::make_unique<OrganizedBarActivity>(*activity));
  return copy;
}

OrganizedItem* OrganizedActivityCodeValue::addItem(std::unique_ptr<OrganizedItem> item) {
  if (!item) return nullptr;
  switch (item->kind()) {
    case BarActivity:
      // kind() has already named the class, so the downcast is sound, and ownership passes
      // straight from one unique_ptr to the other.
      return addActivity(std::unique_ptr<OrganizedBarActivity>(static_cast<OrganizedBarActivity*>(item.release())));
    case ActivityCodeValue: {
      if (childCode == nullptr) {
        LOG(ERROR) << "Attempt to add a heading under a heading without a code for its children";
        return nullptr;
      }
      std::unique_ptr<OrganizedActivityCodeValue> child(static_cast<OrganizedActivityCodeValue*>(item.release()));
      // Found before the call below moves child away. A value that childCode does not list shares
      // the "no value" position, and so shares that heading.
      const std::size_t position = childCode->indexOfValue(child->value);
      return addChild(std::move(child), position);
    }
    default:
      return nullptr;
  }
}

OrganizedActivityCodeValue* OrganizedActivityCodeValue::addChild(std::unique_ptr<OrganizedActivityCodeValue> child,
                                                                 std::size_t position) {
  if (!child) return nullptr;
  // A heading already at the position keeps its rows; the newcomer has none yet.
  auto [at, inserted] = children_.try_emplace(position, std::move(child));
  // If the position was taken, try_emplace left child unmoved; it is deleted on return and the
  // caller gets the older heading. Callers must therefore go on with the returned pointer, not the
  // one they passed in.
  return at->second.get();
}

OrganizedBarActivity* OrganizedActivityCodeValue::addActivity(std::unique_ptr<OrganizedBarActivity> activity) {
  if (!activity) return nullptr;
  activities_.push_back(std::move(activity));
  return activities_.back().get();
}

OrganizedActivityCodeValue* OrganizedActivityCodeValue::findChild(std::size_t position) const {
  auto found = children_.find(position);
  return found == children_.end() ? nullptr : found->second.get();
}

// With one own visible row and a child holding one visible and one hidden row, this gives 2, or 3
// with includeHidden.
unsigned OrganizedActivityCodeValue::countRows(bool includeHidden) const {
  unsigned rows = 0;
  for (const auto& [position, child] : children_) rows += child->countRows(includeHidden);
  for (const auto& activity : activities_) {
    if (includeHidden || !activity->hidden) ++rows;
  }
  return rows;
}

unsigned OrganizedActivityCodeValue::countItems() const {
  // Direct children and rows are counted here, deeper levels by the recursion. Two children, one
  // with three rows and one empty, plus one own row give 2 + 1 + 3 + 0 = 6.
  auto items = static_cast<unsigned>(children_.size() + activities_.size());
  for (const auto& [position, child] : children_) items += child->countItems();
  return items;
}

std::vector<Uuid> OrganizedActivityCodeValue::collectActivities() const {
  std::vector<Uuid> uuids;
  // An upper bound: hidden rows are collected too, but rows without an activity in the active
  // storepoint are skipped.
  uuids.reserve(countRows(true));
  collectActivitiesInto(uuids);
  return uuids;
}

void OrganizedActivityCodeValue::collectActivitiesInto(std::vector<Uuid>& out) const {
  for (const auto& [position, child] : children_) child->collectActivitiesInto(out);
  for (const auto& row : activities_) {
    if (const Activity* activity = row->getActivity()) out.push_back(activity->getUuid());
  }
}

std::vector<std::pair<Uuid, Uuid>> OrganizedActivityCodeValue::collectGroups() const {
  std::vector<std::pair<Uuid, Uuid>> chain;
  // Stops at the heading without a parent, so the root's code and value stay out. The climb
  // gathers the innermost group first, hence the reversal on return.
  for (const OrganizedActivityCodeValue* heading = this; heading->parent != nullptr; heading = heading->parent) {
    chain.emplace_back(heading->code, heading->value);
  }
  return {chain.rbegin(), chain.rend()};
}

}  // namespace schedule
