// The passes after the forward pass: hammock placement, the backward pass
// (late dates, free, total and path float), the as-late-as-possible pass and
// the finishing pass that publishes the computed dates as current dates.

#include "activitymanager.h"
#include "calendar.h"
#include "schedulingsupport.h"

#include <glog/logging.h>

#include <deque>
#include <string>
#include <vector>

using schedule::BaseSpan;
using schedule::Calendar;
using schedule::Instant;
using namespace schedule::engine;

namespace {

// A pathological network could keep as-late-as-possible activities moving
// for ever; real schedules settle in a handful of rounds.
constexpr std::int32_t maxLatePassRounds = 1000;

const std::string lateDatesStep = "Scheduling (Late Dates)";

bool isKnownType(std::int32_t type) { return type >= Relationship::SS && type <= Relationship::FF; }

bool onStatusOnCurrent(const ScheduleOptions& options) { return options.statusMode != ScheduleOptions::StatusOnMaster; }

// Milestones and flags sit on one date: a finish marker has no start of its
// own to set and a start marker no finish.
bool hasOwnStart(const Activity& a) {
  return a.getType() != Activity::FinishMilestone && a.getType() != Activity::FinishFlag;
}
bool hasOwnFinish(const Activity& a) {
  return a.getType() != Activity::StartMilestone && a.getType() != Activity::StartFlag;
}

bool isLess(const BaseSpan& a, const BaseSpan& b) { return a.count < b.count; }
const BaseSpan& smallerOf(const BaseSpan& a, const BaseSpan& b) { return isLess(b, a) ? b : a; }

// Where the remaining work starts when it ends at `finish`.
Instant remainingStartBefore(const Activity& a, Calendar& calendar, const Instant& finish) {
  return calendar.addWorkingTime(finish, negated(a.getRemainingDuration()));
}

bool constrainsStart(const Activity& a) {
  return (a.getConstraintType() == StartNoLater || a.getConstraintType() == MustStartOn) &&
         isProperDate(a.getConstraintDate());
}
bool constrainsFinish(const Activity& a) {
  return (a.getConstraintType() == FinishNoLater || a.getConstraintType() == MustFinishOn) &&
         isProperDate(a.getConstraintDate());
}

// Late dates follow the early dates by the total float.
void placeLateDates(Activity& a, Calendar& calendar, const BaseSpan& totalFloat) {
  if (hasOwnStart(a)) a.setLateStart(calendar.addWorkingTime(a.getEarlyStart(), totalFloat));
  if (hasOwnFinish(a)) a.setLateFinish(calendar.getFinishFromStart(a.getEarlyFinish(), totalFloat));
}

void placeScratchDates(Activity& a, Calendar& calendar, const BaseSpan& pathFloat) {
  if (hasOwnStart(a)) a.setScratchStart(calendar.addWorkingTime(a.getEarlyStart(), pathFloat));
  if (hasOwnFinish(a)) a.setScratchFinish(calendar.getFinishFromStart(a.getEarlyFinish(), pathFloat));
}

void takeActualDatesAsLate(Activity& a) {
  a.setTotalFloat(BaseSpan(0, a.getBaseUnit()));
  a.setLateStart(a.getActualStart());
  a.setLateFinish(a.getActualFinish());
}

// A route to the end keeps or replaces the path float: a valid route wins
// over invalid ones, and among routes of one kind the smaller float wins.
// True when the path float was taken from this route.
bool offerPathFloat(Activity& a, const BaseSpan& candidate, bool routeValid) {
  if (a.getBackwardHits() == 0) {
    a.setPathFloat(candidate, !routeValid);
    return true;
  }
  if (routeValid && (isLess(candidate, a.getPathFloat()) || a.isPathFloatInvalid())) {
    a.setPathFloat(candidate, false);
    return true;
  }
  if (!routeValid && isLess(candidate, a.getPathFloat()) && a.isPathFloatInvalid()) {
    a.setPathFloat(candidate);
    return true;
  }
  return false;
}

}  // namespace

