// The forward pass: early dates by label correction over a first-in first-out
// queue of the stored relationships, seeded from the activities without
// predecessors.

#include "activitymanager.h"
#include "calendar.h"
#include "schedulingsupport.h"

#include <glog/logging.h>

#include <deque>
#include <memory>
#include <string>

using schedule::BaseSpan;
using schedule::Calendar;
using schedule::Instant;
using namespace schedule::engine;

namespace {

const std::string kEarlyDatesStep = "Scheduling (Early Dates)";

bool isFinishPoint(const Activity& activity) { return Activity::isFinishPoint(activity.getType()); }

bool isStartPoint(const Activity& activity) { return Activity::isStartPoint(activity.getType()); }

// The earliest start a finish-no-earlier or must-finish-on date allows.
Instant startForFinishConstraint(const Activity& activity, Calendar& calendar, const Instant& date,
                                 schedule::BaseUnit unit, const ScheduleOptions& options) {
  const Instant finish = calendar.nextWorkingEnd(date, unit);
  if (Activity::isMilestoneOrFlag(activity.getType())) return finish;
  return calendar.addWorkingTime(finish, negated(placingDuration(activity, options)));
}

}  // namespace

void ActivityManager::forwardPass(const Instant& dataDate, const ScheduleOptions& options,
                                  const ProgressCallback& progress) {
  // The previous run's evaluations are the best guess at this run's.
  const std::int32_t expected = forwardCount + backwardCount;
  std::int32_t count = 0;
  std::deque<Relationship*> queue;
  auto enqueue = [&](Relationship& r) {
    queue.push_back(&r);
    ++count;
    progress(count, expected, kEarlyDatesStep);
  };

  for (Activity* origin : activities.get<ByOrder>()) {
    if (origin->hasPredecessors()) continue;
    Relationship seed(origin);
    seed.setType(Relationship::None);
    queue.push_back(&seed);
    // Drained before the next seed: the seed lives only for this round.
    while (!queue.empty()) {
      Relationship* rel = queue.front();
      queue.pop_front();
      if (!computeEarlyDates(*rel, dataDate, options)) continue;
      Activity* changed = rel->getSuccessor();
      for (Relationship& r : changed->successors) {
        const auto replaced = replacements.empty() ? replacements.end() : replacements.find(r);
        if (replaced != replacements.end()) {
          for (Relationship& replacement : replaced->second) {
            if (replacement.getPredecessor() == changed && !isInsideLoop(replacement)) enqueue(replacement);
          }
        }
        if (isInsideLoop(r)) continue;
        if (r.isSuccessorActive(options.outOfSequenceLogic) || r.getSuccessor()->getForwardHits() == 0) enqueue(r);
      }
    }
  }

  forwardCount = count;
  LOG(INFO) << "Schedule complexity: " << count;
}

bool ActivityManager::computeEarlyDates(Relationship& rel, const Instant& dataDate, const ScheduleOptions& options) {
  Activity* successor = rel.getSuccessor();
  if (successor == nullptr) {
    LOG(ERROR) << "Cannot compute early dates: the relationship has no successor";
    return false;
  }
  const std::int32_t previousHits = successor->getForwardHits();
  rel.incrementVisitCount();
  if (successor->getType() == Activity::Hammock) return false;

  const std::shared_ptr<Calendar> calendarHandle = getCalendar(successor);
  if (!calendarHandle) {
    LOG(ERROR) << "Cannot compute the early dates of activity " << successor->getId() << ": it has no calendar";
    return false;
  }
  Calendar& calendar = *calendarHandle;
  const Activity* predecessor = rel.getPredecessor();
  const BaseSpan& lag = rel.getLag();

  // What the relationship asks of the successor's start, and under retained
  // logic a floor from an SS predecessor's remaining work.
  Instant asked = minusInfinity();
  Instant remainingStart = minusInfinity();
  if (predecessor == nullptr) {
    asked = projectStart;
  } else {
    switch (rel.getType()) {
      case Relationship::FS:
        asked = calendar.addWorkingTime(predecessor->getEarlyFinish(), lag);
        break;
      case Relationship::SS: {
        const BaseSpan remaining = predecessor->getRemainingDuration();
        const BaseSpan done = doneWork(*predecessor, calendar, dataDate, options);
        asked = calendar.addWorkingTime(predecessor->getEarlyFinish(),
                                        BaseSpan(lag.count - remaining.count - done.count, remaining.unit));
        if (predecessor->isStarted())
          remainingStart = calendar.addWorkingTime(predecessor->getEarlyFinish(), negated(remaining));
        break;
      }
      case Relationship::FF: {
        const Instant finish = calendar.getFinishFromStart(predecessor->getEarlyFinish(), lag);
        const BaseSpan duration = placingDuration(*successor, options);
        if (isFinishPoint(*successor)) {
          asked = calendar.getFinishFromStart(finish, negated(duration));
          // A finish milestone on another calendar may land on a working
          // boundary before its predecessor really finished.
          if (lag.count >= 0 && isEarlier(asked, predecessor->getEarlyFinish())) {
            const schedule::BaseUnit unit = successor->getBaseUnit();
            asked = calendar.nextWorkingStart(asked, unit) + BaseSpan(1, unit);
          }
        } else {
          asked = calendar.addWorkingTime(finish, negated(duration));
        }
        break;
      }
      case Relationship::SF: {
        const Instant finish = calendar.getFinishFromStart(predecessor->getEarlyStart(), lag);
        const BaseSpan duration = placingDuration(*successor, options);
        asked = isFinishPoint(*successor) ? calendar.getFinishFromStart(finish, negated(duration))
                                          : calendar.addWorkingTime(finish, negated(duration));
        break;
      }
      default:
        // An unknown type binds nothing; not-a-date-time would sort after
        // every date and push the successor out of the schedule.
        break;
    }
  }

  bool changed = computeActivityEarlyDates(rel, calendarHandle, asked, remainingStart, dataDate, options);

  if (isEarlier(successor->getEarlyStart(), projectStart) && !successor->isStarted()) {
    successor->setEarlyStart(calendar.nextWorkingStart(projectStart, successor->getBaseUnit()));
    successor->setEarlyFinish(
        calendar.getFinishFromStart(successor->getEarlyStart(), placingDuration(*successor, options)));
    changed = true;
  }
  // Progress fixes a started activity's dates whatever its predecessors say;
  // its successors still need their first visit.
  if (previousHits == 0 && (successor->isStarted() || successor->isFinished())) changed = true;
  return changed;
}

