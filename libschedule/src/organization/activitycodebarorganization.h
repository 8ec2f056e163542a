#pragma once
// The bar chart's organization, also read by the activity table beside it:
// the activities that pass the active layout's filters, sorted, grouped under
// a heading per value of each shown activity code, each row placed one under
// the other; headings the layout keeps rolled up collapse to one summary row.
// Every activity row carries the activity and bar style of each compared
// storepoint, and a relationship line joins every two visible rows that a
// relationship of the key storepoint joins.
//
//   ActivityCodeBarOrganization bars;
//   bars.organize(project, measureText);       // after every reorganizing update
//   for (const OrganizedItem* row : bars.getRows()) ...
//   double pageEnd = bars.findPageBreak(pageTop, pageHeight, project);
//
// One activity row is (comparison count) x (the layout's row size) high: each
// compared storepoint draws its own bar in it. Positions are whole numbers of
// chart units from the top of the chart.

#include "organization/activityitemindex.h"
#include "organization/organization.h"
#include "organization/organizedactivity.h"
#include "organization/organizedactivitycodevalue.h"
#include "organization/organizedbarrelationship.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace schedule {

class ActivityManager;
class Layout;
class Relationship;

class ActivityCodeBarOrganization : public Organization {
 public:
  // Rebuilds the rows. Without an active layout or storepoint the chart is
  // empty. A layout without a key comparison (none for its storepoint) empties
  // the chart and lets Layout::getKeyComparison's std::runtime_error out. With
  // shown codes, measureText must be callable (else std::bad_function_call).
  void organize(ProjectManager& project, const MeasureText& measureText) override;
  std::vector<Activity*> getActivities() const override;
  // The lowest row boundary (heading group or activity row, hidden rows
  // included) at or above top + height; 0 when no boundary fits, which the
  // caller must not take for a page end below top.
  double findPageBreak(double top, double height, ProjectManager& project) const override;
  // The root's group height as a whole number; 0 before the first organize.
  double getTotalHeight(ProjectManager& project) const override;
  std::uint32_t getRowCount() const override { return static_cast<std::uint32_t>(rows_.size()); }
  // The first activity row of the activity; -1 when none.
  int getRowOfActivity(const Activity* activity) const override;
  // Activity row: its height; heading row: its group height when rolled up,
  // else its heading height; both as whole numbers. Outside the rows: the
  // height of one activity row.
  double getRowHeight(int row, ProjectManager& project) const override;

  // Heading rows (OrganizedActivityCodeValue) and activity rows
  // (OrganizedBarActivity) in display order, tops never falling; the list and
  // its items are valid until the next organize. Every paint reads it: a
  // view, not a copy.
  const std::vector<OrganizedItem*>& getRows() const { return rows_; }
  // Null before the first organize.
  const OrganizedActivityCodeValue* getRoot() const { return root_; }
  // The relationship lines of the last organize, in the order made: the
  // schedule's relationships, then the retained-logic ones.
  std::vector<const OrganizedBarRelationship*> getRelationships() const;
  // The height of one activity row at the last organize.
  double activityRowHeight() const { return comparisonCount_ * rowHeight_; }
  // The height of one comparison's band of an activity row: the layout's row
  // size at the last organize.
  double getBandHeight() const { return rowHeight_; }

 private:
  OrganizedActivityCodeValue* buildCodeTree(ProjectManager& project, const std::vector<Activity*>& all,
                                            const MeasureText& measureText);
  void buildRelationships(const std::vector<Relationship>& relationships, const std::vector<Relationship>& retained,
                          ProjectManager& project);
  // Null when either end is not a visible activity row.
  std::unique_ptr<OrganizedBarRelationship> makeRelationship(const Relationship& relationship,
                                                             const ActivityManager& schedule);

  void markRolledUp(OrganizedActivityCodeValue& node, const std::vector<std::pair<Uuid, Uuid>>& parentChain, bool force,
                    bool isRoot, const Layout& layout);
  void flattenRows(OrganizedActivityCodeValue& node, bool isRoot);
  void layoutRows(OrganizedActivityCodeValue& node, int& y, bool isRoot);

  std::vector<OrganizedItem*> rows_;
  // The first activity row of each organized activity, plus one.
  ActivityIndex<int> rowOfActivity_;
  std::uint32_t comparisonCount_ = 1;
  double rowHeight_ = -1.0;
  OrganizedActivityCodeValue* root_ = nullptr;  // owned through items
  // The predecessor row found last by makeRelationship.
  const Activity* lastPredecessor_ = nullptr;
  const OrganizedBarActivity* lastPredecessorRow_ = nullptr;
};

}  // namespace schedule
