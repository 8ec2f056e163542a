/*
 * Flattens an ActivityCodeTree into lists for callers that need no chart. Both functions build a
 * temporary tree and walk it depth first, copying uuids out, so the results do not depend on the
 * tree afterwards.
 */
#include "organization/activitycodegrouping.h"

#include "activity.h"
#include "organization/activitycodetree.h"

#include <utility>

namespace schedule {

std::vector<OrganizedEntry> organizeByActivityCodes(std::vector<Activity*> activities, Storepoint& storepoint,
                                                    const Layout& layout) {
  const ActivityCodeTree tree(std::move(activities), storepoint, layout, ActivityCodeTree::LogUnknownCodes);
  std::vector<OrganizedEntry> entries;
  entries.reserve(tree.root().countItems());
  tree.visitDepthFirst([&](const OrganizedActivityCodeValue& heading) {
    const int level = tree.levelOf(heading);
    // The nil code marks the root, which gets no entry; a heading without a value still has its
    // code and is written. Activities at the root get level 0 + 1 = 1.
    if (!heading.code.is_nil()) entries.push_back({OrganizedEntry::Heading{heading.value, heading.code}, level});
    for (const auto& row : heading.getActivities()) entries.push_back({row->getActivity()->getUuid(), level + 1});
  });
  return entries;
}

std::vector<Uuid> orderActivitiesByActivityCodes(std::vector<Activity*> activities, Storepoint& storepoint,
                                                 const Layout& layout) {
  std::vector<Uuid> order;
  // Reserved before the move below, which takes the list away.
  order.reserve(activities.size());
  const ActivityCodeTree tree(std::move(activities), storepoint, layout, ActivityCodeTree::LogUnknownCodes);
  tree.visitDepthFirst([&](const OrganizedActivityCodeValue& heading) {
    for (const auto& row : heading.getActivities()) order.push_back(row->getActivity()->getUuid());
  });
  return order;
}

}  // namespace schedule