void ActivityManager::backwardPass(const Instant& dataDate, const ScheduleOptions& options,
                                   const ProgressCallback& progress) {
  std::vector<Activity*> ends;
  for (Activity* activity : activities.get<ByOrder>()) {
    if (activity->hasSuccessors()) continue;
    if (activity->getType() != Activity::Hammock) {
      ends.push_back(activity);
      continue;
    }
    // Whatever only a hammock follows ends the schedule as well.
    for (const Relationship& r : activity->predecessors) {
      Activity* predecessor = r.getPredecessor();
      if (predecessor == nullptr) continue;
      bool onlyHammocksFollow = true;
      for (const Relationship& s : predecessor->successors) {
        if (s.getSuccessor() == nullptr || s.getSuccessor()->getType() != Activity::Hammock) {
          onlyHammocksFollow = false;
          break;
        }
      }
      if (onlyHammocksFollow) ends.push_back(predecessor);
    }
  }

  const std::int32_t lastForward = forwardCount;
  const std::int32_t total = forwardCount + backwardCount;
  std::int32_t count = 0;
  const auto counted = [&] {
    ++count;
    if (progress) progress(lastForward + count, total, lateDatesStep);
  };
  std::deque<Relationship*> queue;
  // Retained logic stands replacements in for a relationship it ignores;
  // they are evaluated with it, ahead of it.
  const auto queueReplacements = [&](const Relationship& r, const Activity* successor) {
    if (replacements.empty()) return;
    const auto found = replacements.find(r);
    if (found == replacements.end()) return;
    for (Relationship& replacement : found->second) {
      if (replacement.getSuccessor() != successor) continue;
      queue.push_back(&replacement);
      counted();
    }
  };

  for (Activity* end : ends) {
    const auto calendar = getCalendar(end);
    computeFinalLateDates(end, calendar, options);
    for (Relationship& r : end->predecessors) {
      queueReplacements(r, end);
      queue.push_back(&r);
    }
    while (!queue.empty()) {
      Relationship* rel = queue.front();
      queue.pop_front();
      Activity* predecessor = rel->getPredecessor();
      if (predecessor == nullptr) continue;
      if (!computeLateDates(*rel, getCalendar(predecessor), dataDate, options).changed) continue;
      for (Relationship& q : predecessor->predecessors) {
        queueReplacements(q, predecessor);
        const bool binds = isKnownType(q.getType()) && q.isPredecessorActive(options.outOfSequenceLogic);
        const bool unvisited = q.getPredecessor() != nullptr && q.getPredecessor()->getBackwardHits() == 0;
        if (!binds && !unvisited) continue;
        queue.push_back(&q);
        counted();
      }
    }
  }
  backwardCount = count;
}

ActivityManager::LateFloats ActivityManager::computeFinalLateDates(Activity* activity,
                                                                   const std::shared_ptr<Calendar>& calendar,
                                                                   const ScheduleOptions& options) {
  if (activity == nullptr) {
    LOG(ERROR) << "null activity in computeFinalLateDates()";
    return {};
  }
  Activity& a = *activity;
  if (!calendar) {
    LOG(ERROR) << "No calendar for activity " << a.getId() << " in computeFinalLateDates()";
    return {a.getPathFloat(), a.getTotalFloat(), false};
  }
  Calendar& c = *calendar;
  const bool first = a.getBackwardHits() == 0;
  const schedule::BaseUnit unit = a.getBaseUnit();
  bool changed = false;

  const BaseSpan toProjectFinish = workingSpan(c, a.getEarlyFinish(), latestEarlyFinish, unit);
  BaseSpan totalFloat = toProjectFinish;
  if (constrainsStart(a)) {
    totalFloat = smallerOf(totalFloat, workingSpan(c, a.getEarlyStart(), a.getConstraintDate(), unit));
  } else if (constrainsFinish(a)) {
    // The constraint date names the last day (or unit) the work may use.
    const Instant limit = a.getConstraintDate() + BaseSpan(1, baseUnit);
    totalFloat = smallerOf(totalFloat, workingSpan(c, a.getEarlyFinish(), limit, unit));
  }

  // Nothing follows: the room to the end of the schedule is all the free
  // float there is, negative when a constraint asks for less than none.
  if (first || isLess(totalFloat, a.getFreeFloat())) {
    a.setFreeFloat(totalFloat);
    changed = true;
  }

  if (a.isComplete() && options.usesActuals()) {
    takeActualDatesAsLate(a);
    changed = changed || first;
  } else if (first || isLess(totalFloat, a.getTotalFloat())) {
    a.setTotalFloat(totalFloat);
    placeLateDates(a, c, totalFloat);
    changed = true;
  }

  const bool routeValid = totalFloat.count >= 0;
  if (offerPathFloat(a, toProjectFinish, routeValid)) {
    placeScratchDates(a, c, toProjectFinish);
    changed = true;
  }

  a.setBackwardHits(a.getBackwardHits() + 1);
  if (a.getType() == Activity::Hammock) changed = false;
  return {toProjectFinish, totalFloat, changed};
}

