#include "activityselection.h"

#include <glog/logging.h>

namespace editing {

bool ActivitySelection::add(const schedule::ActivityManager& schedule, const schedule::Uuid& activity) {
  if (!schedule.hasActivityUuid(activity)) return false;
  if (!selected_.insert(activity).second) return false;
  if (selected_.size() == 1) focused_ = activity;
  return true;
}

bool ActivitySelection::setFocused(const schedule::ActivityManager& schedule, const schedule::Uuid& activity) {
  if (activity == schedule::nilUuid()) {
    LOG(ERROR) << "null activity being focused";
    return false;
  }
  if (activity == focused_) return false;
  if (!contains(activity) && !add(schedule, activity)) return false;
  focused_ = activity;
  return true;
}

bool ActivitySelection::remove(const schedule::Uuid& activity) {
  if (selected_.erase(activity) == 0) return false;
  if (activity == focused_) moveFocusOn();
  return true;
}

void ActivitySelection::clear() {
  selected_.clear();
  focused_ = schedule::nilUuid();
}

bool ActivitySelection::dropMissing(const schedule::ActivityManager& schedule) {
  const std::size_t before = selected_.size();
  std::erase_if(selected_, [&](const schedule::Uuid& uuid) { return !schedule.hasActivityUuid(uuid); });
  if (!contains(focused_)) moveFocusOn();
  return selected_.size() != before;
}

std::vector<schedule::Activity*> ActivitySelection::getActivities(const schedule::ActivityManager& schedule) const {
  std::vector<schedule::Activity*> activities;
  activities.reserve(selected_.size());
  for (const schedule::Uuid& uuid : selected_) {
    if (schedule::Activity* activity = schedule.findActivityByUuid(uuid)) activities.push_back(activity);
  }
  return activities;
}

schedule::Activity* ActivitySelection::getFocusedActivity(const schedule::ActivityManager& schedule) const {
  if (focused_ == schedule::nilUuid()) return nullptr;
  return schedule.findActivityByUuid(focused_);
}

void ActivitySelection::moveFocusOn() { focused_ = selected_.empty() ? schedule::nilUuid() : *selected_.begin(); }

}  // namespace editing
