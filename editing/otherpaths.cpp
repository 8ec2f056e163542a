#include "otherpaths.h"

#include "activity.h"
#include "activitymanager.h"
#include "filters/appliedfilters.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace editing {

schedule::ActivityFilter otherPathsFilter(const schedule::ActivityManager& schedule,
                                          const std::vector<const schedule::Activity*>& selected) {
  std::string name;
  for (const schedule::Activity* activity : selected) {
    if (activity != nullptr) name += activity->getId() + " ";
  }
  name += "Path";
  const std::unordered_set<const schedule::Activity*> connected = schedule.getConnectedActivities(selected);
  std::vector<const std::string*> ids;
  ids.reserve(connected.size());
  for (const schedule::Activity* activity : connected) ids.push_back(&activity->getId());
  std::sort(ids.begin(), ids.end(), [](const std::string* a, const std::string* b) { return *a < *b; });

  schedule::ActivityFilter filter(name, false);
  for (const std::string* id : ids) {
    filter.addCriterion(schedule::FilterCriterion("ID", schedule::CriteriaComparison::IsEqualTo, *id));
  }
  return filter;
}

void applyOtherPathsFilter(schedule::ProjectManager& project, schedule::Layout& layout,
                           const schedule::ActivityFilter& filter) {
  project.addFilter(filter);
  schedule::AppliedFilters applied;
  applied.addFilter(schedule::AppliedFilter(filter, true, schedule::AppliedFilter::Include));
  applied.setDisplayMode(schedule::AppliedFilters::Show);
  layout.setAppliedFilters(applied);
}

}  // namespace editing
