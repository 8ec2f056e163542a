/*
 * Turns the active schedule into the chart's rows and answers questions about them. organize drops
 * the last result, has buildCodeTree filter the activities, group them and place the rows, and
 * then adds the relationship lines, which depend on those places. The heading tree and the lines
 * are owned by items, while rows_ and root_ only point into them. The getters work from these
 * stored results without any new layout, so they answer for the last organize.
 */
#include "organization/activitycodebarorganization.h"

#include "activity.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "organization/codelevels.h"
#include "organization/comparedactivities.h"
#include "organization/shownactivities.h"
#include "projectmanager.h"
#include "stopwatch.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <cmath>

namespace schedule {

namespace {

// Row heights are drawn in whole units, never negative.
double wholeHeight(double height) { return std::max(0.0, std::trunc(height)); }

}  // namespace

void ActivityCodeBarOrganization::organize(ProjectManager& project, const MeasureText& measureText) {
  const base::Stopwatch started;
  rows_.clear();
  rowOfActivity_.clear();
  root_ = nullptr;
  clearItems();
  visibleActivityCount = 0;

  Layout* layout = project.getActiveLayout();
  Storepoint* storepoint = project.getActiveStorepoint();
  if (layout == nullptr || storepoint == nullptr) return;
  // Both factors of activityRowHeight must be set before buildCodeTree, whose layoutRows step uses
  // it: 2 comparisons with a row size of 20 give rows 40 high.
  rowHeight_ = layout->getCustomRowSize();
  comparisonCount_ = static_cast<std::uint32_t>(layout->getComparisonCount());
  const StorepointComparison key = layout->getKeyComparison();

  std::vector<Activity*> all;
  storepoint->activityManager->getActivities(all);
  std::vector<Relationship> relationships;
  std::vector<Relationship> retained;
  // When the project lacks the key storepoint both lists stay empty: the rows are still built, but
  // without lines.
  if (project.hasStorepoint(key.uuid)) {
    const ActivityManager& keySchedule = *project.getStorepoint(key.uuid)->activityManager;
    keySchedule.getRelationships(relationships);
    retained = keySchedule.getAllRetainedLogicRelationships();
  }

  // The tree comes first, because makeRelationship copies the tops and heights that it gives the
  // rows.
  buildCodeTree(project, all, measureText);
  buildRelationships(relationships, retained, project);
  visibleActivityCount = root_->countRows(false);

  LOG(INFO) << "Time to organize project: " << started.milliseconds() << "ms";
}

OrganizedActivityCodeValue* ActivityCodeBarOrganization::buildCodeTree(ProjectManager& project,
                                                                       const std::vector<Activity*>& all,
                                                                       const MeasureText& measureText) {
  Storepoint& storepoint = *project.getActiveStorepoint();
  Layout& layout = *project.getActiveLayout();
  const ActivityManager& schedule = *storepoint.activityManager;

  const std::vector<Activity*> filtered = shownActivities(all, storepoint, layout);

  const std::vector<CodeOption> shown = layout.getShownCodeOptions();
  CodeLevels::TextHeights headingTextHeights;
  // Measured once per shown code from a sample in its font, not from the value texts.
  for (const CodeOption& option : shown) headingTextHeights[option.codeUuid] = measureText("Mg", option.font).height;
  const CodeLevels levels(shown, schedule, headingTextHeights);
  ComparedActivities compared(project, layout, storepoint.uuid);

  auto root = std::make_unique<OrganizedActivityCodeValue>(Uuid{}, Uuid{}, 0.0, levels.firstChildCode(), nullptr);
  root->top = 0;
  const bool workRemaining = project.getWorkRemaining();
  const bool hideNonCritical = layout.getHideNonCritical();
  itemIndex.reserve(filtered.size());
  for (std::size_t i = 0; i < filtered.size(); ++i) {
    auto bar = std::make_unique<OrganizedBarActivity>();
    // Counts places in the filtered list, so activities skipped below leave gaps: if the second of
    // three is skipped, the others keep 0 and 2.
    bar->sortIndex = static_cast<int>(i);
    compared.addTo(*bar, *filtered[i]);
    // These checks come before headingFor and the index, so a skipped activity reaches neither.
    if (bar->getActiveStorepoint().is_nil()) continue;
    Activity* activity = bar->getActivity();
    if (activity == nullptr) continue;
    if (workRemaining && activity->isStarted() && activity->isFinished()) continue;
    if (hideNonCritical && !layout.isCritical(activity)) continue;
    levels.logUnknownCodes();
    OrganizedActivityCodeValue& heading = levels.headingFor(*root, CodeLevels::assignmentsOf(schedule, *activity));
    // Entered even when the heading rolls up later; visibleRow then rejects the row by its hidden
    // flag.
    itemIndex.set(activity, heading.addActivity(std::move(bar)));
  }

  // Must run before flattenRows and layoutRows, which both read the rolledUp marks.
  markRolledUp(*root, {}, false, true, layout);
  rows_.reserve(itemIndex.size());
  flattenRows(*root, true);
  int y = 0;
  layoutRows(*root, y, true);

  rowOfActivity_.reserve(itemIndex.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row]->kind() != OrganizedItem::BarActivity) continue;
    const Activity* activity = static_cast<const OrganizedBarActivity*>(rows_[row])->getActivity();
    // The index answers 0 for an absent activity, so row 0 is stored as 1. The test keeps the
    // first row if an activity comes again.
    if (rowOfActivity_.find(activity) == 0) rowOfActivity_.set(activity, static_cast<int>(row) + 1);
  }

  // Taken before the move, which leaves the local pointer null; the tree itself stays in place, so
  // the pointers in rows_ remain valid.
  root_ = root.get();
  items.push_back(std::move(root));
  return root_;
}

