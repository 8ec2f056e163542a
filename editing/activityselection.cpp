/*
 * Keeps the set of selected activities and the focused one in step with the schedule, and signals
 * each change. Members live in a hash index, while ordered_ is a sorted copy rebuilt only when it
 * is read after an addition. Single removals pass through erase and bulk ones through dropMembers;
 * both change the set first, then signal, then let refocus choose a new focus if the old one has
 * left.
 */
#include "activityselection.h"

#include <glog/logging.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace editing {

ActivitySelection::ActivitySelection(schedule::ActivityManager* schedule) : manager_(schedule) {
  if (manager_ == nullptr) return;
  removedConnection_ =
      manager_->connectActivityRemoved([this](const schedule::Activity* a) { onActivityRemovedFromSchedule(a); });
  changedConnection_ = manager_->connectActivitiesChanged([this] { onScheduleChangedWholesale(); });
  manyRemovedConnection_ = manager_->connectActivitiesRemoved(
      [this](const std::vector<const schedule::Activity*>& removed) { dropMembers(removed); });
}

// The scoped connections are declared last and so are destroyed first, which cuts the schedule's
// signals off before the members their slots use are gone.
ActivitySelection::~ActivitySelection() = default;

bool ActivitySelection::addActivity(const schedule::Activity* activity) {
  if (activity == nullptr || manager_ == nullptr) return false;
  // Another schedule may hold a copy under the same uuid (a compared
  // storepoint); only this schedule's own object belongs here.
  if (manager_->findActivity(activity) == manager_->activitiesEnd()) return false;
  if (contains(activity)) return false;
  members_.set(activity, true);
  // A removal leaves ordered_ usable because readers skip former members, but a newcomer is
  // missing from it, so only an addition forces a new sort.
  orderedStale_ = true;
  activityAdded(activity, nullptr);
  if (members_.size() == 1) focus(activity);
  return true;
}

std::size_t ActivitySelection::addActivities(std::span<const schedule::Activity* const> activities) {
  members_.reserve(members_.size() + activities.size());
  constexpr std::size_t kAhead = 8;
  std::size_t added = 0;
  for (std::size_t at = 0; at < activities.size(); ++at) {
    // Loads the index slot of the activity eight places ahead, so that it is likely in the cache
    // when its turn comes. With ten activities, the first two rounds prefetch the ninth and tenth,
    // and the later rounds have nothing left to fetch.
    if (at + kAhead < activities.size()) members_.prefetch(activities[at + kAhead]);
    if (addActivity(activities[at])) ++added;
  }
  return added;
}

bool ActivitySelection::removeActivity(const schedule::Activity* activity) {
  if (!contains(activity)) return false;
  erase(activity);
  return true;
}

bool ActivitySelection::toggleActivity(const schedule::Activity* activity) {
  if (contains(activity)) {
    erase(activity);
    return false;
  }
  return addActivity(activity);
}

bool ActivitySelection::setFocusedActivity(const schedule::Activity* activity) {
  if (activity == nullptr) {
    LOG(ERROR) << "null activity being focused";
    return false;
  }
  if (activity == focused_) return false;
  // On an empty selection addActivity already gives the focus, so the call below announces it a
  // second time.
  if (!contains(activity) && !addActivity(activity)) return false;
  focus(activity);
  return true;
}

void ActivitySelection::clear() {
  members_.clear();
  ordered_.clear();
  orderedStart_ = 0;
  orderedStale_ = false;
  activitiesChanged();
  refocus();
}

std::vector<const schedule::Activity*> ActivitySelection::getActivities() const {
  sortMembers();
  std::vector<const schedule::Activity*> activities;
  activities.reserve(members_.size());
  for (std::size_t k = orderedStart_; k < ordered_.size(); ++k) {
    if (contains(ordered_[k])) activities.push_back(ordered_[k]);
  }
  return activities;
}

void ActivitySelection::erase(const schedule::Activity* activity) {
  // Listeners of activityRemoved already see the activity as not selected, but getFocusedActivity
  // still returns it until refocus has run.
  members_.erase(activity);
  activityRemoved(activity);
  if (activity == focused_) refocus();
}

void ActivitySelection::refocus() {
  if (focused_ != nullptr && contains(focused_)) return;
  const schedule::Activity* next = firstInOrder();
  if (next != focused_) focus(next);
}

void ActivitySelection::focus(const schedule::Activity* activity) {
  focused_ = activity;
  focusChanged_(activity);
}

const schedule::Activity* ActivitySelection::firstInOrder() const {
  if (members_.empty()) return nullptr;
  // The sorted list now holds every member, and there is at least one, so the cursor loop below
  // stops before the end. If A, B and C are sorted and A has left, the cursor moves from 0 to 1
  // and later calls start at B.
  sortMembers();
  // Whatever the cursor passes has left for good: only an addition, which
  // sorts again, brings activities back.
  while (!contains(ordered_[orderedStart_])) ++orderedStart_;
  return ordered_[orderedStart_];
}

void ActivitySelection::sortMembers() const {
  if (!orderedStale_) return;
  // Sorted with their uuids beside them: reading each uuid through its
  // activity at every comparison misses the caches on a large selection.
  std::vector<std::pair<schedule::Uuid, const schedule::Activity*>> byUuid;
  byUuid.reserve(members_.size());
  members_.forEach(
      [&byUuid](const schedule::Activity* activity, bool) { byUuid.emplace_back(activity->getUuid(), activity); });
  std::sort(byUuid.begin(), byUuid.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ordered_.clear();
  ordered_.reserve(byUuid.size());
  for (const auto& entry : byUuid) ordered_.push_back(entry.second);
  orderedStart_ = 0;
  orderedStale_ = false;
}

void ActivitySelection::onActivityRemovedFromSchedule(const schedule::Activity* activity) {
  if (contains(activity)) erase(activity);
}

// Collects the lost members first and erases them afterwards, so that the index does not change
// while forEach walks it.
void ActivitySelection::onScheduleChangedWholesale() {
  std::vector<const schedule::Activity*> gone;
  members_.forEach([&](const schedule::Activity* activity, bool) {
    if (manager_->findActivity(activity) == manager_->activitiesEnd()) gone.push_back(activity);
  });
  dropMembers(gone);
}

void ActivitySelection::dropMembers(const std::vector<const schedule::Activity*>& gone) {
  bool dropped = false;
  // The erase stands before the ||; the other way round, short-circuiting would skip every erase
  // after the first success.
  for (const schedule::Activity* activity : gone) dropped = members_.erase(activity) || dropped;
  if (!dropped) return;
  activitiesChanged();
  refocus();
}

}  // namespace editing
