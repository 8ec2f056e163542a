// Out-of-sequence progress under retained logic, and progressing a schedule as
// planned up to a date.
//
// When an activity has finished although a predecessor has not, that
// predecessor must still hold back the work beyond it. Each run links the
// unfinished predecessor to the first unfinished activities downstream
// through replacement relationships kept beside the network, never in the
// activities' lists, so the network the user edits stays as entered.

#include "activitymanager.h"
#include "calendar.h"
#include "engine/retainedlogic.h"
#include "schedulingsupport.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace schedule {

using namespace engine;

void ActivityManager::applyRetainedLogic(const Instant& dataDate, const ScheduleOptions& options) {
  if (options.statusMode != ScheduleOptions::StatusOnCurrent ||
      options.outOfSequenceLogic != ScheduleOptions::RetainedLogic)
    return;
  if (const auto without = activitiesWithoutCalendar(); !without.empty()) {
    LOG(ERROR) << "Cannot apply retained logic: activity " << without.front()->getId() << " has no calendar";
    return;
  }
  engine::Run run(runContext(dataDate, options), static_cast<std::int32_t>(activities.size()));
  packRun(run, RunStart::AsItStands);
  applyRetainedLogic(run);
}

void ActivityManager::applyRetainedLogic(engine::Run& run) {
  const auto made = engine::findReplacements(run);
  if (made.empty()) return;
  // The activities and stored relationships the replacements name, found in
  // one walk of the store rather than through tables as large as the schedule.
  std::vector<std::int32_t> indices;
  std::vector<std::int32_t> numbers;
  for (const auto& [packed, o, c] : made) {
    indices.insert(indices.end(), {packed.predecessor, packed.successor});
    numbers.insert(numbers.end(), {o, c});
  }
  for (auto* list : {&indices, &numbers}) {
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  std::vector<Activity*> named(indices.size());
  std::vector<const Relationship*> stored(numbers.size());
  std::int32_t index = 0;
  std::int32_t number = 0;
  auto nextIndex = indices.begin();
  auto nextNumber = numbers.begin();
  for (Activity* activity : activities.get<ByOrder>()) {
    if (nextIndex != indices.end() && *nextIndex == index)
      named[static_cast<std::size_t>(nextIndex++ - indices.begin())] = activity;
    for (const Relationship& r : activity->successors) {
      if (nextNumber != numbers.end() && *nextNumber == number)
        stored[static_cast<std::size_t>(nextNumber++ - numbers.begin())] = &r;
      ++number;
    }
    ++index;
  }
  const auto activityAt = [&](std::int32_t i) {
    return named[static_cast<std::size_t>(std::lower_bound(indices.begin(), indices.end(), i) - indices.begin())];
  };
  const auto relationshipNumbered = [&](std::int32_t n) -> const Relationship& {
    return *stored[static_cast<std::size_t>(std::lower_bound(numbers.begin(), numbers.end(), n) - numbers.begin())];
  };

  for (const auto& [packed, o, c] : made) {
    Relationship replacement(activityAt(packed.predecessor), activityAt(packed.successor));
    replacement.setType(packed.type);
    replacement.setLag(packed.lag);
    auto& ofOutOfSequence = replacements[relationshipNumbered(o)];
    auto& ofReached = replacements[relationshipNumbered(c)];
    if (retainedLogicIndex.insert(replacement).second) {
      retainedLogicRelationships.push_back(replacement);
      retainedLogicBySuccessor[replacement.getSuccessor()].push_back(replacement);
      ofOutOfSequence.push_back(replacement);
      ofReached.push_back(replacement);
      continue;
    }
    // Another route already made the same replacement; this route's
    // relationships are replaced by it all the same.
    for (auto* list : {&ofOutOfSequence, &ofReached}) {
      if (std::find(list->begin(), list->end(), replacement) == list->end()) list->push_back(replacement);
    }
  }
}

bool ActivityManager::hasRetainedLogicRelationships(const Activity* activity) const {
  const auto found = retainedLogicBySuccessor.find(activity);
  return found != retainedLogicBySuccessor.end() && !found->second.empty();
}

std::vector<Relationship> ActivityManager::getRetainedLogicRelationships(const Activity* activity) const {
  const auto found = retainedLogicBySuccessor.find(activity);
  return found == retainedLogicBySuccessor.end() ? std::vector<Relationship>{} : found->second;
}

bool ActivityManager::isIgnoredByRetainedLogic(const Relationship& rel) const { return replacements.contains(rel); }

const std::vector<Relationship>& ActivityManager::getRetainedLogicReplacements(const Relationship& rel) const {
  static const std::vector<Relationship> none;
  const auto found = replacements.find(rel);
  return found == replacements.end() ? none : found->second;
}

void ActivityManager::forgetRetainedLogicOf(const Activity* activity) {
  forgetRetainedLogicTouching([activity](const Activity* end) { return end == activity; });
}

void ActivityManager::forgetRetainedLogicTouching(const std::function<bool(const Activity*)>& touched) {
  if (retainedLogicRelationships.empty()) return;
  const auto touches = [&touched](const Relationship& r) {
    return touched(r.getPredecessor()) || touched(r.getSuccessor());
  };
  std::erase_if(retainedLogicRelationships, touches);
  std::erase_if(retainedLogicIndex, touches);
  for (auto entry = retainedLogicBySuccessor.begin(); entry != retainedLogicBySuccessor.end();) {
    std::erase_if(entry->second, touches);
    entry = entry->second.empty() || touched(entry->first) ? retainedLogicBySuccessor.erase(entry) : std::next(entry);
  }
}

void ActivityManager::updateOnSchedule(const Instant& date) {
  if (!isProperDate(date)) {
    LOG(ERROR) << "Could not update the schedule on plan: the update date is not a date.";
    return;
  }
  ActivityPool::SlotFinder slots(activityPool);
  forEachActivity([&](Activity& activity) { progressOnSchedule(activity, slots.slotOf(&activity), date); });
}

void ActivityManager::progressOnSchedule(Activity& progressed, std::size_t slot, const Instant& date) {
  Activity* activity = &progressed;
  // Without both current dates there is no plan to progress along.
  if (!isProperDate(activity->getCurrentStart()) || !isProperDate(activity->getCurrentFinish())) return;
  if (isEarlier(date, activity->getCurrentStart())) return;
  // The calendar column, read by slot, rather than the assignments hashed
  // by address, which beyond the cache costs a miss per activity.
  Calendar* calendar = calendarInSlot(slot);
  if (calendar == nullptr) {
    LOG(ERROR) << "Could not update activity " << activity->getId() << " on plan: it has no calendar.";
    return;
  }
  const BaseUnit unit = activity->getBaseUnit();

  if (!activity->isStarted()) activity->markStarted(activity->getCurrentStart());
  if (!isEarlier(date, activity->getCurrentFinish()) && !activity->isFinished()) {
    activity->markFinished(activity->getCurrentFinish());
  }

  BaseSpan actual(0, unit);
  if (activity->isComplete()) {
    actual = calendar->getWorkingSpan(RealBasePeriod(activity->getActualPeriod(), unit));
  } else if (activity->isStarted()) {
    actual = workingSpan(*calendar, activity->getActualStart(), date, unit);
    actual.count = std::max(actual.count, 0);
  }
  activity->setActualDuration(actual);

  if (activity->isStarted() && !activity->isFinished()) {
    BaseSpan remaining(0, unit);
    if (!isEarlier(activity->getCurrentFinish(), date)) {
      remaining = workingSpan(*calendar, date, activity->getCurrentFinish(), unit);
    }
    const BaseSpan atCompletion = activity->getDurationAtCompletion();
    if (atCompletion.unit == unit) remaining.count = std::min(remaining.count, atCompletion.count);
    remaining.count = std::max(remaining.count, 0);
    activity->setRemainingDuration(remaining);
  }
}

}  // namespace schedule