ActivityManager::LateFloats ActivityManager::computeLateDates(Relationship& rel,
                                                              const std::shared_ptr<Calendar>& predecessorCalendar,
                                                              const Instant& dataDate, const ScheduleOptions& options) {
  Activity* predecessor = rel.getPredecessor();
  Activity* successor = rel.getSuccessor();
  if (predecessor == nullptr || successor == nullptr) {
    LOG(ERROR) << "Relationship without " << (predecessor == nullptr ? "predecessor" : "successor")
               << " in computeLateDates()";
    return {};
  }
  // A relationship of unknown type asks nothing of its predecessor; its
  // dates would be unset, and spans to unset dates read as zero float.
  if (!isKnownType(rel.getType())) return computeFinalLateDates(predecessor, predecessorCalendar, options);
  // A relationship whose successor's side is closed no longer holds its
  // predecessor back.
  if (onStatusOnCurrent(options) && !rel.isSuccessorActive(options.outOfSequenceLogic))
    return computeFinalLateDates(predecessor, predecessorCalendar, options);

  Activity& p = *predecessor;
  const Activity& s = *successor;
  const auto successorCalendar = getCalendar(successor);
  if (!predecessorCalendar || !successorCalendar) {
    LOG(ERROR) << "No calendar for activity " << (predecessorCalendar ? s.getId() : p.getId())
               << " in computeLateDates()";
    return {p.getPathFloat(), p.getTotalFloat(), false};
  }
  Calendar& cp = *predecessorCalendar;
  Calendar& cs = *successorCalendar;
  const bool first = p.getBackwardHits() == 0;
  const schedule::BaseUnit unit = p.getBaseUnit();
  bool changed = false;

  // The successor's early and late dates the relationship hangs on, the
  // predecessor's date it binds, and the working time required between them.
  Instant successorEarly;
  Instant successorLate;
  Instant predecessorDate;
  BaseSpan gap = rel.getLag();
  const bool ontoStart = rel.getType() == Relationship::SS || rel.getType() == Relationship::FS;
  const bool fromStart = rel.getType() == Relationship::SS || rel.getType() == Relationship::SF;
  if (ontoStart) {
    successorEarly = remainingStartBefore(s, cs, s.getEarlyFinish());
    successorLate = remainingStartBefore(s, cs, s.getLateFinish());
  } else {
    successorEarly = s.getEarlyFinish();
    successorLate = s.getLateFinish();
  }
  predecessorDate = fromStart ? remainingStartBefore(p, cp, p.getEarlyFinish()) : p.getEarlyFinish();
  if (rel.getType() == Relationship::SS) {
    // The work already done counts toward a start-to-start lag.
    gap.count -= doneWork(p, cp, dataDate, options).count;
  }

  const BaseSpan successorFloat = workingSpan(cp, successorEarly, successorLate, s.getBaseUnit());
  const Instant needed = cs.addWorkingTime(successorEarly, negated(gap));
  BaseSpan room = workingSpan(cp, predecessorDate, needed, unit);
  if (p.isStarted())
    room = smallerOf(room, workingSpan(cp, remainingStartBefore(p, cp, p.getEarlyFinish()), successorEarly, unit));
  const BaseSpan roomInSuccessorCalendar = workingSpan(cs, predecessorDate, needed, unit);
  const BaseSpan pathRoom = smallerOf(room, roomInSuccessorCalendar);

  if (first || isLess(room, p.getFreeFloat())) {
    p.setFreeFloat(room.count < 0 ? BaseSpan(0, room.unit) : room);
    changed = true;
  }

  BaseSpan totalFloat(successorFloat.count + room.count, unit);
  BaseSpan pathFloat(pathRoom.count + s.getPathFloat().count, unit);
  if (first) {
    const BaseSpan toProjectFinish = workingSpan(cp, p.getEarlyFinish(), latestEarlyFinish, unit);
    if (isEarlier(latestEarlyFinish, cp.getFinishFromStart(p.getEarlyFinish(), totalFloat)))
      totalFloat = toProjectFinish;
    if (isEarlier(latestEarlyFinish, cp.getFinishFromStart(p.getEarlyFinish(), pathFloat))) pathFloat = toProjectFinish;
    if (constrainsStart(p)) {
      totalFloat = smallerOf(totalFloat, workingSpan(cp, p.getEarlyStart(), p.getConstraintDate(), unit));
    } else if (constrainsFinish(p)) {
      const Instant lastDay(p.getEarlyLast().date());
      totalFloat = smallerOf(totalFloat, workingSpan(cp, lastDay, p.getConstraintDate(), unit));
    }
  }

  if (p.isComplete() && options.usesActuals()) {
    takeActualDatesAsLate(p);
    changed = changed || first;
  } else if (first || isLess(totalFloat, p.getTotalFloat())) {
    p.setTotalFloat(totalFloat);
    placeLateDates(p, cp, totalFloat);
    changed = true;
  }

  const bool routeValid = pathRoom.count >= 0 && !s.isPathFloatInvalid();
  if (offerPathFloat(p, pathFloat, routeValid)) {
    placeScratchDates(p, cp, pathFloat);
    changed = true;
  }

  p.setBackwardHits(p.getBackwardHits() + 1);
  if (p.getType() == Activity::Hammock) changed = false;
  return {p.getPathFloat(), p.getTotalFloat(), changed};
}