bool ActivityManager::computeActivityEarlyDates(Relationship& rel, const std::shared_ptr<Calendar>& calendarHandle,
                                                const Instant& relationshipDate, const Instant& secondDate,
                                                const Instant& dataDate, const ScheduleOptions& options) {
  Activity* successor = rel.getSuccessor();
  if (successor == nullptr || !calendarHandle) {
    LOG(ERROR) << "Cannot compute early dates without a successor and its calendar";
    return false;
  }
  Calendar& calendar = *calendarHandle;
  Activity& s = *successor;
  const bool first = s.getForwardHits() == 0;
  const BaseSpan duration = placingDuration(s, options);
  const ActivityConstraint& constraint = s.getConstraint();
  auto hit = [&s](bool answer) {
    s.setForwardHits(s.getForwardHits() + 1);
    return answer;
  };

  Instant start = relationshipDate;
  // A constraint without a date names no day to hold to.
  if (options.usesConstraints() && first && isProperDate(constraint.date)) {
    switch (constraint.type) {
      case StartNoEarlier:
        start = laterOf(start, calendar.nextWorkingStart(constraint.date, baseUnit));
        break;
      case FinishNoEarlier:
        start = laterOf(start, startForFinishConstraint(s, calendar, constraint.date, baseUnit, options));
        break;
      case MustStartOn:
        start = calendar.nextWorkingStart(constraint.date, baseUnit);
        break;
      case MustFinishOn:
        start = startForFinishConstraint(s, calendar, constraint.date, baseUnit, options);
        break;
      default:
        break;  // late constraints belong to the backward pass
    }
  }
  const bool retainedLogic = options.outOfSequenceLogic == RetainedLogic;
  if (retainedLogic) start = laterOf(start, secondDate);

  if (options.usesActuals()) {
    if (s.isStarted() && s.isFinished()) {
      s.setEarlyStart(s.getActualStart());
      s.setEarlyFinish(s.getActualFinish());
      return hit(first);
    }
    if (s.isStarted()) {
      s.setEarlyStart(s.getActualStart());
      Instant remainingFrom = s.getEarlyStart();
      if (options.usesDataDate()) remainingFrom = laterOf(remainingFrom, dataDate);
      // Under progress override only a finish-side relationship still holds
      // back the remaining work.
      if (retainedLogic || rel.getType() == Relationship::SF || rel.getType() == Relationship::FF)
        remainingFrom = laterOf(remainingFrom, start);
      const Instant finish = calendar.getFinishFromStart(remainingFrom, duration);
      if (!isEarlier(s.getEarlyFinish(), finish) && !first) return hit(false);
      s.setEarlyFinish(finish);
      return hit(true);
    }
    if (s.isFinished()) return hit(false);
  }

  if (options.usesDataDate()) start = laterOf(start, dataDate);
  if (!isEarlier(s.getEarlyStart(), start) && !first) return hit(false);

  bool startMoves = options.durationMode == ScheduleOptions::Contiguous || rel.getType() == Relationship::SS ||
                    rel.getType() == Relationship::FS;
  if (!startMoves) {
    // An interrupted activity keeps its start unless nothing but the project
    // start or its own start constraint placed it.
    const bool seeded =
        rel.getPredecessor() == nullptr && sameInstant(start, calendar.nextWorkingStart(relationshipDate, baseUnit));
    const bool heldByConstraint = constraint.type == StartNoEarlier && isProperDate(constraint.date) &&
                                  sameInstant(start, calendar.nextWorkingStart(constraint.date, baseUnit));
    startMoves = seeded || heldByConstraint;
  }
  if (startMoves && !isFinishPoint(s)) s.setEarlyStart(calendar.nextWorkingStart(start, s.getBaseUnit()));

  const Instant finish = calendar.getFinishFromStart(start, duration);
  if ((isEarlier(s.getEarlyFinish(), finish) || first) && !isStartPoint(s)) s.setEarlyFinish(finish);
  return hit(true);
}
