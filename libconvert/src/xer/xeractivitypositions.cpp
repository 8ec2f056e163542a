/*
 * Finds an activity's place in the schedule's order from its address alone. The constructor groups
 * activities lying side by side in memory into runs and sorts these by address; positionOf
 * searches the runs and divides. The answers hold only while the activities keep their addresses
 * and order.
 */
#include "xer/xeractivitypositions.h"

#include "activitymanager.h"

#include <algorithm>

namespace prj_convert::xer {

namespace {

constexpr std::uintptr_t kStep = sizeof(schedule::Activity);

std::uintptr_t addressOf(const schedule::Activity* activity) { return reinterpret_cast<std::uintptr_t>(activity); }

}  // namespace

ActivityPositions::ActivityPositions(const schedule::ActivityManager& schedule) {
  activities_.reserve(schedule.getActivityCount());
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) {
    const std::uintptr_t address = addressOf(*it);
    const std::size_t position = activities_.size();
    activities_.push_back(*it);
    if (!runs_.empty()) {
      Run& last = runs_.back();
      if (address == last.begin + last.count * kStep) {
        ++last.count;
        continue;
      }
    }
    runs_.push_back({address, 1, position});
  }
  // Each run carries the position of its first activity, so sorting by address loses nothing of
  // the schedule's order.
  std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.begin < b.begin; });
}

std::size_t ActivityPositions::positionOf(const schedule::Activity* activity) const {
  const std::uintptr_t address = addressOf(activity);
  auto run = std::upper_bound(runs_.begin(), runs_.end(), address,
                              [](std::uintptr_t wanted, const Run& r) { return wanted < r.begin; });
  if (activity == nullptr || run == runs_.begin()) return npos;
  // The search stops at the first run beginning after the address, so the candidate is the one
  // before. An offset of two steps in a run whose first is 5 gives position 7.
  --run;
  const std::uintptr_t offset = address - run->begin;
  if (offset % kStep != 0 || offset / kStep >= run->count) return npos;
  // The runs hold every address between their ends one step apart, so no
  // other object can lie there.
  return run->first + offset / kStep;
}

}  // namespace prj_convert::xer