void ActivityManager::recomputeLateDates(Activity* activity, const Instant& dataDate, const ScheduleOptions& options) {
  if (activity == nullptr) {
    LOG(ERROR) << "null activity in recomputeLateDates()";
    return;
  }
  activity->setBackwardHits(0);
  const auto calendar = getCalendar(activity);
  bool followedByWork = false;
  for (const Relationship& r : activity->successors) {
    if (r.getSuccessor() != nullptr && r.getSuccessor()->getType() != Activity::Hammock) followedByWork = true;
  }
  if (!followedByWork) {
    computeFinalLateDates(activity, calendar, options);
    return;
  }
  for (Relationship& r : activity->successors) {
    if (r.getSuccessor() == nullptr || r.getSuccessor()->getType() == Activity::Hammock) continue;
    if (!replacements.empty()) {
      const auto found = replacements.find(r);
      if (found != replacements.end()) {
        for (Relationship& replacement : found->second) {
          if (replacement.getPredecessor() == activity) computeLateDates(replacement, calendar, dataDate, options);
        }
      }
    }
    if (isKnownType(r.getType()) && r.isPredecessorActive(options.outOfSequenceLogic))
      computeLateDates(r, calendar, dataDate, options);
  }
}

void ActivityManager::scheduleHammock(Activity* hammock, const Instant& dataDate, const ScheduleOptions& options) {
  if (hammock == nullptr) {
    LOG(ERROR) << "null activity in scheduleHammock()";
    return;
  }
  const auto calendar = getCalendar(hammock);
  if (!calendar) {
    LOG(ERROR) << "No calendar for hammock " << hammock->getId();
    return;
  }
  Calendar& c = *calendar;
  Instant start = plusInfinity();
  Instant finish = minusInfinity();
  for (const Relationship& r : hammock->predecessors) {
    const Activity* p = r.getPredecessor();
    if (p == nullptr) continue;
    switch (r.getType()) {
      case Relationship::SS:
        start = earlierOf(start, c.addWorkingTime(p->getEarlyStart(), r.getLag()));
        break;
      case Relationship::FS:
        start = earlierOf(start, c.addWorkingTime(p->getEarlyFinish(), r.getLag()));
        break;
      case Relationship::SF:
        finish = laterOf(finish, c.getFinishFromStart(p->getEarlyStart(), r.getLag()));
        break;
      case Relationship::FF:
        finish = laterOf(finish, c.getFinishFromStart(p->getEarlyFinish(), r.getLag()));
        break;
      default:
        break;
    }
  }
  if (start.is_pos_infinity())
    start = c.nextWorkingStart(onStatusOnCurrent(options) ? dataDate : projectStart, baseUnit);
  if (finish.is_neg_infinity()) finish = start;

  hammock->setEarlyStart(hammock->isStarted() ? hammock->getActualStart() : earlierOf(start, finish));
  hammock->setEarlyFinish(hammock->isFinished() ? hammock->getActualFinish() : laterOf(start, finish));
  hammock->setOriginalDuration(workingSpan(c, hammock->getEarlyStart(), hammock->getEarlyFinish(), baseUnit));
}

