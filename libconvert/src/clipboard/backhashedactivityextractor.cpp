/*
 * Indexes a list of activities by ID once, so that a lookup needs no walk through the list;
 * try_emplace ignores later duplicates, so the first activity wins.
 */
#include "clipboard/backhashedactivityextractor.h"

namespace prj_convert {

BackHashedActivityExtractor::BackHashedActivityExtractor(base::BlockedVector<schedule::Activity>& activities) {
  byId_.reserve(activities.size());
  for (schedule::Activity& activity : activities) byId_.try_emplace(activity.getId(), &activity);
}

schedule::Activity* BackHashedActivityExtractor::findActivity(const std::string& id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

}  // namespace prj_convert
