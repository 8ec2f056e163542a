#pragma once
// The activities a layout shows of a storepoint's schedule: those its filters
// keep, in its sort order. Both views start every organize with them.

#include <vector>

namespace schedule {

class Activity;
class Layout;
class Storepoint;

// `all` belongs to the storepoint's schedule.
std::vector<Activity*> shownActivities(const std::vector<Activity*>& all, Storepoint& storepoint, const Layout& layout);

}  // namespace schedule