void ActivityManager::asLateAsPossiblePass(const Instant& dataDate, const ScheduleOptions& options) {
  std::vector<Activity*> candidates;
  for (Activity* activity : activities.get<ByOrder>()) {
    // Hammocks get no floats of their own: they only follow what they span.
    if (activity->getConstraintType() == AsLateAsPossible && !activity->isComplete() &&
        activity->getType() != Activity::Hammock)
      candidates.push_back(activity);
  }
  if (candidates.empty()) return;

  for (std::int32_t round = 1;; ++round) {
    std::int32_t nonZero = 0;
    std::int32_t affected = 0;
    for (Activity* activity : candidates) {
      if (activity->getFreeFloat().count == 0) continue;
      const auto calendar = getCalendar(activity);
      if (!calendar) continue;
      ++nonZero;
      const Instant wanted = calendar->addWorkingTime(activity->getEarlyStart(), activity->getFreeFloat());
      // After the forward pass the activity has been hit, so its early
      // constraints are not applied again.
      Relationship seed(activity);
      if (!computeActivityEarlyDates(seed, calendar, wanted, minusInfinity(), dataDate, options)) continue;
      ++affected;
      recomputeLateDates(activity, dataDate, options);
      for (const Relationship& r : activity->predecessors) recomputeLateDates(r.getPredecessor(), dataDate, options);
    }
    LOG(INFO) << "as-late-as-possible pass " << round << ": " << nonZero << " remaining non-zero, " << affected
              << " affected";
    if (affected == 0) break;
    if (round == maxLatePassRounds) {
      LOG(WARNING) << "as-late-as-possible pass stopped after " << round << " rounds with activities still moving";
      break;
    }
  }
}

void ActivityManager::finishSchedule(const Instant& dataDate, const ScheduleOptions& options) {
  for (Activity* activity : activities.get<ByOrder>()) {
    activity->setCurrentStart(activity->getEarlyStart());
    activity->setCurrentFinish(activity->getEarlyFinish());
    const auto calendar = getCalendar(activity);
    if (!calendar) {
      LOG(ERROR) << "No calendar for activity " << activity->getId();
      continue;
    }
    activity->setDurationAtCompletion(
        workingSpan(*calendar, activity->getCurrentStart(), activity->getCurrentFinish(), activity->getBaseUnit()));
    activity->setActualDuration(doneWork(*activity, *calendar, dataDate, options));
  }
  rebuildDateIndexes();
}