// Follows rows_, so activities under a rolled-up heading, which flattenRows leaves out, are
// missing here.
std::vector<Activity*> ActivityCodeBarOrganization::getActivities() const {
  std::vector<Activity*> activities;
  activities.reserve(rows_.size());
  for (const OrganizedItem* row : rows_) {
    if (row->kind() != OrganizedItem::BarActivity) continue;
    if (Activity* activity = static_cast<const OrganizedBarActivity*>(row)->getActivity())
      activities.push_back(activity);
  }
  return activities;
}

double ActivityCodeBarOrganization::getTotalHeight(ProjectManager&) const {
  return root_ == nullptr ? 0.0 : std::trunc(root_->groupHeight);
}

int ActivityCodeBarOrganization::getRowOfActivity(const Activity* activity) const {
  // An activity without a row is found as 0 and gives -1; a stored 1 gives row 0.
  return rowOfActivity_.find(activity) - 1;
}

double ActivityCodeBarOrganization::getRowHeight(int row, ProjectManager&) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return activityRowHeight();
  const OrganizedItem* item = rows_[static_cast<std::size_t>(row)];
  switch (item->kind()) {
    case OrganizedItem::BarActivity:
      return wholeHeight(static_cast<const OrganizedBarActivity*>(item)->height);
    case OrganizedItem::ActivityCodeValue: {
      // A rolled-up heading's one row stands for its whole branch, hence the group height. A
      // heading height of 18.6 is returned as 18.
      const auto* heading = static_cast<const OrganizedActivityCodeValue*>(item);
      return wholeHeight(heading->rolledUp ? heading->groupHeight : heading->headingHeight);
    }
    default:
      return activityRowHeight();
  }
}

std::vector<const OrganizedBarRelationship*> ActivityCodeBarOrganization::getRelationships() const {
  std::vector<const OrganizedBarRelationship*> relationships;
  for (const auto& item : items) {
    // items also holds the root of the heading tree, which is passed over here.
    if (item->kind() == OrganizedItem::BarRelationship)
      relationships.push_back(static_cast<const OrganizedBarRelationship*>(item.get()));
  }
  return relationships;
}

}  // namespace schedule
