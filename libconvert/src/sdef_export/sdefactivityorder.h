#pragma once
// The order of an SDEF file's activities: by the natural order of their IDs.

#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace prj_convert {

std::vector<const schedule::Activity*> sdefActivityOrder(const schedule::ActivityManager& schedule);

}  // namespace prj_convert
