#pragma once
// The network (logic) diagram's organization: one box per activity the active
// layout shows, on the numbered line the layout keeps for it, each box with
// the links to its successors (ordinary and retained-logic relationships) and
// the successor's line, so that the drawing code can route them.
//
//   NetworkOrganization network;
//   network.organize(project, measureText);        // boxes in the layout's sort order
//   for (Activity* activity : network.getActivities()) ...
//   auto* box = static_cast<OrganizedNetworkActivity*>(network.findItem(activity));
//   box->line;                                      // 1 or more; -1: no line yet
//
//   network.floatActivities(selection, lineHeight);  // a drag begins: loose copies follow the pointer
//   for (OrganizedLooseNetworkActivity* loose : network.getLooseActivities(selection)) loose->y = ...;
//   network.unfloatActivities(selection);            // the drag ends; the new lines go to the layout
//
// A box on line n (n >= 1) is centred at n * h, h being the layout's network
// line height; a loose copy's y of n * h - h / 2 is that line's top edge, and
// the drawing snaps it onto the line. Boxes
// whose stored line is negative have no line: they are drawn below the last
// line, one line each, with one empty line after them.
//
// The items are the boxes in sorted order, followed by the loose boxes of a
// drag in progress. Items and every pointer to them are valid until the next
// organize.

#include "organization/organization.h"
#include "organization/organizednetworkactivity.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace schedule {

class ActivityManager;
class Relationship;

class NetworkOrganization : public Organization {
 public:
  NetworkOrganization() = default;

  // Rebuilds the boxes from the active layout and the active storepoint: the
  // storepoint's activities that the layout's filters show, sorted by its sort
  // list. An activity without a line is given one by the layout, in that
  // order, below every line in use. Every compared storepoint stands for the
  // active storepoint's activity (the network draws no comparison boxes); a
  // layout that does not compare its own storepoint is logged at ERROR and its
  // boxes get the active storepoint alone. A box links to each successor
  // that has a box, and the predecessor's box of every retained-logic
  // relationship of the last schedule run links to its successor; links in a
  // schedule without calendars never drive. Without an active layout or
  // storepoint the organization is left empty (maxLine 1). measureText is not
  // used.
  void organize(ProjectManager& project, const MeasureText& measureText) override;
  // The activity of every box in item order; loose boxes are not included.
  std::vector<Activity*> getActivities() const override;
  // top + height: network pages are cut at the page height, not at lines.
  double findPageBreak(double top, double height, ProjectManager& project) const override;
  // Every row, the unassigned ones and their extra line included, at the
  // active layout's network line height; 0 without an active layout.
  double getTotalHeight(ProjectManager& project) const override;
  // getMaxLine() + getUnassignedLineCount().
  std::uint32_t getRowCount() const override;
  // The box's line; for a box without one, the row below the last line that
  // its place among the unassigned boxes gives. -1 when the activity has no box.
  int getRowOfActivity(const Activity* activity) const override;
  // The active layout's network line height for every row; 0 without an
  // active layout.
  double getRowHeight(int row, ProjectManager& project) const override;

  // Every item in row order: the boxes, then the loose copies of a drag.
  const std::vector<std::unique_ptr<OrganizedItem>>& getItems() const { return items; }

  // The highest line in use; at least 1 after an organize.
  double getMaxLine() const { return maxLine_; }
  // For k boxes without a line, k + 1 (they end with an empty line); 0 when
  // every box has a line.
  double getUnassignedLineCount() const { return unassignedLineCount_; }

  // Appends to `out` every box without a line, in item order: the boxes the
  // view's commands give new lines to. Always true.
  bool collectUnassigned(std::vector<OrganizedNetworkActivity*>& out) const;

  // A drag of these activities begins: each of their boxes floats and gets a
  // loose copy at the end of the items, centred on the box's line at the line
  // height h (a box without a line: h * its unassigned place below
  // maxLine + 2 lines), anchored at the activity's current start. Loose copies
  // left from an earlier drag of the same activities are dropped first, so a
  // box never has two.
  void floatActivities(const std::vector<Activity*>& activities, double lineHeight);
  // The drag ends or is abandoned: the boxes of these activities stop floating
  // and their loose copies are deleted.
  void unfloatActivities(const std::vector<Activity*>& activities);
  // The loose copies of these activities, in item order.
  std::vector<OrganizedLooseNetworkActivity*> getLooseActivities(const std::vector<Activity*>& activities) const;

 private:
  using ActivityPointers = std::unordered_set<const Activity*>;

  // Gives every box the links to its successors' boxes, and the predecessor's
  // box of each retained-logic relationship of the schedule's last run the
  // link to it. `activities` are the boxes' activities, in item order.
  void linkBoxes(const std::vector<Activity*>& activities, const ActivityManager& schedule);
  // The link drawn for `relationship` from its predecessor's box; empty when
  // its successor is not a shown box of this organization.
  std::optional<NetworkLink> makeLink(const Relationship& relationship, bool driving, bool retainedLogic,
                                      bool ignoredByRetainedLogic) const;
  // Deletes the loose copies of the activities; keeps the order of the rest.
  void dropLooseBoxesOf(const ActivityPointers& activities);

  double maxLine_ = 0.0;
  double unassignedLineCount_ = 0.0;
};

}  // namespace schedule
