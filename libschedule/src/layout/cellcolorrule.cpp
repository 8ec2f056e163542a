#include "layout/cellcolorrule.h"

#include "activitymanager.h"
#include "storepoint.h"

#include <algorithm>

namespace schedule {

bool CellColorRule::matches(const Activity& activity, const CellRuleContext& context) const {
  if (context.storepoint == nullptr || context.storepoint->activityManager == nullptr) return false;
  const ActivityManager& schedule = *context.storepoint->activityManager;
  const auto holds = [&](const FilterCriterion& criterion) { return criterion.matches(activity, schedule); };
  const bool accepted = std::all_of(requiredCriteria.begin(), requiredCriteria.end(), holds) &&
                        std::any_of(optionalCriteria.begin(), optionalCriteria.end(), holds);
  return invert == 1 ? !accepted : accepted;
}

}  // namespace schedule
