#pragma once
// One code-value heading of the tree an organization groups activities in: the
// heading owns the headings of the next grouping level and its own activity
// rows. The root stands for all activities and is never a row.
//
//   OrganizedActivityCodeValue root({}, {}, 0.0, &phase, nullptr);
//   auto* design = static_cast<OrganizedActivityCodeValue*>(root.addItem(
//       std::make_unique<OrganizedActivityCodeValue>(phase.getUuid(), designUuid, 12.0, &placeholder, &root)));
//   design->addItem(std::move(bar));
//
// Children are ordered, and found, by the position of their value in the
// parent's childCode (ActivityCode::indexOfValue): the values in the code's
// order, then "no value", then the code's "<none>" value. A value the code does
// not list has the position of "no value", so one parent holds one heading for
// both.

#include "organization/organizedactivity.h"
#include "organization/organizeditem.h"
#include "uuid.h"

#include <boost/container/flat_map.hpp>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace schedule {

class ActivityCode;

class OrganizedActivityCodeValue : public OrganizedItem {
 public:
  // Keyed by the value's position in childCode.
  using Children = boost::container::flat_map<std::size_t, std::unique_ptr<OrganizedActivityCodeValue>>;
  using Activities = std::vector<std::unique_ptr<OrganizedBarActivity>>;

  // headingHeight = textHeight + 8; no children, no activities, not rolled up.
  OrganizedActivityCodeValue(const Uuid& code, const Uuid& value, double textHeight, const ActivityCode* childCode,
                             OrganizedActivityCodeValue* parent);
  // Child headings and activity rows are cloned; the copy and every copied
  // heading below it have no parent.
  std::unique_ptr<OrganizedItem> clone() const override;

  // Takes the item and answers the item that now holds its place in the tree:
  // an activity row is appended to the activities; a heading becomes a child
  // unless one with the same position is there already, which is answered
  // instead while the new one is deleted. Any other kind is deleted (null).
  OrganizedItem* addItem(std::unique_ptr<OrganizedItem> item);
  // The same for a heading whose value's position in childCode the caller
  // already knows, sparing the search of the code's values.
  OrganizedActivityCodeValue* addChild(std::unique_ptr<OrganizedActivityCodeValue> child, std::size_t position);
  OrganizedBarActivity* addActivity(std::unique_ptr<OrganizedBarActivity> activity);
  // The child at that position of childCode; null when there is none.
  OrganizedActivityCodeValue* findChild(std::size_t position) const;

  const Children& getChildren() const { return children_; }
  // In the order they were added.
  const Activities& getActivities() const { return activities_; }

  // The activity rows of the subtree (heading rows not counted); without
  // includeHidden only those not hidden.
  unsigned countRows(bool includeHidden) const;
  // The headings and activities below this heading, at every level.
  unsigned countItems() const;
  // The uuids of the subtree's activities (active storepoint): each child's in
  // child order, then this heading's own in order.
  std::vector<Uuid> collectActivities() const;
  // (code, value) from the first grouping level down to this heading; empty
  // for a heading without parent. The key of the layout's rolled-up states.
  std::vector<std::pair<Uuid, Uuid>> collectGroups() const;

  OrganizedActivityCodeValue* parent = nullptr;  // not owned
  Uuid code{};
  // Nil also for the heading that gathers the activities without a value.
  Uuid value{};
  int top = 0;
  // The whole group; for the topmost rolled-up heading its one summary row.
  double groupHeight = 0.0;
  double headingHeight = 0.0;
  // Orders the children; not owned.
  const ActivityCode* childCode = nullptr;
  bool rolledUp = false;

 private:
  void collectActivitiesInto(std::vector<Uuid>& out) const;

  Children children_;
  Activities activities_;
};

}  // namespace schedule
