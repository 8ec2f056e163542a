#include "organization/networklinesbycodes.h"

#include "activity.h"
#include "activitymanager.h"
#include "organization/activitycodetree.h"
#include "storepoint.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <deque>
#include <map>
#include <utility>

namespace schedule {

namespace {

// The activities that share one future line, by (current start, current
// finish). No two of them overlap, so in this order their finishes never
// decrease either: the members that could clash with a newcomer form one run
// just before the newcomer's finish.
class LineGroup {
 public:
  // Whether the activity may not join: it overlaps a member, or touches one
  // that no relationship joins it to.
  bool conflictsWith(const Activity& activity, const ActivityManager& am) const {
    const Instant start = activity.getCurrentStart();
    const Instant finish = activity.getCurrentFinish();
    auto member = members_.upper_bound({finish, Instant(boost::posix_time::pos_infin)});
    while (member != members_.begin()) {
      --member;
      const auto& [memberStart, memberFinish] = member->first;
      if (memberFinish < start) break;
      if (start < memberFinish && memberStart < finish) return true;
      const bool touches = memberFinish == start || memberStart == finish;
      if (touches && !am.areRelated(&activity, member->second)) return true;
    }
    return false;
  }

  void add(const Activity& activity) {
    members_.emplace(std::pair{activity.getCurrentStart(), activity.getCurrentFinish()}, &activity);
  }

 private:
  std::multimap<std::pair<Instant, Instant>, const Activity*> members_;
};

// Gives each activity of one heading the line of the last group it joined;
// answers the number of groups.
int packHeading(const OrganizedActivityCodeValue& heading, const ActivityManager& am, int firstLine,
                NetworkLines& lines) {
  std::vector<LineGroup> groups;
  for (const auto& row : heading.getActivities()) {
    const Activity& activity = *row->getActivity();
    int lastJoined = -1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].conflictsWith(activity, am)) continue;
      groups[g].add(activity);
      lastJoined = static_cast<int>(g);
    }
    if (lastJoined < 0) {
      groups.emplace_back().add(activity);
      lastJoined = static_cast<int>(groups.size()) - 1;
    }
    lines[activity.getUuid()] = firstLine + lastJoined;
  }
  return static_cast<int>(groups.size());
}

}  // namespace

NetworkLines assignNetworkLinesByActivityCodes(const Layout& layout, Storepoint& storepoint,
                                               const std::vector<Activity*>& activities, int firstLine) {
  const ActivityCodeTree tree(activities, storepoint, layout, ActivityCodeTree::SkipUnknownCodes);
  const ActivityManager& am = *storepoint.activityManager;
  NetworkLines lines;
  lines.reserve(activities.size());
  int line = firstLine;
  // Breadth first: every heading of one level gets its block before the next level.
  std::deque<const OrganizedActivityCodeValue*> queue{&tree.root()};
  while (!queue.empty()) {
    const OrganizedActivityCodeValue* heading = queue.front();
    queue.pop_front();
    if (!heading->getActivities().empty()) line += packHeading(*heading, am, line, lines) + 1;
    for (const auto& [position, child] : heading->getChildren()) queue.push_back(child.get());
  }
  return lines;
}

NetworkLines assignAllNetworkLinesByActivityCodes(const Layout& layout, Storepoint& storepoint) {
  std::vector<Activity*> activities;
  storepoint.activityManager->getActivities(activities);
  return assignNetworkLinesByActivityCodes(layout, storepoint, activities, 2);
}

}  // namespace schedule
