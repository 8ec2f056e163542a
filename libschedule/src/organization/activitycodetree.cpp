/*
 * Sorts the activities and hangs one row for each under the heading that CodeLevels picks from its
 * code assignments. The constructor does all the building; afterwards the tree is only read,
 * through root, levelOf and the depth-first visit.
 */
#include "organization/activitycodetree.h"

#include "activity.h"
#include "activitymanager.h"
#include "columns/sortactivities.h"
#include "layout/layout.h"
#include "organization/codelevels.h"
#include "storepoint.h"

#include <utility>

namespace schedule {

ActivityCodeTree::ActivityCodeTree(std::vector<Activity*> activities, Storepoint& storepoint, const Layout& layout,
                                   UnknownCodes unknownCodes)
    : storepointUuid_(storepoint.uuid) {
  ColumnContext context;
  context.storepoint = &storepoint;
  context.layout = &layout;
  // Sorting comes first because the loop below hands the rows to their headings in this order.
  sortActivities(activities, context);

  const ActivityManager& am = *storepoint.activityManager;
  const std::vector<CodeOption> shown = layout.getShownCodeOptions();
  // A code listed twice keeps its first position, since try_emplace leaves an existing entry
  // alone.
  for (std::size_t i = 0; i < shown.size(); ++i) shownLevel_.try_emplace(shown[i].codeUuid, static_cast<int>(i));
  const CodeLevels levels(shown, am);

  root_ = std::make_unique<OrganizedActivityCodeValue>(Uuid{}, Uuid{}, 0.0, levels.firstChildCode(), nullptr);
  for (Activity* activity : activities) {
    if (unknownCodes == LogUnknownCodes) levels.logUnknownCodes();
    auto row = std::make_unique<OrganizedBarActivity>();
    row->addStorepoint(activity, true, storepointUuid_);
    levels.headingFor(*root_, CodeLevels::assignmentsOf(am, *activity)).addActivity(std::move(row));
  }
}

int ActivityCodeTree::levelOf(const OrganizedActivityCodeValue& heading) const {
  // The root's nil code is not expected among the shown ones and gives 0, the same level as
  // headings of the first code; callers tell them apart by the code.
  auto found = shownLevel_.find(heading.code);
  return found == shownLevel_.end() ? 0 : found->second;
}

}  // namespace schedule
