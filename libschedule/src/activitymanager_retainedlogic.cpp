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
#include "schedulingsupport.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;
using namespace schedule::engine;

namespace {

bool isKnownType(std::int32_t type) { return type >= Relationship::SS && type <= Relationship::FF; }
bool leavesFromStart(std::int32_t type) { return type == Relationship::SS || type == Relationship::SF; }
bool arrivesAtStart(std::int32_t type) { return type == Relationship::SS || type == Relationship::FS; }

// The replacement keeps the end of the unfinished predecessor that the
// out-of-sequence relationship leaves from and the end of the reached activity
// that the last relationship arrives at.
std::int32_t replacementType(const Relationship& outOfSequence, const Relationship& reached) {
  const bool fromStart = leavesFromStart(outOfSequence.getType());
  const bool toStart = arrivesAtStart(reached.getType());
  if (fromStart) return toStart ? Relationship::SS : Relationship::SF;
  return toStart ? Relationship::FS : Relationship::FF;
}

// The progress already made on the finished side: the actual date of the end
// the reached relationship leaves from.
Instant anchorDate(const Relationship& reached) {
  const Activity* finished = reached.getPredecessor();
  return leavesFromStart(reached.getType()) ? finished->getActualStart() : finished->getActualFinish();
}

std::int32_t saturated(std::int64_t count) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ActivityManager::applyRetainedLogic(const Instant& dataDate, const ScheduleOptions& options) {
  if (options.statusMode != ScheduleOptions::StatusOnCurrent || options.outOfSequenceLogic != RetainedLogic) return;
  const std::int32_t logic = options.outOfSequenceLogic;

  // The elapsed time is what the finished chain has already used of the
  // combined lags: the replacement only keeps what is left of them.
  const auto makeReplacement = [&](const Relationship& outOfSequence, const Relationship& reached) {
    Activity* target = reached.getSuccessor();
    // A loop through finished work would otherwise relate an activity to itself.
    if (target == outOfSequence.getPredecessor()) return;
    Relationship replacement(outOfSequence);
    replacement.setSuccessor(target);
    replacement.setType(replacementType(outOfSequence, reached));
    replacement.setVisitCount(0);

    const Instant from = earlierOf(dataDate, anchorDate(reached));
    std::int64_t elapsed = 0;
    if (const auto calendar = getCalendar(target)) {
      elapsed = workingSpan(*calendar, from, dataDate, reached.getPredecessor()->getBaseUnit()).count;
    }
    const std::int64_t lag = static_cast<std::int64_t>(outOfSequence.getLag().count) + reached.getLag().count - elapsed;
    replacement.setLag(lag > 0 ? BaseSpan(saturated(lag), outOfSequence.getLag().unit)
                               : BaseSpan(0, target->getBaseUnit()));

    auto& ofOutOfSequence = replacements[outOfSequence];
    auto& ofReached = replacements[reached];
    if (retainedLogicIndex.insert(replacement).second) {
      retainedLogicRelationships.push_back(replacement);
      retainedLogicBySuccessor[target].push_back(replacement);
      ofOutOfSequence.push_back(replacement);
      ofReached.push_back(replacement);
      return;
    }
    // Another route already made the same replacement; this route's
    // relationships are replaced by it all the same.
    for (auto* list : {&ofOutOfSequence, &ofReached}) {
      if (std::find(list->begin(), list->end(), replacement) == list->end()) list->push_back(replacement);
    }
  };

  struct Reach {
    const Relationship* outOfSequence;
    const Relationship* reached;
  };
  std::vector<Reach> queue;
  // Relationship -> the walk that last visited it: each activity's walk takes
  // a new number, so nothing is cleared between activities.
  std::unordered_map<const Relationship*, std::uint64_t> visitedIn;
  std::uint64_t walk = 0;

  for (const Activity* activity : activities.get<ByOrder>()) {
    queue.clear();
    ++walk;
    for (const Relationship& r : activity->successors) {
      if (r.isPredecessorActive(logic) && !r.isSuccessorActive(logic)) queue.push_back({&r, &r});
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const Reach reach = queue[next];
      const Activity* reachedActivity = reach.reached->getSuccessor();
      if (reach.reached->isSuccessorActive(logic) && reachedActivity->getType() != Activity::Hammock) {
        makeReplacement(*reach.outOfSequence, *reach.reached);
        continue;
      }
      for (const Relationship& n : reachedActivity->successors) {
        // A relationship of unknown type binds nothing, so nothing lies beyond it.
        if (!isKnownType(n.getType())) continue;
        std::uint64_t& mark = visitedIn[&n];
        if (mark == walk) continue;
        mark = walk;
        queue.push_back({reach.outOfSequence, &n});
      }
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
  if (retainedLogicRelationships.empty()) return;
  const auto touches = [activity](const Relationship& r) {
    return r.getPredecessor() == activity || r.getSuccessor() == activity;
  };
  std::erase_if(retainedLogicRelationships, touches);
  std::erase_if(retainedLogicIndex, touches);
  retainedLogicBySuccessor.erase(activity);
  for (auto entry = retainedLogicBySuccessor.begin(); entry != retainedLogicBySuccessor.end();) {
    std::erase_if(entry->second, touches);
    entry = entry->second.empty() ? retainedLogicBySuccessor.erase(entry) : std::next(entry);
  }
}

void ActivityManager::updateOnSchedule(const Instant& date) {
  if (!isProperDate(date)) {
    LOG(ERROR) << "Could not update the schedule on plan: the update date is not a date.";
    return;
  }
  for (Activity* activity : activities.get<ByOrder>()) {
    // Without both current dates there is no plan to progress along.
    if (!isProperDate(activity->getCurrentStart()) || !isProperDate(activity->getCurrentFinish())) continue;
    if (isEarlier(date, activity->getCurrentStart())) continue;
    const auto calendar = getCalendar(activity);
    if (!calendar) {
      LOG(ERROR) << "Could not update activity " << activity->getId() << " on plan: it has no calendar.";
      continue;
    }
    const BaseUnit unit = activity->getBaseUnit();

    if (!activity->isStarted()) activity->markStarted(activity->getCurrentStart());
    if (!isEarlier(date, activity->getCurrentFinish()) && !activity->isFinished()) {
      activity->markFinished(activity->getCurrentFinish());
    }

    BaseSpan actual(0, unit);
    if (activity->isComplete()) {
      actual = calendar->getWorkingSpan(schedule::RealBasePeriod(activity->getActualPeriod(), unit));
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
}
