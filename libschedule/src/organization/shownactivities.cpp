/*
 * Collects the activities that pass the layout's filters into a new vector and then sorts that, so
 * `all` keeps its order and dropped activities are never sorted.
 */
#include "organization/shownactivities.h"

#include "activitymanager.h"
#include "columns/sortactivities.h"
#include "layout/layout.h"
#include "storepoint.h"

namespace schedule {

std::vector<Activity*> shownActivities(const std::vector<Activity*>& all, Storepoint& storepoint,
                                       const Layout& layout) {
  std::vector<Activity*> shown;
  layout.getAppliedFilters().apply(*storepoint.activityManager, all, shown);
  sortActivities(shown, ColumnContext{&storepoint, &layout, {}});
  return shown;
}

}  // namespace schedule
